#pragma once
// Everything that waits for the user's answer goes through this interface,
// so that tests answer instead of a person.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QFileDialog;
class QPrinter;

namespace zym {

class ModalServices {
public:
    virtual ~ModalServices() = default;
    // A note alert: message, explanatory text, one OK button; returns once
    // it is dismissed.
    virtual void noteAlert(const QString& message, const QString& detail) = 0;
    // The platform's save dialog: the path the user chose, or an empty text
    // when cancelled. proposedName is the file name offered; filter the
    // kinds of file shown ("Image PNG (*.png)").
    virtual QString saveFileName(const QString& title, const QString& proposedName, const QString& filter) = 0;
    // The platform's open dialog: the chosen file, or an empty text when
    // cancelled. filters are separated by ";;", the first one chosen.
    virtual QString openFileName(const QString& title, const QString& acceptText, const QString& filters) = 0;
    // The page setup dialog over the page format: true when the user
    // accepted (the format then holds the choice).
    virtual bool pageSetupDialog(QPrinter& pageFormat) = 0;
    // The print dialog: the printer or file the page goes to and its
    // options, written into printer; true when the user chose to print.
    virtual bool printDialog(QPrinter& printer) = 0;

    // An experiment the shown one can be compared with.
    struct ComparisonCandidate {
        int position = 0;  // 1 = oldest
        QString name;      // its label or comment
        QString about;     // what it was and who it infected
    };
    // "Comparer avec…": the candidates, those in `chosen` ticked at first,
    // at most `most` ticked. The positions ticked when the user confirms
    // (none: no longer compare); nothing when cancelled. Without a dialog
    // of its own, cancelled.
    virtual std::optional<std::vector<int>> chooseComparedExperiments(const QString& shown,
                                                                      const std::vector<ComparisonCandidate>& candidates,
                                                                      const std::vector<int>& chosen, int most)
    {
        (void)shown, (void)candidates, (void)chosen, (void)most;
        return std::nullopt;
    }
    // The same dialog with the comparison page's title to edit, offered at
    // `title` (empty: the page's own): the positions and the title when the
    // user confirms. Without a title field of its own, the choice above
    // with the title as it was.
    struct ComparisonChoice {
        std::vector<int> positions;
        QString title;
    };
    virtual std::optional<ComparisonChoice> chooseComparison(const QString& shown,
                                                             const std::vector<ComparisonCandidate>& candidates,
                                                             const std::vector<int>& chosen, int most,
                                                             const QString& title)
    {
        std::optional<std::vector<int>> positions = chooseComparedExperiments(shown, candidates, chosen, most);
        if (!positions) return std::nullopt;
        return ComparisonChoice{std::move(*positions), title};
    }

    // A whole number from minimum to maximum, offered at value: the number
    // the user confirmed (acceptText on its button), or none when cancelled.
    // Where nobody is there to answer, it is cancelled.
    virtual std::optional<int> askNumber(const QString& title, const QString& question, int value, int minimum,
                                         int maximum, const QString& acceptText)
    {
        (void)title, (void)question, (void)value, (void)minimum, (void)maximum, (void)acceptText;
        return std::nullopt;
    }
};

// The folder a file dialog starts in: the current document's, else the one
// the user last chose a file in, else home; only a folder that exists.
QString dialogStartFolder(const QString& documentPath, const QString& lastFolder, const QString& home);

// The real thing: Qt message boxes and file dialogs, over the window in
// front. The folder of the last file chosen is kept from one start of the
// program to the next.
class QtModalServices final : public ModalServices {
public:
    // The current document's path (empty without one), asked when a file
    // dialog opens.
    std::function<QString()> documentPath;

    void noteAlert(const QString& message, const QString& detail) override;
    QString saveFileName(const QString& title, const QString& proposedName, const QString& filter) override;
    QString openFileName(const QString& title, const QString& acceptText, const QString& filters) override;
    bool pageSetupDialog(QPrinter& pageFormat) override;
    bool printDialog(QPrinter& printer) override;
    std::optional<std::vector<int>> chooseComparedExperiments(const QString& shown,
                                                              const std::vector<ComparisonCandidate>& candidates,
                                                              const std::vector<int>& chosen, int most) override;
    std::optional<ComparisonChoice> chooseComparison(const QString& shown,
                                                     const std::vector<ComparisonCandidate>& candidates,
                                                     const std::vector<int>& chosen, int most,
                                                     const QString& title) override;
    std::optional<int> askNumber(const QString& title, const QString& question, int value, int minimum, int maximum,
                                 const QString& acceptText) override;

private:
    QString startFolder() const;
    // The file the dialog's user chose, its folder kept; empty when cancelled.
    static QString chosen(QFileDialog& dialog);
};

}  // namespace zym
