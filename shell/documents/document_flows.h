#pragma once
// The laboratory's document: opening one, saving it in place or under a
// name, and closing the laboratory (its window or the application) with the
// save-changes prompt. Nothing is lost: a save is written whole beside the
// old file and put in its place only when complete, a failed save leaves the
// laboratory modified, and a document is read only once every check passed.

#include <QString>

class QAction;

#include <functional>

#include "documents/failure_record.h"

namespace zym {

class Shell;

class DocumentFlows {
public:
    explicit DocumentFlows(Shell& shell) : shell_(shell) {}

    // 'open': the open dialog, then the chosen document in a new laboratory
    // window. Only while no laboratory is open.
    void openFlow();
    // Opens the document at path as the open dialog's choice would (the
    // command line's file). An open laboratory is closed first, through
    // the prompt; false when it stays or the document could not be opened.
    bool openDocument(const QString& path);
    // Opens the example at path as an untitled copy: the document is read as
    // Ouvrir… reads it, then the laboratory has no file, so saving asks
    // where. False when it was not opened.
    bool openExample(const QString& path);
    // Fills the File menu's examples item with the examples found in
    // folder, each opening its document; one whose file is missing is
    // listed disabled.
    void installExampleMenu(QAction* item, const QString& folder);
    // 'save': in place when the laboratory has a file, else save as; then
    // the prompt's answer is "saved".
    void saveCommand();
    // 'svas': the save dialog, then the laboratory written under that name.
    void saveAsFlow();
    // 'not!' and 'rvrt': the prompt's cancel and close-without-saving.
    void cancelPrompt();
    void discardChanges();

    // Asks to save a modified laboratory; closes it unless the user
    // cancels or the save fails. 0 when closed, kUserCanceled when it stays.
    int closeLaboratory();

    // The document the laboratory was read from or written to; empty while
    // it has none.
    const QString& documentPath() const { return documentPath_; }
    // A new laboratory has no document.
    void forgetDocument() { documentPath_.clear(); }

    // The prompt's answer: 0 waiting, 1 cancel, 2 close without saving, 3 saved.
    int promptAnswer() const { return promptAnswer_; }
    // Called at every turn the prompt gives the platform while it waits;
    // tests answer the prompt from here.
    std::function<void()> promptTurnObserver;

    // The suffix of documents and the dialogs' filters.
    static const QString kSuffix;

private:
    // Writes the laboratory to path whole or not at all; records the
    // failing step, the opening or creating one as openLabel. True when
    // written.
    bool writeLaboratory(const QString& path, const char* openLabel);
    // The laboratory window is the front document window (the auxiliary
    // windows do not count); otherwise says so when report is set.
    bool laboratoryIsFront(bool report);
    void askToSave();
    void showRecordedFailure();
    void setTitle(const QString& title);

    Shell& shell_;
    FailureRecord failure_;
    QString documentPath_;
    int promptAnswer_ = 0;
    bool closeAllowed_ = false;
    bool prompting_ = false;
};

}  // namespace zym
