/*
 * Opens, saves and closes laboratory documents for the shell. Opening reads the whole file with a
 * size limit and decodes it into a separate document, and only then closes any open laboratory,
 * which may ask to save. It then installs the document into a new window and rebuilds the
 * experiments list and the agent pop-up. Saving encodes the laboratory through the experiment view
 * and writes the file whole. Every failure is recorded in failure_ and reported through
 * showRecordedFailure at the end of the flow. Closing a modified laboratory waits in askToSave
 * until a prompt command sets promptAnswer_ (1 cancel, 2 discard, 3 save) or the prompt's window
 * disappears.
 */
#include "shell/documents/document_flows.h"

#include <QCoreApplication>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <cerrno>
#include <memory>

#include "documents/laboratory_document.h"
#include "experiments/example_laboratories.h"
#include "experiments/experiment_csv.h"
#include "experiments/experiment_records.h"
#include "files/bounded_reading.h"
#include "files/whole_file_writer.h"
#include "model/built_in_agents.h"
#include "model/experiment_store.h"
#include "model/field_rendering.h"
#include "shell/control_ids.h"
#include "shell/experiments/experiment_list.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/file_failure.h"
#include "shell/platform/mac_roman.h"
#include "shell/platform/menus.h"
#include "shell/platform/modal_services.h"
#include "shell/shell.h"

namespace zym {

// saveAsFlow appends this to the proposed name unless the name already ends with it, in any case:
// "Lesson" becomes "Lesson.zym", while "A.ZYM" is left as it is.
const QString DocumentFlows::kSuffix = QStringLiteral(".zym");

namespace {

QString documentFilter() { return QCoreApplication::translate("DocumentFlows", "Laboratoires Zymotica (*.zym)"); }
QString anyFileFilter() { return QCoreApplication::translate("DocumentFlows", "Tous les fichiers (*)"); }

// The text for write failures, built from the error's own reason rather than from its number.
std::string explained(const QString& path, const FileError& error)
{
    return fileFailureText(path, error.reason).toStdString();
}

// Why a document cannot be opened or read, in the interface's language: the
// file's name and the cause, the usual causes in words of our own, any other
// in the system's.
std::string readFailureText(const QString& path, const FileError& error)
{
    QString why;
    // Maps the usual errno values to fixed wording, so the message does not depend on the system's
    // text for them.
    switch (error.number) {
    case ENOENT: why = QCoreApplication::translate("DocumentFlows", "le fichier n'existe pas"); break;
    case EACCES:
    case EPERM: why = QCoreApplication::translate("DocumentFlows", "permission refusée"); break;
    case EISDIR: why = QCoreApplication::translate("DocumentFlows", "c'est un dossier"); break;
    case ENOTDIR: why = QCoreApplication::translate("DocumentFlows", "un élément du chemin n'est pas un dossier"); break;
    case ENAMETOOLONG: why = QCoreApplication::translate("DocumentFlows", "nom trop long"); break;
    case ELOOP: why = QCoreApplication::translate("DocumentFlows", "trop de liens symboliques"); break;
    case EIO: why = QCoreApplication::translate("DocumentFlows", "erreur d'entrée-sortie"); break;
    // The reader's own refusal of a FIFO, a device or a socket.
    case EINVAL: why = QCoreApplication::translate("DocumentFlows", "ce n'est pas un fichier ordinaire"); break;
    // Any other number falls back to the reason string carried with the error, decoded as local
    // 8-bit text.
    default: why = QString::fromLocal8Bit(error.reason.data(), qsizetype(error.reason.size()));
    }
    // The file name alone comes first and then the cause, as in "lab.zym : permission refusée".
    return QCoreApplication::translate("DocumentFlows", "%1 : %2").arg(QFileInfo(path).fileName(), why).toStdString();
}

// The agent pop-up after a document was read: the document's built-in
// agents, the divider, its user agents, then the divider and the agent
// commands, with the document's agent chosen.
void rebuildAgentMenu(LaboratoryWindow& w, int oldAgentCount, int oldBuiltIn)
{
    const Laboratory& lab = w.laboratory();
    QWidget* popUp = w.control(ui::kAgentPopUp);
    PopUpMenu menu(qobject_cast<QComboBox*>(popUp));
    // Repeated deletes at one position remove the items that slide into it. With 3 old built-in
    // agents and 5 agents in all, item 5 is deleted twice (the user agents) and then item 1 three
    // times (the built-ins), which leaves the divider and the commands in place.
    for (int i = 0; i < oldAgentCount - oldBuiltIn; ++i) menu.deleteItem(oldBuiltIn + 2);
    for (int i = 0; i < oldBuiltIn; ++i) menu.deleteItem(1);
    const int u = lab.builtInAgentCount;
    // Built-in agents in the interface's language, user agents as named.
    const auto name = [&](int record) {
        const InfectiousAgent& agent = lab.agentTable[size_t(record)];
        return unicodeFromMacRoman(record <= u ? shownAgentName(agent) : agent.nameText());
    };
    for (int i = 1; i <= u; ++i) menu.insertItem(i - 1, name(i));
    // Menu position i shows table record i + 1, so record u + 1 of the table is never listed.
    for (int i = u + 1; i <= lab.agentCount; ++i) menu.insertItem(i, name(i + 1));
    setControlValue(popUp, lab.currentAgent);
}

}  // namespace

void DocumentFlows::showRecordedFailure()
{
    // Each flow ends here, so a failure is shown only when failure_ still holds one it has not
    // handed over.
    if (failure_.takeUnshown())
        shell_.showErrorAlert(QString::fromStdString(failure_.message()), failure_.status(),
                              QString::fromStdString(failure_.explanation()));
}

void DocumentFlows::setTitle(const QString& title)
{
    shell_.state.laboratoryTitle = title.toStdString();
    if (LaboratoryWindow* w = shell_.laboratoryWindow()) w->setWindowTitle(title);
}

bool DocumentFlows::laboratoryIsFront(bool report)
{
    LaboratoryWindow* lab = shell_.laboratoryWindow();
    QWidget* front = QApplication::activeWindow();
    // The auxiliary windows and no window at all leave the laboratory in front.
    if (!front || front == lab || front == shell_.modificationsWindow() || front == shell_.lectureWindow() ||
        front == shell_.propertiesWindow())
        return lab != nullptr;
    if (report)
        shell_.showErrorAlert(QCoreApplication::translate("DocumentFlows", "Fenêtre non répertoriée"),
                              int(reinterpret_cast<quintptr>(front) & 0x7FFF));
    return false;
}

void DocumentFlows::openFlow()
{
    // The menu flow opens nothing while a laboratory is open; openDocument itself can still
    // replace an open one.
    if (shell_.state.laboratoryOpen) return;
    const QString path = shell_.modal().openFileName(QCoreApplication::translate("DocumentFlows", "Ouvrir"),
                                                     QCoreApplication::translate("DocumentFlows", "Ouvrir"),
                                                     documentFilter() + QStringLiteral(";;") + anyFileFilter());
    if (!path.isEmpty()) openDocument(path);
}

bool DocumentFlows::openDocument(const QString& path)
{
    failure_.clear();
    // The whole document is read and checked before any laboratory changes;
    // only a regular file, and no more of it than the longest document.
    const FileReading file = readRegularFile(QFile::encodeName(path).toStdString(), kLargestReadableDocument);
    if (!file.ok()) {
        const QString step = file.failedStep == FileReading::Step::Open
                                 ? QCoreApplication::translate("DocumentFlows", "ouverture")
                                 : QCoreApplication::translate("DocumentFlows", "lecture");
        // The status is the negated errno, so ENOENT (2) is recorded as -2. The step label tells
        // opening apart from reading.
        failure_.record(step.toStdString(), -file.error.number, readFailureText(path, file.error));
        showRecordedFailure();
        return false;
    }
    auto document = std::make_unique<LaboratoryDocument>();
    const DocumentReading reading = decodeLaboratory(file.bytes, *document);

    // Closing comes only after reading and decoding. An unreadable file leaves the open laboratory
    // untouched, and a cancelled close returns without an alert.
    if (shell_.state.laboratoryOpen && closeLaboratory() != kEventHandled) return false;

    if (!reading.ok()) {
        // Nothing of the document is trusted: a new untitled laboratory instead.
        failure_.record(QCoreApplication::translate("DocumentFlows", "lecture").toStdString(), reading.status,
                        QCoreApplication::translate("DocumentFlows", "%1 : ce n'est pas un document de laboratoire : %2")
                            .arg(QFileInfo(path).fileName(), QString::fromStdString(documentRefusalText(reading)))
                            .toStdString());
        // When decoding fails, the old laboratory is already gone, so an empty untitled one takes
        // its place before the failure is shown.
        shell_.openLaboratoryWindow(untitledTitle(), true);
        if (LaboratoryWindow* w = shell_.laboratoryWindow()) w->paintEmptyPort();
        shell_.agentPanel().refresh();
        showRecordedFailure();
        return false;
    }

    const QString title = QFileInfo(path).fileName();
    shell_.openLaboratoryWindow(title, true);
    LaboratoryWindow* w = shell_.laboratoryWindow();
    if (!w) return false;
    documentPath_ = path;
    w->paintEmptyPort();
    Laboratory& lab = w->laboratory();
    // The previous agent counts are taken before installDocument overwrites them; rebuildAgentMenu
    // needs them to remove the old entries.
    const int oldAgentCount = lab.agentCount, oldBuiltIn = lab.builtInAgentCount;
    installDocument(lab, *document);
    shell_.experimentView().comparisonOpened(lab.store.comparedPositions, lab.store.comparisonTitle);

    // The experiments list, newest first.
    QWidget* list = w->control(ui::kExperimentList);
    PopUpMenu items(qobject_cast<QComboBox*>(list));
    while (items.itemCount() > 0) items.deleteItem(1);
    // For each stored experiment in turn, the experiment is located, its comment is written into
    // the list's entry 0, and item 1 is selected.
    for (int k = 1; k <= lab.store.experimentCount; ++k) {
        locateExperiment(lab, k);
        setListedComment(qobject_cast<QComboBox*>(list), 0, unicodeFromMacRoman(experimentComment(lab.store, k)));
        setControlValue(list, 1);
    }
    shell_.experimentView().markExperimentsNotStarted();
    // The count is zeroed before the field is repainted and flushed, so the repaint happens with
    // no individuals.
    lab.individualCount = 0;
    w->fieldRenderer().repaintField();
    w->flushPort();
    rebuildAgentMenu(*w, oldAgentCount, oldBuiltIn);
    shell_.agentPanel().refresh();
    // The introduction the lesson was prepared with is offered again.
    PopulationSettings offered = w->populationSettings();
    offered.introduction = lab.introductionChoice;
    w->showPopulationSettings(offered);
    // Cleared only after every setup step, so opening a document leaves the laboratory unmodified.
    lab.laboratoryModified = false;
    shell_.enabling().apply();
    showRecordedFailure();
    return true;
}

// Opens the example like any document, then drops its path and shows an untitled title, so a later
// Save goes through saveAsFlow and never writes over the example file.
bool DocumentFlows::openExample(const QString& path)
{
    if (!openDocument(path)) return false;
    documentPath_.clear();
    setTitle(untitledTitle());
    if (LaboratoryWindow* w = shell_.laboratoryWindow()) w->laboratory().laboratoryModified = false;
    return true;
}

// Replaces any earlier submenu of the item. An example whose file is missing is shown disabled,
// and each choice checks the enabling rules again at the moment it is picked.
void DocumentFlows::installExampleMenu(QAction* item, const QString& folder)
{
    if (!item) return;
    if (QMenu* old = item->menu()) old->deleteLater();
    auto* menu = new QMenu(qobject_cast<QWidget*>(item->parent()));
    menu->setToolTipsVisible(true);
    for (const ExampleLaboratory& example : exampleLaboratories()) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(example.fileName));
        QAction* open = menu->addAction(QString::fromStdString(example.title()));
        open->setEnabled(QFileInfo(path).isFile());
        QObject::connect(open, &QAction::triggered, menu, [this, path] {
            if (shell_.enabling().allows(ui::kOpenExampleItem)) openExample(path);
            shell_.enabling().apply();
        });
    }
    item->setMenu(menu);
}

// This function does not clear failure_; callers clear it first, so ok reflects only this write.
// openLabel names the open step: "fsOpenFork" for an existing path and "fsCreateFile" for Save As.
bool DocumentFlows::writeLaboratory(const QString& path, const char* openLabel)
{
    LaboratoryWindow* w = shell_.laboratoryWindow();
    if (!w || !laboratoryIsFront(true)) return false;
    const std::vector<uint8_t> bytes = shell_.experimentView().encodedLaboratory();
    // Written beside the old document and put in its place only when whole;
    // a FIFO with nobody reading is refused rather than waited for.
    const WholeFileWrite written = writeWholeFile(QFile::encodeName(path).toStdString(), bytes, {.waitForReader = false});
    // Built on every call, but used only when a step failed.
    const std::string why = explained(path, written.error);
    switch (written.failedStep) {
    case WholeFileWriter::Step::None: break;
    case WholeFileWriter::Step::Open: failure_.record(openLabel, -written.error.number, why); break;
    case WholeFileWriter::Step::Write: failure_.record("write1", -written.error.number, why); break;
    case WholeFileWriter::Step::Finish: failure_.record("close2", -written.error.number, why); break;
    }
    const bool ok = !failure_.failed();
    if (ok) w->laboratory().laboratoryModified = false;
    showRecordedFailure();
    return ok;
}

void DocumentFlows::saveCommand()
{
    if (!shell_.laboratoryWindow()) return;
    // With no path yet, Save behaves as Save As.
    if (documentPath_.isEmpty()) {
        saveAsFlow();
    } else {
        failure_.clear();
        if (writeLaboratory(documentPath_, "fsOpenFork")) closeAllowed_ = true;
    }
    // Always 3, even after a failed or cancelled save, so a waiting prompt ends. The close still
    // fails unless closeAllowed_ was set by a successful write.
    promptAnswer_ = 3;
}

void DocumentFlows::saveAsFlow()
{
    if (!shell_.laboratoryWindow()) return;
    failure_.clear();
    QString proposed = QString::fromStdString(shell_.state.laboratoryTitle);
    if (!proposed.endsWith(kSuffix, Qt::CaseInsensitive)) proposed += kSuffix;
    const QString path = shell_.modal().saveFileName(QCoreApplication::translate("DocumentFlows", "Enregistrer sous..."), proposed, documentFilter());
    // An empty path means the dialog was cancelled: nothing is written and the title is kept.
    if (path.isEmpty()) return;
    // The file the dialog named is created by the write.
    if (!writeLaboratory(path, "fsCreateFile")) return;
    documentPath_ = path;
    setTitle(QFileInfo(path).fileName());
    closeAllowed_ = true;
}

void DocumentFlows::cancelPrompt() { promptAnswer_ = 1; }

void DocumentFlows::discardChanges()
{
    promptAnswer_ = 2;
    closeAllowed_ = true;
}

void DocumentFlows::askToSave()
{
    const QString title = QString::fromStdString(shell_.state.laboratoryTitle);
    // The prompt shows the title as it is; a title the laboratory's texts
    // cannot hold is reported first.
    if (!macRomanFromUnicode(title.left(255))) shell_.showErrorAlert(QStringLiteral("demandeEnregistrement"), 0);
    setControlText(shell_.auxiliaryControl(ui::kPromptMessage),
                   QCoreApplication::translate("DocumentFlows", "«%1» a été modifié!").arg(title).left(255));
    QWidget* prompt = shell_.modificationsWindow();
    // The answer is reset before the prompt is shown, so the loop waits for a fresh one.
    promptAnswer_ = 0;
    prompting_ = true;
    shell_.enabling().apply();
    if (prompt) {
        prompt->setWindowModality(Qt::ApplicationModal);
        shell_.placeOverFront(prompt);
        prompt->show();
        prompt->activateWindow();
    }
    // A nested loop: each event turn can deliver one of the prompt commands, which set
    // promptAnswer_.
    while (promptAnswer_ == 0) {
        shell_.eventTurn().giveTurn();
        if (promptTurnObserver) promptTurnObserver();
        // Closing the prompt's window is cancelling.
        if (promptAnswer_ == 0 && (!prompt || !prompt->isVisible())) promptAnswer_ = 1;
    }
    prompting_ = false;
    if (prompt) prompt->hide();
    shell_.enabling().apply();
}

// Returns kEventHandled when there is no window or the laboratory was disposed. It returns
// kUserCanceled when the prompt is already waiting, the user cancelled, the save failed, or the
// window changed during the prompt.
int DocumentFlows::closeLaboratory()
{
    LaboratoryWindow* w = shell_.laboratoryWindow();
    if (!w) {
        shell_.state.laboratoryOpen = false;
        return kEventHandled;
    }
    // A second close while the prompt waits is the same close.
    if (prompting_) return kUserCanceled;
    promptAnswer_ = 0;
    closeAllowed_ = false;
    if (w->laboratory().laboratoryModified) askToSave();
    else closeAllowed_ = true;
    // If the window was replaced or closed while the prompt loop ran, this close does not dispose
    // whatever window is there now.
    if (promptAnswer_ == 1 || !closeAllowed_ || shell_.laboratoryWindow() != w) return kUserCanceled;
    documentPath_.clear();
    shell_.disposeLaboratory();
    return kEventHandled;
}

}  // namespace zym
