// Opening, saving and closing laboratory documents in the window, with the
// dialogs and the save-changes prompt answered through the modal seam.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <span>

#include "documents/laboratory_document.h"
#include "experiments/example_laboratories.h"
#include "experiments/curve_graph.h"
#include "experiments/experiment_records.h"
#include "model/experiment_store.h"
#include "shell/command_codes.h"
#include "shell/experiments/experiment_list.h"
#include "shell/platform/interface_translation.h"
#include "shell/platform/modal_services.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

// Exercises opening, saving and closing laboratory documents end to end. Commands go through the
// shell, the file dialogs and alerts are answered by the fixture's alerts object, and the
// save-changes prompt is answered by promptReply or by a promptTurnObserver a test sets.
// DocumentTest starts a shell before each test and gives each test its own temporary folder;
// runOnce() records one more experiment, which also marks the laboratory modified, and encoded()
// gives the exact bytes a save must write. Most tests compare those bytes with the file on disk
// and with the laboratory read back, so a round trip must be byte-exact. The last tests cover the
// dialogs' start folder, window placement and the example laboratories.
class DocumentTest : public ShellTest {
protected:
    void SetUp() override { start(); }

    Laboratory& laboratory() { return lab()->laboratory(); }
    void app(FourCharCode code) { shell->dispatchCommand(code, lab()); }
    // Records one experiment: a new population with control 102 set to density and control 104 to
    // coverage, confirmed with OK, then run with the epidemic command. Each call adds one entry to
    // the store, so three calls give experiments no.1 to no.3.
    void runOnce(int density, int coverage)
    {
        command(cmd::kNewPopulation);
        setControlValue(labo(102), density);
        setControlValue(labo(104), coverage);
        command(cmd::kOk);
        command(cmd::kEpidemic);
    }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        // A missing or unreadable file gives an empty array rather than failing the test here.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray encoded(const Laboratory& lab)
    {
        // The bytes a save of this laboratory must produce, copied into a QByteArray to compare
        // with file contents.
        const std::vector<uint8_t> bytes = encodeLaboratory(lab);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList listItems()
    {
        auto* list = qobject_cast<QComboBox*>(lab()->control(ui::kExperimentList));
        QStringList items;
        // The list's items are numbered from 1 here, as listedComment takes them.
        for (int i = 1; i <= list->count(); ++i) items << listedComment(list, i);
        return items;
    }
    // Closes the laboratory, answering the prompt (if any) with reply.
    int closeWith(FourCharCode reply)
    {
        promptReply = reply;
        // promptTurns is reset so a test can tell whether this close showed the prompt; the result
        // is the close's status, kEventHandled when the laboratory closed and kUserCanceled when a
        // failed save stopped it.
        promptTurns = 0;
        return shell->closeLaboratory();
    }

    // Removed with the fixture, so each test writes its files in a fresh folder.
    QTemporaryDir dir;
};

TEST_F(DocumentTest, SaveAsThenOpenGivesTheLaboratoryBack)
{
    runOnce(1, 0);
    runOnce(1, 2);
    alerts.saveAnswer = dir.filePath("essai.zym");
    app(cmd::kSave);  // untitled: the save dialog
    // The dialog proposes the untitled name with the .zym extension.
    EXPECT_EQ(alerts.proposedNames.back(), QStringLiteral("sans nom.zym"));
    // The file holds exactly the encoded laboratory; the window then takes the file's name and the
    // laboratory is no longer modified.
    EXPECT_EQ(contents(dir.filePath("essai.zym")), encoded(laboratory()));
    EXPECT_EQ(lab()->windowTitle(), QStringLiteral("essai.zym"));
    EXPECT_FALSE(laboratory().laboratoryModified);
    EXPECT_EQ(shell->documents().promptAnswer(), 3);

    // Changed, then saved in place without a dialog.
    runOnce(1, 4);
    const size_t dialogs = alerts.proposedNames.size();
    // Now titled, Save writes in place: the count of dialog requests does not grow.
    app(cmd::kSave);
    EXPECT_EQ(alerts.proposedNames.size(), dialogs);
    const QByteArray saved = encoded(laboratory());
    EXPECT_EQ(contents(dir.filePath("essai.zym")), saved);
    // A copy of the store, to compare its positions with the reopened one's.
    const ExperimentStore store = laboratory().store;

    EXPECT_EQ(closeWith(cmd::kPromptCancel), kEventHandled);  // not modified: no prompt
    EXPECT_EQ(promptTurns, 0);
    alerts.openAnswer = dir.filePath("essai.zym");
    app(cmd::kOpen);
    ASSERT_NE(lab(), nullptr);
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_EQ(lab()->windowTitle(), QStringLiteral("essai.zym"));
    // The list shows the newest experiment first.
    EXPECT_EQ(listItems(), (QStringList{"no.3", "no.2", "no.1"}));
    EXPECT_EQ(laboratory().store.experimentCount, 3);
    EXPECT_EQ(laboratory().store.liveSlot, store.liveSlot);
    EXPECT_EQ(laboratory().store.currentStart, store.currentStart);
    EXPECT_EQ(laboratory().individualCount, 0);
    EXPECT_FALSE(laboratory().laboratoryModified);
    EXPECT_FALSE(isControlEnabled(labo(303)));
    // Encoding the reopened laboratory gives the saved bytes again, so reading keeps everything
    // the encoder writes.
    EXPECT_EQ(encoded(laboratory()), saved);
}

// The comparison on show comes back with its document, in its order and
// with its page's title, the next time the graph view opens.
TEST_F(DocumentTest, TheComparisonOnShowComesBackWithItsTitle)
{
    runOnce(1, 0);
    runOnce(1, 8);
    runOnce(1, 16);
    command(cmd::kGraphView);  // on the newest, 3
    // The compare dialog is answered with experiments 1 and 2 beside the newest, and a title with
    // a non-ASCII letter.
    alerts.compareAnswer = std::vector<int>{1, 2};
    alerts.titleAnswer = QStringLiteral("Immunité de groupe");
    command(cmd::kCompareExperiments);
    CurveGraph& graph = lab()->curveGraph();
    ASSERT_EQ(graph.comparison.others(), (std::vector<int>{1, 2}));
    // The kept title is bytes, not a QString: the dialog's é is stored as the single byte 0x8E.
    EXPECT_EQ(graph.comparisonTitle, "Immunit\x8E de groupe");
    // Back in the laboratory view before saving; after reopening, the comparison shows again only
    // once the graph view opens.
    command(cmd::kLaboratoryView);
    alerts.saveAnswer = dir.filePath("lecon.zym");
    app(cmd::kSave);
    EXPECT_EQ(closeWith(cmd::kPromptCancel), kEventHandled);

    alerts.openAnswer = dir.filePath("lecon.zym");
    app(cmd::kOpen);
    ASSERT_NE(lab(), nullptr);
    EXPECT_FALSE(lab()->curveGraph().comparison.active()) << "shown by the graph view";
    command(cmd::kGraphView);
    const Laboratory& back = laboratory();
    // The graph view opens on the experiment it showed before, position 3, with the same others in
    // the same order.
    EXPECT_EQ(experimentPosition(back.store, back.store.currentStart), 3);
    EXPECT_EQ(lab()->curveGraph().comparison.others(), (std::vector<int>{1, 2}));
    EXPECT_EQ(lab()->curveGraph().comparisonTitle, "Immunit\x8E de groupe");
    // The dialog offers the title kept.
    alerts.compareAnswer = std::vector<int>{2, 1};
    // No title answer this time; offeredTitle shows the kept byte turned back into é, and the new
    // order 2, 1 replaces the old.
    alerts.titleAnswer.reset();
    command(cmd::kCompareExperiments);
    EXPECT_EQ(alerts.offeredTitle, QStringLiteral("Immunité de groupe"));
    EXPECT_EQ(lab()->curveGraph().comparison.others(), (std::vector<int>{2, 1})) << "the order ticked";
}

// A comment longer than a label comes back whole from its document: in the
// list, in the editor, and in the document written again.
TEST_F(DocumentTest, ALongCommentComesBackWhole)
{
    runOnce(1, 0);
    runOnce(1, 2);
    QString longest = QStringLiteral("Couverture 10 %, 3 exécutions ; « à revoir » — ");
    while (longest.size() < 200) longest += QStringLiteral("œ");
    const struct {
        int item;
        QString comment;
    } comments[] = {{1, longest}, {2, QStringLiteral("court")}};
    command(cmd::kGraphView);
    for (const auto& c : comments) {
        // Selects item 1 or 2, shows it, opens the comment editor and confirms with OK sent to the
        // lecture window, which holds the editor.
        setControlValue(lab()->control(ui::kExperimentList), c.item);
        command(cmd::kShowListedExperiment);
        command(cmd::kCommentExperiment);
        setControlText(shell->auxiliaryControl(ui::kCommentField), c.comment);
        shell->dispatchCommand(cmd::kOk, shell->lectureWindow());
    }
    command(cmd::kLaboratoryView);
    // Item 1 is the newer run, as the list is newest first, so the long comment belongs to the
    // second run.
    const QStringList listed{longest, QStringLiteral("court")};
    EXPECT_EQ(listItems(), listed);
    alerts.saveAnswer = dir.filePath("commentaires.zym");
    app(cmd::kSave);
    const QByteArray saved = contents(dir.filePath("commentaires.zym"));
    EXPECT_EQ(saved, encoded(laboratory()));

    closeWith(cmd::kPromptCancel);
    alerts.openAnswer = dir.filePath("commentaires.zym");
    app(cmd::kOpen);
    ASSERT_NE(lab(), nullptr);
    EXPECT_EQ(listItems(), listed);
    EXPECT_EQ(encoded(laboratory()), saved);
    command(cmd::kGraphView);
    // Opened without choosing an item, the editor shows the long comment in full.
    command(cmd::kCommentExperiment);
    EXPECT_EQ(controlText(shell->auxiliaryControl(ui::kCommentField)), longest);
}

TEST_F(DocumentTest, UserAgentsComeBackInTheMenuAndAFullCatalogueCannotGrow)
{
    auto document = std::make_unique<LaboratoryDocument>();
    auto source = std::make_unique<Laboratory>();
    // The source laboratory is built and written straight to disk: agentCount 12, with table
    // entries 6 to 13 filled with named copies.
    resetLaboratory(*source, {5, 0, 1});
    source->agentCount = 12;
    for (int k = 6; k <= 13; ++k) source->agentTable[size_t(k)] = makeBuiltInAgent("copie " + std::to_string(k), 30, 40, 0, 15, 5, 25);
    write(dir.filePath("douze.zym"), encoded(*source));
    // Closes the starting laboratory; Discard answers the prompt only if one appears.
    closeWith(cmd::kPromptDiscard);
    alerts.openAnswer = dir.filePath("douze.zym");
    app(cmd::kOpen);
    ASSERT_NE(lab(), nullptr);
    auto* popUp = qobject_cast<QComboBox*>(labo(301));
    // Pop-up items 5 and 12 show the copies from table entries 6 and 13.
    EXPECT_EQ(popUp->itemText(5), QStringLiteral("copie 6"));
    EXPECT_EQ(popUp->itemText(12), QStringLiteral("copie 13"));
    PopUpMenu menu(popUp);
    // Past the 12 agents, the add and change items are disabled, so the full catalogue cannot
    // grow.
    EXPECT_FALSE(menu.isItemEnabled(12 + 3));  // add
    EXPECT_FALSE(menu.isItemEnabled(12 + 4));  // change
    // The first agent is selected after opening.
    EXPECT_EQ(controlValue(labo(301)), 1);
}

TEST_F(DocumentTest, ADocumentThatCannotBeTrustedGivesOneAlertAndAnUntitledLaboratory)
{
    auto source = std::make_unique<Laboratory>();
    resetLaboratory(*source, {5, 0, 1});
    // The intact encoding is the base of the three damaged files below.
    QByteArray bytes = encoded(*source);
    QByteArray senseless = bytes;
    senseless[26] = senseless[27] = char(0xFF);  // grippe's transmissibility -1
    // Read most significant byte first, 0x75 * 256 + 0x31 = 30001, one past the 30000 the alert
    // names.
    bytes[204] = char(0x75);  // liveSlot 30001
    bytes[205] = char(0x31);
    write(dir.filePath("abime.zym"), bytes);
    // Only the first 100 bytes, so the file stops before its blocks.
    write(dir.filePath("court.zym"), bytes.left(100));
    write(dir.filePath("grippe.zym"), senseless);
    // A folder with a document's name, to get the open error for a directory.
    QDir(dir.path()).mkdir(QStringLiteral("dossier.zym"));
    // The title, the number, then the file and why it cannot be read, in the
    // interface's language: French, then English.
    struct Case {
        // laboratoryLeft: a file opened but refused leaves an untitled laboratory, a file that
        // cannot be opened leaves none. number is the alert text's first line, checked only where
        // not empty; title and why are indexed by language, 0 French and 1 English.
        QString file;
        bool laboratoryLeft;
        QString number;
        QString title[2];
        QString why[2];
    } cases[] = {
        {dir.filePath("abime.zym"), true, "30001", {"Erreur lecture", "Error reading"},
         {"abime.zym : ce n'est pas un document de laboratoire : la dernière case des jours dépasse la case 30000",
          "abime.zym: not a laboratory document: the last day slot is above 30000"}},
        {dir.filePath("court.zym"), true, "1", {"Erreur lecture", "Error reading"},
         {"court.zym : ce n'est pas un document de laboratoire : le fichier se termine avant ses blocs",
          "court.zym: not a laboratory document: the file ends before its blocks do"}},
        {dir.filePath("grippe.zym"), true, "9", {"Erreur lecture", "Error reading"},
         {"grippe.zym : ce n'est pas un document de laboratoire : agent 1 (grippe) : transmissibilité vaut -1, hors "
          "de 0 à 40",
          "grippe.zym: not a laboratory document: agent 1 (grippe): transmissibility -1 is not 0 to 40"}},
        {dir.filePath("absent.zym"), false, "", {"Erreur ouverture", "Error opening"},
         {"absent.zym : le fichier n'existe pas", "absent.zym: No such file or directory"}},
        {dir.filePath("dossier.zym"), false, "", {"Erreur ouverture", "Error opening"},
         {"dossier.zym : c'est un dossier", "dossier.zym: Is a directory"}},
    };
    struct FrenchAtTheEnd {
        // The destructor removes the installed translation even when an ASSERT leaves the test
        // early, so later tests find none installed.
        ~FrenchAtTheEnd() { removeInterfaceTranslation(); }
    } french;
    for (int language = 0; language < 2; ++language) {
        if (language == 1) {
            // Second pass: the same cases with the English translation installed from the build's
            // translations folder.
            ASSERT_TRUE(installInterfaceLanguage(InterfaceLanguage::English, QStringLiteral(ZYM_TRANSLATIONS_FOLDER)));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file.toStdString() + (language == 0 ? " in French" : " in English"));
            // Each case starts with no laboratory: the previous one is closed, with Discard if the
            // prompt appears.
            closeWith(cmd::kPromptDiscard);
            alerts.alerts.clear();
            alerts.openAnswer = c.file;
            app(cmd::kOpen);
            ASSERT_EQ(alerts.alerts.size(), 1u);
            EXPECT_EQ(alerts.alerts[0].first, c.title[language]);
            const QString why = alerts.alerts[0].second;
            // A refused file's text is the number, a newline, then the reason; for a file that
            // cannot be opened only the end is checked, the newline and the reason.
            if (!c.number.isEmpty()) {
                EXPECT_EQ(why, c.number + QLatin1Char('\n') + c.why[language]);
            } else {
                EXPECT_TRUE(why.endsWith(QLatin1Char('\n') + c.why[language])) << why.toStdString();
            }
            EXPECT_EQ(lab() != nullptr, c.laboratoryLeft);
            if (lab()) {
                EXPECT_EQ(lab()->windowTitle(), language == 0 ? QStringLiteral("sans nom") : QStringLiteral("untitled"));
            }
        }
    }
    EXPECT_EQ(contents(dir.filePath("abime.zym")), bytes);  // the files untouched
    EXPECT_EQ(contents(dir.filePath("grippe.zym")), senseless);
}

TEST_F(DocumentTest, AFailedSaveKeepsTheLaboratoryModifiedAndTheOldFileWhole)
{
    runOnce(1, 0);
    alerts.saveAnswer = dir.filePath("bon.zym");
    // Save As gives the laboratory a file whose bytes are kept as old.
    app(cmd::kSaveAs);
    const QByteArray old = contents(dir.filePath("bon.zym"));
    ASSERT_FALSE(old.isEmpty());
    runOnce(1, 1);

    // Under a name that cannot be created: one alert, nothing changed.
    alerts.saveAnswer = dir.filePath("absent/bon.zym");
    // The folder absent does not exist, so the file cannot be created.
    app(cmd::kSaveAs);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_TRUE(alerts.alerts[0].first.startsWith(QStringLiteral("Erreur ")));
    EXPECT_TRUE(laboratory().laboratoryModified);
    EXPECT_EQ(lab()->windowTitle(), QStringLiteral("bon.zym"));
    EXPECT_EQ(contents(dir.filePath("bon.zym")), old);
    // Only bon.zym is in the folder: the failed save left no other file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // A close that asked for a save that failed does not go on.
    QFile::remove(dir.filePath("bon.zym"));
    QDir(dir.path()).mkdir(QStringLiteral("bon.zym"));  // now a folder: the save fails
    alerts.alerts.clear();
    // Save chosen at the prompt fails on the folder, so closeLaboratory returns kUserCanceled, one
    // alert is shown and the window stays.
    EXPECT_EQ(closeWith(cmd::kSave), kUserCanceled);
    EXPECT_EQ(alerts.alerts.size(), 1u);
    ASSERT_NE(lab(), nullptr);
    EXPECT_TRUE(laboratory().laboratoryModified);
}

TEST_F(DocumentTest, ThePromptsAnswersDecideTheClose)
{
    struct Case {
        const char* what;
        bool titled;           // the laboratory has a file
        FourCharCode reply;
        QString saveAnswer;    // for the untitled save dialog; empty: cancelled
        bool closed;
    } cases[] = {
        {"cancel", false, cmd::kPromptCancel, {}, false},
        {"discard", false, cmd::kPromptDiscard, {}, true},
        {"save with a file", true, cmd::kSave, {}, true},
        {"save untitled, named", false, cmd::kSave, QStringLiteral("nouveau.zym"), true},
        {"save untitled, dialog cancelled", false, cmd::kSave, {}, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a laboratory, a new one if the previous case closed it; titled
        // cases get a file first, then runOnce marks the laboratory modified.
        if (!lab()) app(cmd::kNewLaboratory);
        if (c.titled) {
            alerts.saveAnswer = dir.filePath("titre.zym");
            app(cmd::kSaveAs);
        }
        runOnce(1, 0);
        ASSERT_TRUE(laboratory().laboratoryModified);
        // The untitled save dialog gets the case's name inside the temporary folder.
        alerts.saveAnswer = c.saveAnswer.isEmpty() ? QString() : dir.filePath(c.saveAnswer);
        // The bytes the file must hold if the answer is Save.
        const QByteArray expected = encoded(laboratory());
        const int status = closeWith(c.reply);
        EXPECT_GT(promptTurns, 0) << c.what;
        // The prompt names the file, or "sans nom" when untitled.
        EXPECT_EQ(controlText(shell->auxiliaryControl(ui::kPromptMessage)),
                  QStringLiteral("«%1» a été modifié!").arg(c.titled ? "titre.zym" : "sans nom"))
            << c.what;
        // Only kEventHandled means closed; Cancel and a cancelled save dialog both leave the
        // window.
        EXPECT_EQ(status == kEventHandled, c.closed) << c.what;
        EXPECT_EQ(lab() == nullptr, c.closed) << c.what;
        // Whatever the answer, the prompt window is hidden afterwards.
        EXPECT_FALSE(shell->modificationsWindow()->isVisible()) << c.what;
        if (c.reply == cmd::kSave && c.closed) {
            EXPECT_EQ(contents(dir.filePath(c.titled ? "titre.zym" : c.saveAnswer)), expected) << c.what;
        }
        if (!c.closed) {
            EXPECT_TRUE(laboratory().laboratoryModified) << c.what;
        }
        // Leaves no laboratory for the next case.
        if (lab()) closeWith(cmd::kPromptDiscard);
    }
    // A quit refused at the prompt keeps the process and the laboratory.
    app(cmd::kNewLaboratory);
    runOnce(1, 0);
    promptReply = cmd::kPromptCancel;
    // With Cancel as the prompt's answer, requestQuit is not accepted and the laboratory stays.
    shell->requestQuit();
    EXPECT_FALSE(shell->quitAccepted());
    EXPECT_NE(lab(), nullptr);
}

TEST_F(DocumentTest, ASecondCloseWhileThePromptWaitsChangesNothing)
{
    // Ctrl+W, the title bar or Ctrl+Q asks first; while the prompt waits the
    // laboratory's title bar or a quit asks again; then the prompt is
    // answered. Only the answer decides.
    struct Ask {
        const char* what;
        std::function<void()> ask;
    };
    // Three ways to ask first and two ways to ask while the prompt waits, crossed with three
    // answers: 3 * 2 * 3 = 18 runs.
    const Ask first[] = {
        {"Fermer", [this] { app(cmd::kClose); }},
        {"title bar", [this] { closeFromTitleBar(lab()); }},
        {"Quitter", [this] { app(cmd::kQuit); }},
    };
    const Ask second[] = {
        {"title bar", [this] { closeFromTitleBar(lab()); }},
        {"Quitter", [this] { shell->requestQuit(); }},
    };
    const std::pair<FourCharCode, bool> answers[] = {
        {cmd::kPromptCancel, false}, {cmd::kPromptDiscard, true}, {cmd::kSave, true}};
    for (const Ask& a : first) {
        for (const Ask& b : second) {
            for (const auto& [answer, closes] : answers) {
                const std::string what = std::string(a.what) + ", " + b.what + ", answer " + std::to_string(answer);
                if (!lab()) app(cmd::kNewLaboratory);
                alerts.saveAnswer = dir.filePath("second.zym");
                app(cmd::kSaveAs);
                runOnce(1, 0);
                LaboratoryWindow* window = lab();
                const QByteArray before = encoded(laboratory());
                int turns = 0;
                // The fixture's observer is kept and put back at the end of each run.
                const std::function<void()> usual = shell->documents().promptTurnObserver;
                // Called while the prompt waits: the first call makes the second close request,
                // the third dispatches the answer; answer is copied into the lambda by an
                // init-capture.
                shell->documents().promptTurnObserver = [&, answer = answer] {
                    ++turns;
                    if (turns == 1) b.ask();
                    else if (turns == 3) shell->dispatchCommand(answer, shell->modificationsWindow());
                };
                a.ask();
                // Three or more calls: the answer was dispatched from inside the prompt's wait,
                // after the second request.
                EXPECT_GE(turns, 3) << what;
                EXPECT_EQ(lab() == nullptr, closes) << what;
                EXPECT_EQ(shell->state.laboratoryOpen, !closes) << what;
                // Cancel leaves the same window visible and modified, and the laboratory's bytes
                // unchanged by the second request.
                if (!closes) {
                    ASSERT_EQ(lab(), window) << what;
                    EXPECT_TRUE(window->isVisible()) << what;
                    EXPECT_TRUE(laboratory().laboratoryModified) << what;
                    EXPECT_EQ(encoded(laboratory()), before) << what;
                } else if (answer == cmd::kSave) {
                    // Save writes the laboratory as it was before the requests.
                    EXPECT_EQ(contents(dir.filePath("second.zym")), before) << what;
                }
                shell->documents().promptTurnObserver = usual;
                if (lab()) closeWith(cmd::kPromptDiscard);
            }
        }
    }
}

TEST_F(DocumentTest, TheCommandLinesDocumentReplacesTheUntitledLaboratoryAndASaveHasExactlyItsLength)
{
    // A longer document written elsewhere, then the program started on it.
    runOnce(1, 0);
    runOnce(1, 1);
    const QByteArray two = encoded(laboratory());
    QByteArray longer = two;
    longer.append(QByteArray(4000, char(0x5A)));  // bytes after block 7: ignored
    write(dir.filePath("long.zym"), longer);
    closeWith(cmd::kPromptDiscard);
    // A fresh untitled laboratory, not modified, is what the document replaces.
    app(cmd::kNewLaboratory);
    promptTurns = 0;
    // openDocument takes the path directly, without a dialog, and reports success.
    ASSERT_TRUE(shell->documents().openDocument(dir.filePath("long.zym")));
    EXPECT_EQ(promptTurns, 0);  // the untitled laboratory was not modified
    EXPECT_EQ(lab()->windowTitle(), QStringLiteral("long.zym"));
    // Two experiments: the 4000 extra bytes add nothing.
    EXPECT_EQ(laboratory().store.experimentCount, 2);

    // Saved in place after a deletion: the file is the smaller laboratory, exactly.
    command(cmd::kGraphView);
    // Item 2 is the older of the two, as the list is newest first.
    setControlValue(lab()->control(ui::kExperimentList), 2);
    command(cmd::kDeleteExperiment);
    command(cmd::kLaboratoryView);
    app(cmd::kSave);
    const QByteArray saved = contents(dir.filePath("long.zym"));
    EXPECT_EQ(saved, encoded(laboratory()));
    // Smaller than the two-experiment encoding: the save replaced the whole file, so neither the
    // 4000-byte tail nor the old length remains.
    EXPECT_LT(saved.size(), two.size());
}

TEST_F(DocumentTest, TheFileMenuHasTheUsualShortcuts)
{
    // By command code: the items that carry them.
    const std::pair<FourCharCode, QKeySequence> expected[] = {
        {cmd::kOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},  {cmd::kSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {cmd::kSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, {cmd::kClose, QKeySequence(Qt::CTRL | Qt::Key_W)},
        {cmd::kQuit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& [code, keys] : expected) {
        bool found = false;
        // Searches the bar's second menu by the command code each action carries as a property, so
        // the check does not depend on item order.
        for (QAction* action : shell->menus().all()[1].menu()->actions()) {
            if (action->property(kCommandCodeProperty).toUInt() != code) continue;
            found = true;
            // contains, not equality: an item may carry more than one shortcut.
            EXPECT_TRUE(action->shortcuts().contains(keys)) << code;
        }
        EXPECT_TRUE(found) << code;
    }
}

TEST_F(DocumentTest, ALongNameOutsideMacRomanSurvivesTheTitleAndThePrompt)
{
    // 255 bytes of UTF-8: "✓" (3 bytes, not MacRoman) 82 times, then "abcde.zym".
    QString name;
    for (int i = 0; i < 82; ++i) name += QChar(0x2713);
    name += QStringLiteral("abcde.zym");
    // 82 * 3 + 9 = 255 bytes.
    ASSERT_EQ(name.toUtf8().size(), 255);
    runOnce(1, 0);
    alerts.saveAnswer = dir.filePath(name);
    app(cmd::kSaveAs);
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_EQ(lab()->windowTitle(), name);
    runOnce(1, 0);
    EXPECT_EQ(closeWith(cmd::kPromptDiscard), kEventHandled);
    // The title cannot be told in the laboratory's texts: said first, and the prompt still asked.
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].first, QStringLiteral("demandeEnregistrement"));
    EXPECT_GT(promptTurns, 0);
    alerts.openAnswer = dir.filePath(name);
    app(cmd::kOpen);
    ASSERT_NE(lab(), nullptr);
    // Opened again by the same name, the window gets the same title.
    EXPECT_EQ(lab()->windowTitle(), name);
}

TEST(DialogStartFolder, TheDocumentsFolderElseTheLastOneElseHome)
{
    QTemporaryDir dir;
    const QString docs = dir.filePath("docs"), last = dir.filePath("last"), home = dir.filePath("home");
    for (const QString& d : {docs, last, home}) ASSERT_TRUE(QDir().mkpath(d));
    // A file inside docs, so the document's folder can be tested.
    const QString document = docs + "/lab.zym";
    struct Case {
        QString document, last, expected;
    };
    // The order: the document's folder if it exists, else the last folder if it is an existing
    // folder, else home; each row removes or breaks one choice.
    const Case cases[] = {
        {document, last, docs},
        {{}, last, last},
        {{}, {}, home},
        // A folder that went away, or a file kept as the last folder, is skipped.
        {dir.filePath("gone/lab.zym"), last, last},
        {{}, dir.filePath("gone"), home},
        {{}, document, home},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialogStartFolder(c.document, c.last, home), c.expected) << c.document.toStdString() << " | "
                                                                            << c.last.toStdString();
}

// The prompt and the comment editor open over the laboratory, and the next
// laboratory where the last one was.
TEST_F(DocumentTest, WindowsOpenWhereTheLaboratoryIs)
{
    // True when the two frames' centres are within 2 pixels on each axis.
    const auto centredOver = [](QWidget* window, QWidget* over) {
        const QPoint d = window->frameGeometry().center() - over->frameGeometry().center();
        return std::abs(d.x()) <= 2 && std::abs(d.y()) <= 2;
    };
    // (The offscreen screen is narrower than the laboratory: a window
    // centred over it stays on the screen where it can.)
    lab()->move(20, 12);
    runOnce(1, 0);
    QPoint prompt;
    // Records where the prompt stands, then cancels it, so the laboratory stays open.
    shell->documents().promptTurnObserver = [&] {
        prompt = shell->modificationsWindow()->frameGeometry().center();
        shell->dispatchCommand(cmd::kPromptCancel, shell->modificationsWindow());
    };
    app(cmd::kClose);
    ASSERT_NE(lab(), nullptr);
    // Within 4 pixels, counted as the x distance plus the y distance.
    EXPECT_LE((prompt - lab()->frameGeometry().center()).manhattanLength(), 4);

    command(cmd::kGraphView);
    command(cmd::kCommentExperiment);
    EXPECT_TRUE(centredOver(shell->lectureWindow(), lab()));
    // OK closes the comment editor.
    command(cmd::kOk);

    // The place the next laboratory must take.
    const QPoint place = lab()->pos();
    promptReply = cmd::kPromptDiscard;
    // From here, each prompt is answered with Discard.
    shell->documents().promptTurnObserver = [this] { shell->dispatchCommand(promptReply, shell->modificationsWindow()); };
    app(cmd::kClose);
    ASSERT_EQ(lab(), nullptr);
    shell->dispatchCommand(cmd::kNewLaboratory, shell->menuWindow());
    ASSERT_NE(lab(), nullptr);
    EXPECT_EQ(lab()->pos(), place);
}

TEST_F(DocumentTest, EveryExampleOpensAsAnUntitledCopyOverAModifiedLaboratory)
{
    // The tests read the interface file from the sources: the examples there too.
    QAction* examplesItem = shell->menus().all()[1].menu()->actions().at(ui::kOpenExampleItem.item - 1);
    ASSERT_NE(examplesItem->menu(), nullptr);
    // Fills the submenu from the examples folder in the sources.
    shell->documents().installExampleMenu(examplesItem, QStringLiteral(ZYM_EXAMPLES_FOLDER));
    QMenu* examples = examplesItem->menu();
    const std::span<const ExampleLaboratory> all = exampleLaboratories();
    // One menu item per example, in the same order.
    ASSERT_EQ(examples->actions().size(), qsizetype(all.size()));
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].fileName);
        QAction* item = examples->actions().at(qsizetype(i));
        EXPECT_EQ(item->text(), QString::fromStdString(all[i].title()));
        ASSERT_TRUE(item->isEnabled());

        // A modified laboratory is asked about first; discarded, the example takes its place.
        runOnce(1, 0);
        promptReply = cmd::kPromptDiscard;
        promptTurns = 0;
        item->trigger();
        EXPECT_GT(promptTurns, 0);
        ASSERT_NE(lab(), nullptr);
        // The example opens untitled, with no path and not modified.
        EXPECT_EQ(lab()->windowTitle(), untitledTitle());
        EXPECT_TRUE(shell->documents().documentPath().isEmpty());
        EXPECT_FALSE(laboratory().laboratoryModified);

        // What it holds is the example as the program makes it.
        const std::unique_ptr<Laboratory> made = makeExampleLaboratory(all[i]);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(laboratory().store.experimentCount, made->store.experimentCount);
        // Byte equality with makeExampleLaboratory's result means the example file and the
        // program's own construction agree.
        EXPECT_EQ(encoded(laboratory()), encoded(*made));
    }
}

}  // namespace
}  // namespace zym::test
