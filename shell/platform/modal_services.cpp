/*
 * Implements ModalServices with Qt dialogs, each run by exec over the active window and destroyed
 * on return. Both file dialogs start in startFolder, which tries the document's folder, then the
 * last folder stored in the application settings, then home. chosen runs a file dialog and writes
 * the picked file's folder back under the same key, so each accepted choice seeds the next dialog,
 * in this run or a later one. The comparison and number prompts wrap CompareDialog and
 * QInputDialog, and a rejected dialog becomes nullopt.
 */
#include "shell/platform/modal_services.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "shell/experiments/compare_dialog.h"
#include "shell/platform/settings.h"

namespace zym {

namespace {

// The longest name a folder entry may have, in bytes.
constexpr qsizetype kLongestFileName = 255;

// Under a window manager a narrow box cuts its own title ("Zy…ica"): an
// alert is at least this wide.
constexpr int kAlertWidth = 360;

// An alert over the window in front, wide enough for its title.
void showAlert(QMessageBox::Icon icon, const QString& message, const QString& detail, QWidget* over)
{
    // With no active window, over is null and the box stands alone.
    QMessageBox box(icon, QStringLiteral("Zymotica"), message, QMessageBox::Ok, over);
    box.setInformativeText(detail);
    // QMessageBox lays itself out in a grid. A zero-height spacer across the last row and every
    // column sets the minimum width without adding visible space. Without a grid layout, the box
    // keeps its own width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(kAlertWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    box.exec();
}

// Where the last folder is kept between runs.
constexpr const char* kLastFolderKey = "dialogs/lastFolder";


}  // namespace

QString dialogStartFolder(const QString& documentPath, const QString& lastFolder, const QString& home)
{
    // Candidates in order: the document's folder, skipped when there is no document, then
    // lastFolder. For a document whose folder was deleted, lastFolder is tried next. Home is
    // returned without being checked.
    for (const QString& folder : {documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absolutePath(), lastFolder})
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return home;
}

QString QtModalServices::startFolder() const
{
    // An unset documentPath counts as no document.
    return dialogStartFolder(documentPath ? documentPath() : QString(), applicationSettings().value(kLastFolderKey).toString(),
                             QDir::homePath());
}

QString QtModalServices::chosen(QFileDialog& dialog)
{
    // A rejected dialog, or one with nothing selected, gives an empty path and leaves the stored
    // folder as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().constFirst();
    applicationSettings().setValue(kLastFolderKey, QFileInfo(path).absolutePath());
    return path;
}

void QtModalServices::noteAlert(const QString& message, const QString& detail)
{
    showAlert(QMessageBox::Information, message, detail, QApplication::activeWindow());
}

QString QtModalServices::saveFileName(const QString& title, const QString& proposedName, const QString& filter)
{
    QFileDialog dialog(QApplication::activeWindow(), title, startFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::Accept, QCoreApplication::translate("ModalServices", "Enregistrer"));
    dialog.setLabelText(QFileDialog::Reject, QCoreApplication::translate("ModalServices", "Annuler"));
    // The suffix of the kind of file, when the user types a name without it.
    const qsizetype dot = proposedName.lastIndexOf(QLatin1Char('.'));
    // For "Essai.png" the suffix is "png". With no dot (-1), or a leading dot as in ".png", no
    // suffix is set.
    if (dot > 0) dialog.setDefaultSuffix(proposedName.mid(dot + 1));
    dialog.selectFile(proposedName);
    // The dialog greys its button for a name the file system cannot hold
    // and says nothing: Return says why instead.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        // The capture of dialog by reference holds, because &dialog is the connection's context:
        // the connection dies with the dialog.
        QObject::connect(name, &QLineEdit::returnPressed, &dialog, [&dialog, name] {
            // Counts the bytes of the last path component in the file system's encoding, not
            // characters. For example, 200 characters of two bytes each make 400, over 255.
            const qsizetype bytes = QFile::encodeName(QFileInfo(name->text()).fileName()).size();
            // The alert only explains why; the lambda does not close or block the dialog itself.
            if (bytes <= kLongestFileName) return;
            showAlert(QMessageBox::Warning, QCoreApplication::translate("ModalServices", "Nom de fichier trop long"),
                      QCoreApplication::translate("ModalServices", "Le nom fait %1 octets ; un nom de fichier en a %2 au plus.")
                          .arg(bytes)
                          .arg(kLongestFileName),
                      &dialog);
        });
    }
    return chosen(dialog);
}

QString QtModalServices::openFileName(const QString& title, const QString& acceptText, const QString& filters)
{
    QFileDialog dialog(QApplication::activeWindow(), title, startFolder(), filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, acceptText);
    dialog.setLabelText(QFileDialog::Reject, QCoreApplication::translate("ModalServices", "Annuler"));
    return chosen(dialog);
}

bool QtModalServices::pageSetupDialog(QPrinter& pageFormat)
{
    QPageSetupDialog dialog(&pageFormat, QApplication::activeWindow());
    dialog.setWindowTitle(QCoreApplication::translate("ModalServices", "Mise en page"));
    return dialog.exec() == QDialog::Accepted;
}

bool QtModalServices::printDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QCoreApplication::translate("ModalServices", "Imprimer"));
    // One page: no range, no selection, no current page to choose.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Printing to a file is still offered.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<std::vector<int>> QtModalServices::chooseComparedExperiments(
    const QString& shown, const std::vector<ComparisonCandidate>& candidates, const std::vector<int>& chosen, int most)
{
    CompareDialog dialog(shown, candidates, chosen, most, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

std::optional<ModalServices::ComparisonChoice> QtModalServices::chooseComparison(
    const QString& shown, const std::vector<ComparisonCandidate>& candidates, const std::vector<int>& chosen, int most,
    const QString& title)
{
    // Unlike chooseComparedExperiments, the title is passed in too, and the edited one comes back
    // with the positions.
    CompareDialog dialog(shown, candidates, chosen, most, QApplication::activeWindow(), &title);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ComparisonChoice{dialog.chosen(), dialog.title()};
}

std::optional<int> QtModalServices::askNumber(const QString& title, const QString& question, int value, int minimum,
                                              int maximum, const QString& acceptText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(question);
    dialog.setInputMode(QInputDialog::IntInput);
    // The range is set before the value, so the offered value is held within the bounds asked for,
    // not the dialog's defaults.
    dialog.setIntRange(minimum, maximum);
    dialog.setIntValue(value);
    dialog.setOkButtonText(acceptText);
    dialog.setCancelButtonText(QCoreApplication::translate("ModalServices", "Annuler"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.intValue();
}

}  // namespace zym
