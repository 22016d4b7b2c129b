// Every writer and reader of the window and of zymotica --report over every
// kind of place a person may name: a regular file, a read-only one, a link,
// a device, a FIFO, a folder, a missing folder, long names and a full disk.

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <string>

#include "documents/laboratory_document.h"
#include "shell/command_codes.h"
#include "shell/documents/document_flows.h"
#include "shell_fixture.h"
#include "tests/target_kinds.h"

namespace zym::test {
namespace {

// A printout counts as whole when it starts with "%PDF-", is over 1000 bytes and its last "%%EOF"
// ends at most two bytes before the end. For a 5000-byte file, a marker at 4993 passes because
// 4993 + 7 = 5000, while one at 4992 fails. PDF writers are checked this way instead of by
// comparing bytes with a reference.
bool wholePdf(const std::string& bytes)
{
    const size_t end = bytes.rfind("%%EOF");
    return bytes.starts_with("%PDF-") && end != std::string::npos && end + 7 >= bytes.size() && bytes.size() > 1000;
}

class FileKindsTest : public ShellTest {
protected:
    void SetUp() override { start(); }

    Laboratory& laboratory() { return lab()->laboratory(); }
    // Gives the laboratory one run experiment with days, so every writer below has content to
    // write.
    void runOnce()
    {
        command(cmd::kNewPopulation);
        setControlValue(labo(102), 1);
        command(cmd::kOk);
        command(cmd::kEpidemic);
    }
    // Every path sits under the fixture's temporary folder, which is removed with the fixture.
    std::string root(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
    // The laboratory as document bytes, in a string so it can be compared with fileBytes and
    // written with putFile.
    std::string encoded() { const std::vector<uint8_t> b = encodeLaboratory(laboratory()); return std::string(b.begin(), b.end()); }

    QTemporaryDir dir;
};

TEST_F(FileKindsTest, EveryWindowWriterWritesWholeOrAlertsAndKeepsTheOldFile)
{
    runOnce();
    struct Writer {
        const char* what;
        const char* suffix;
        std::function<void(const QString&)> write;  // into the path, as the user asks
        QString alertOf;  // the alert's first line when the writer has one label
        bool graphView;
    };
    const Writer writers[] = {
        {"save as", ".zym", [this](const QString& p) { alerts.saveAnswer = p; command(cmd::kSaveAs); }, {}, false},
        {"export CSV", ".csv", [this](const QString& p) { alerts.saveAnswer = p; command(cmd::kExportExperiment); },
         QStringLiteral("Erreur exportCsv"), true},
        {"export PNG", ".png", [this](const QString& p) { alerts.saveAnswer = p; command(cmd::kExportGraph); },
         QStringLiteral("Erreur exportPng"), true},
        {"print to PDF", ".pdf", [this](const QString& p) { alerts.printAnswer = p; command(cmd::kPrint); }, {}, false},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.what);
        // CSV and PNG exports are issued from the graph view; save and print are issued from the
        // laboratory view.
        command(writer.graphView ? cmd::kGraphView : cmd::kLaboratoryView);
        // What a write where nothing can go wrong gives.
        const std::string reference = root("reference") + writer.suffix;
        // A reference write to a plain new file must raise no alert; its bytes become the expected
        // content for every other target.
        alerts.alerts.clear();
        writer.write(QString::fromStdString(reference));
        ASSERT_TRUE(alerts.alerts.empty());
        const std::string expected = fileBytes(reference);
        const auto whole = [&](const std::string& now) {
            return std::string(writer.suffix) == ".pdf" ? wholePdf(now) : now == expected;
        };
        ASSERT_TRUE(whole(expected));

        // suffix + 1 drops the dot, so ".csv" gives a folder named "csv" and each writer gets its
        // own set of targets.
        TargetKinds kinds(root(writer.suffix + 1), writer.suffix, true);
        if (!kinds.skipped.empty()) std::cout << "[ NOTE ] mounted-disk rows skipped: " << kinds.skipped << '\n';
        for (Target& t : kinds.targets) {
            SCOPED_TRACE(t.kind);
            alerts.alerts.clear();
            // Forced on before each write, so the check on .zym below can tell a save that cleared
            // it from one that failed and kept it.
            laboratory().laboratoryModified = true;
            const auto started = std::chrono::steady_clock::now();
            writer.write(QString::fromStdString(t.path));
            // Each write, successful or not, must return within five seconds.
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
            // A write counts as done exactly when it raised no alert; any failure must raise
            // exactly one.
            const bool written = alerts.alerts.empty();
            if (!written) {
                ASSERT_EQ(alerts.alerts.size(), 1u);
                if (!writer.alertOf.isEmpty()) {
                    EXPECT_EQ(alerts.alerts[0].first, writer.alertOf);
                }
                EXPECT_TRUE(alerts.alerts[0].first.startsWith(QStringLiteral("Erreur ")));
                // The number, then the file and the system's reason.
                EXPECT_EQ(alerts.alerts[0].second.section(QLatin1Char('\n'), 0, 0), QString::number(-errorNumberOf(t.reason)));
                // The second text's first line is the negated number errorNumberOf gives for the
                // target's reason, and the text ends with ": " followed by that reason.
                EXPECT_TRUE(alerts.alerts[0].second.endsWith(QStringLiteral(": ") + QString::fromStdString(t.reason)))
                    << alerts.alerts[0].second.toStdString();
            }
            // A save that failed leaves the laboratory to be saved.
            if (std::string(writer.suffix) == ".zym") {
                EXPECT_EQ(laboratory().laboratoryModified, !written);
            }
            // Given whether the write succeeded and the test that says a file is whole, the target
            // kind checks what the place holds afterwards.
            kinds.expectAfter(t, written, whole);
        }
    }
}

TEST_F(FileKindsTest, OpeningWhatIsNotADocumentIsOneAlertAndAnUntitledLaboratoryInBoundedTime)
{
    runOnce();
    const std::string document = encoded();
    const std::string folder = root("inputs");
    std::filesystem::create_directories(folder);
    putFile(folder + "/doc.zym", document);
    putFile(folder + "/huge.zym", document);
    // Extends the copy to 1 GiB (1u << 30 bytes) past the document's end. It must still open as
    // one experiment within the time bound.
    std::filesystem::resize_file(folder + "/huge.zym", 1u << 30);  // sparse: nothing read past the document
    ::mkfifo((folder + "/fifo.zym").c_str(), 0644);
    struct Case {
        std::string path;
        bool opens;
        QString alert;
    } cases[] = {
        {folder + "/doc.zym", true, {}},
        {folder + "/huge.zym", true, {}},
        {folder, false, QStringLiteral("Erreur ouverture")},
        {folder + "/fifo.zym", false, QStringLiteral("Erreur ouverture")},
        {"/dev/zero", false, QStringLiteral("Erreur ouverture")},
        {folder + "/absent.zym", false, QStringLiteral("Erreur ouverture")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case starts from a fresh untitled laboratory. A failed open must leave that
        // laboratory in place, titled "sans nom".
        if (lab()) shell->closeLaboratory();
        command(cmd::kNewLaboratory);
        alerts.alerts.clear();
        const auto started = std::chrono::steady_clock::now();
        // As the open dialog's choice and the command line's document are opened.
        shell->documents().openDocument(QString::fromStdString(c.path));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        // Whatever the path, a laboratory window exists afterwards.
        ASSERT_NE(lab(), nullptr);
        if (c.opens) {
            EXPECT_TRUE(alerts.alerts.empty());
            // Both the plain and the extended copy give back the single experiment that runOnce
            // recorded.
            EXPECT_EQ(laboratory().store.experimentCount, 1);
        } else {
            ASSERT_EQ(alerts.alerts.size(), 1u);
            EXPECT_EQ(alerts.alerts[0].first, c.alert);
            EXPECT_EQ(lab()->windowTitle(), QStringLiteral("sans nom"));
        }
    }
}

// zymotica --report as a script runs it, with no display.
struct Report {
    // -1 stays for a process that did not exit normally; -2 marks a timeout.
    int status = -1;
    QString out, err;
};
// Runs the built application with --report and the given arguments. It removes DISPLAY and
// QT_QPA_PLATFORM so nothing in the environment points the child at a display.
Report report(const QStringList& arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZYM_APP), QStringList{QStringLiteral("--report")} + arguments);
    // After 30 seconds the child is killed and reaped, and the timeout is reported through status
    // and error text so the checks fail visibly.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {-2, {}, QStringLiteral("timed out")};
    }
    // The exit code is taken only for a normal exit; a crash gives -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST_F(FileKindsTest, TheCommandLineReportWritesEveryKindOfPlaceWholeOrSaysWhy)
{
    runOnce();
    const std::string document = root("report.zym");
    putFile(document, encoded());
    const QString doc = QString::fromStdString(document);

    TargetKinds kinds(root("report-targets"), ".pdf", false);
    for (Target& t : kinds.targets) {
        SCOPED_TRACE(t.kind);
        // Arguments are the output path first, then the document to print.
        const Report r = report({QString::fromStdString(t.path), doc});
        // Status 0 means written and 1 means not, each as the target kind expects.
        EXPECT_EQ(r.status, t.written ? 0 : 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        if (t.written) {
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        } else {
            // A failure is one line on standard error, naming the system's reason.
            EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QString::fromStdString(t.reason))) << r.err.toStdString();
        }
        kinds.expectAfter(t, r.status == 0, wholePdf);
    }

    // What cannot be read, and what is not a report to write: one line each.
    const std::string folder = root("report-inputs");
    std::filesystem::create_directories(folder);
    ::mkfifo((folder + "/fifo.zym").c_str(), 0644);
    // The first 60 bytes only, so the document is cut short.
    putFile(folder + "/damaged.zym", encoded().substr(0, 60));
    std::string senseless = encoded();
    senseless[26] = senseless[27] = char(0xFF);  // grippe's transmissibility -1
    putFile(folder + "/senseless.zym", senseless);
    // No case below may create this file; the check after the loop confirms it.
    const QString out = QString::fromStdString(folder + "/out.pdf");
    struct Case {
        QStringList arguments;
        int status;
        QString words;
    } cases[] = {
        {{out, QString::fromStdString(folder)}, 1, QStringLiteral("Is a directory")},
        {{out, QString::fromStdString(folder + "/fifo.zym")}, 1, QStringLiteral("Not a regular file")},
        {{out, QStringLiteral("/dev/zero")}, 1, QStringLiteral("Not a regular file")},
        {{out, QString::fromStdString(folder + "/absent.zym")}, 1, QStringLiteral("No such file or directory")},
        {{out, QString::fromStdString(folder + "/damaged.zym")}, 1, QStringLiteral("not a laboratory document")},
        {{out, QString::fromStdString(folder + "/senseless.zym")}, 1,
         QStringLiteral("not a laboratory document: agent 1 (grippe): transmissibility -1 is not 0 to 40")},
        {{doc, doc}, 2, QStringLiteral("is the document it prints")},
        {{QString(), doc}, 2, QStringLiteral("usage")},
        {{out}, 2, QStringLiteral("usage")},
    };
    // Status 1 covers inputs that cannot be read or are not valid documents. Status 2 covers
    // misuse: the document as its own output, an empty output path, or a missing document
    // argument.
    for (const Case& c : cases) {
        const Report r = report(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.words)) << r.err.toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/out.pdf"));
    // Even when named as its own output, the document is left byte for byte as written.
    EXPECT_EQ(fileBytes(document), encoded());
}

}  // namespace
}  // namespace zym::test
