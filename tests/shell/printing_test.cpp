// Page setup and printing in the window, with the dialogs answered through
// the modal seam and the PDF read back with poppler's tools.

#include <cerrno>
#include <functional>

#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "experiments/curve_graph.h"
#include "printing/page_scaling.h"
#include "shell/app/interface_language.h"
#include "shell/platform/interface_translation.h"
#include "shell/printing/print_session.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

class PrintingTest : public ShellTest {
protected:
    void SetUp() override { start(); }

    // Makes and runs one experiment: a new population with the control at labo(102) set to 1,
    // confirmed, then the epidemic. Each call adds the next numbered experiment, so two calls give
    // no.1 and no.2.
    void runOnce()
    {
        command(cmd::kNewPopulation);
        setControlValue(labo(102), 1);
        command(cmd::kOk);
        command(cmd::kEpidemic);
    }
    static QString pdfText(const QString& pdf)
    {
        // pdftotext with "-" as its output file writes the text to standard output. With -layout,
        // columns keep their places and each page ends in a form feed, which is why the tests
        // count '\f' to count pages.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The whole paper at dpi dots per inch.
    static QImage pdfImage(const QString& pdf, int dpi)
    {
        // The temporary folder is removed when the function returns, but QImage reads the PNG as
        // it is constructed, so the returned image stays valid.
        QTemporaryDir out;
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, out.filePath(QStringLiteral("page"))});
        p.waitForFinished();
        return QImage(out.filePath(QStringLiteral("page.png")));
    }
    // Where window point (x, y) lands on the paper rendered at dpi.
    QPoint onPaper(const QPageLayout& layout, double x, double y, int dpi) const
    {
        // The printable rectangle is in points, 72 to the inch. Its left and top offsets are added
        // after the window coordinate is divided by the printing scale. For example, left 20, x
        // 100 and scale 2 give 70 points, which at 100 dpi is pixel 97.
        const QRectF printable = layout.paintRect(QPageLayout::Point);
        PageRect page{0, 0, printable.height(), printable.width()};
        PageResolution resolution;
        // The scale comes from the same helpers the printing code uses, fitting the printed
        // content width of the window's geometry into the printable page, so the test follows the
        // layout instead of fixed offsets.
        const double scale = scalePageToContent(printedContentWidth(shell->geometry()), page, resolution);
        return QPoint(int((printable.left() + x / scale) * dpi / 72.0), int((printable.top() + y / scale) * dpi / 72.0));
    }

    // A new laboratory, with nothing answered yet.
    void startAgain()
    {
        // The old shell is destroyed first. Its posted deferred deletions are then delivered so
        // that widgets queued with deleteLater are gone before start() builds a new laboratory.
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every recorded answer and count is cleared, so a row cannot pass on an alert, a dialog
        // count or a page layout left by the row before it.
        alerts.alerts.clear();
        alerts.printDialogs = 0;
        alerts.proposedPrintFile.clear();
        alerts.pageSetupLayout.reset();
        alerts.compareAnswer.reset();
        alerts.numberAnswer.reset();
        start();
    }
    // zymotica --report, as a script runs it: status and standard error.
    static std::pair<int, QString> commandLineReport(const QStringList& arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing DISPLAY and forcing the offscreen platform lets the program run with no screen.
        // LC_ALL and an empty LANGUAGE stop the host's locale from choosing the language, leaving
        // only --lang to do so.
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LANGUAGE"), QString());
        p.setProcessEnvironment(env);
        // ZYM_APP is the program's path, supplied at build time.
        p.start(QStringLiteral(ZYM_APP), arguments);
        // The process gets 30 seconds. On a timeout it is killed and waited for so none is left
        // running, and the status -2 tells a timeout apart from a crash (-1) and from a real exit
        // code.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return {-2, QStringLiteral("timed out")};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }

    // Each TEST_F runs on a new fixture, so every test writes its PDFs into its own empty
    // temporary folder. CancelPrints depends on this when it checks that the folder is empty.
    QTemporaryDir dir;
};

// Colours match when each channel differs by less than 12 out of 255. Anti-aliasing and PDF
// rasterising can shift a colour slightly, so exact equality would fail. For example, 0xEE against
// 0xE5 differ by 9 and match.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 && std::abs(qBlue(a) - qBlue(b)) < 12;
}

TEST_F(PrintingTest, OnePageWithTheGraphAndTheReportWhereTheWindowHasThem)
{
    runOnce();
    command(cmd::kContagiousPeriodDisplay);
    command(cmd::kInfectionProbabilityDisplay);
    command(cmd::kMobilityDisplay);
    command(cmd::kGraphView);
    ASSERT_TRUE(lab()->laboratory().graphViewActive);

    const QString pdf = dir.filePath(QStringLiteral("rapport.pdf"));
    alerts.printAnswer = pdf;
    // The print dialog is answered with the file path, so the page is written as a PDF there.
    command(cmd::kPrint);
    EXPECT_EQ(alerts.printDialogs, 1);
    EXPECT_TRUE(alerts.alerts.empty());
    // The shell keeps no page format until something needs one. This print is the first, so it
    // must create the format.
    ASSERT_NE(shell->printing().pageFormat(), nullptr) << "the first print makes the page format";

    const QString text = pdfText(pdf);
    // pdftotext ends each page with a form feed, so exactly one '\f' means exactly one page.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << "one page";
    for (const char* expected : {"AGENT INFECTIEUX", "grippe", "transmissibilité", "propagation", "période contagieuse",
                                 "probabilité d'infection", "EXPÉRIENCE", "no.1", "POPULATION", "densité 200",
                                 "couverture vaccinale 0%", "mobilité", "100"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("moyenne de")));
    EXPECT_FALSE(text.contains(QStringLiteral("mobilité mobilité"))) << "the item's own word is not repeated";

    // The bands, the period bar and the graph where the window coordinates
    // put them on the paper; nothing below the report's last line.
    const int dpi = 100;
    const QImage paper = pdfImage(pdf, dpi);
    ASSERT_FALSE(paper.isNull());
    const QPageLayout layout = shell->printing().pageFormat()->pageLayout();
    // The lambda samples the rendered paper at the pixel where a window point lands.
    const auto at = [&](double x, double y) { return paper.pixel(onPaper(layout, x, y, dpi)); };
    const QRgb band = qRgb(0xEE, 0xEE, 0xEE), darkRed = qRgb(0xAA, 0x29, 0x20), white = qRgb(255, 255, 255);
    EXPECT_TRUE(near(at(175, 51), band)) << "behind the agent's name";
    EXPECT_TRUE(near(at(810, 58), band)) << "behind the experiment's title";
    EXPECT_TRUE(near(at(300, 15), white)) << "above the report";
    const InfectiousAgent& agent = lab()->laboratory().selectedAgent();
    // The x is the midpoint of the agent's contagious span, counted from window x 395; that pixel
    // must be the period bar's dark red.
    EXPECT_TRUE(near(at(395 + agent.contagiousStart + agent.contagiousLength / 2.0, 57), darkRed));
    const Rect curve = shell->geometry().curveRect;
    int graphPixels = 0;
    // The graph's width is sampled every 8 window units across its vertical middle, and each
    // sample must be drawn over.
    for (int x = CurveGraph::kGraphLeft; x < CurveGraph::kGraphRight; x += 8)
        if (!near(at(x + 0.5, (curve.top + curve.bottom) / 2.0), white)) ++graphPixels;
    // The expected count is the number of samples taken: a ceiling of width/8. For a width of 20,
    // x takes the values left, left+8 and left+16, and (20+7)/8 is 3.
    EXPECT_EQ(graphPixels, (CurveGraph::kGraphRight - CurveGraph::kGraphLeft + 7) / 8) << "the graph fills its band";
    EXPECT_TRUE(near(at(500, 692), white));
    EXPECT_TRUE(near(at(10, 400), white)) << "left of the graph";
    // Across the page by default, the report fills the sheet: its last line
    // is in the bottom tenth of the paper.
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    // Window y 678 must land below nine tenths of the paper's height, so the landscape page is
    // filled almost to its bottom.
    EXPECT_GT(onPaper(layout, 500, 678, dpi).y(), paper.height() * 9 / 10);
}

// An average of three runs: the summary under the graph, the scale and the
// key with the band's rows, as the graph view shows them.
TEST_F(PrintingTest, AMergedAveragePrintsItsSummaryScaleAndKey)
{
    for (int k = 0; k < 3; ++k) runOnce();
    command(cmd::kGraphView);
    // Merging the three runs must leave a single experiment, the average.
    command(cmd::kMergeExperiments);
    ASSERT_EQ(lab()->laboratory().store.experimentCount, 1);

    const QString pdf = dir.filePath(QStringLiteral("moyenne.pdf"));
    alerts.printAnswer = pdf;
    command(cmd::kPrint);
    ASSERT_TRUE(alerts.alerts.empty());
    const QString text = pdfText(pdf);
    for (const char* expected : {"Infectés : ", " / 200 (", "Pic : ", "Durée : ", "200 (100 %)", "0 (0 %)",
                                 "jamais infectés, non vaccinés", "particules en vol (une par pixel)",
                                 "limites : min. et max. des 3 expériences", "particules : min. et max.",
                                 "moyenne de 3 expériences"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The summary is the one line under the graph, above the population's.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // QStringList::indexOf with a regular expression needs the whole line to match, hence the
    // leading and trailing ".*". The summary line must come before the POPULATION line.
    const qsizetype summary = lines.indexOf(QRegularExpression(QStringLiteral(".*Infectés : .*Pic : .*Durée : .*")));
    const qsizetype population = lines.indexOf(QRegularExpression(QStringLiteral(".*POPULATION.*")));
    ASSERT_GE(summary, 0) << text.toStdString();
    EXPECT_GT(population, summary);
}

// Printed while comparing: the handout, every experiment compared with its
// comment and who it infected in each group, over one graph; printed once no
// longer comparing, the report again.
TEST_F(PrintingTest, ComparingPrintsTheComparisonsPage)
{
    runOnce();
    // A second population with the control at labo(104) set to 10 before running, so the two
    // experiments differ in the coverage the page shows (50 % against 0 %).
    command(cmd::kNewPopulation);
    setControlValue(labo(102), 1);
    setControlValue(labo(104), 10);
    command(cmd::kOk);
    command(cmd::kEpidemic);
    command(cmd::kGraphView);
    // The comparison dialog is answered with experiment 1, which is compared with the shown
    // experiment no.2.
    alerts.compareAnswer = std::vector<int>{1};
    command(cmd::kCompareExperiments);
    ASSERT_TRUE(lab()->curveGraph().comparison.active());

    const QString pdf = dir.filePath(QStringLiteral("comparaison.pdf"));
    alerts.printAnswer = pdf;
    command(cmd::kPrint);
    ASSERT_TRUE(alerts.alerts.empty());
    const QString text = pdfText(pdf);
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << "one page";
    for (const char* expected : {"COMPARAISON D'EXPÉRIENCES", "no.2", "no.1", "couverture vaccinale 50 %",
                                 "couverture vaccinale 0 %", "des non vaccinés", "des vaccinés", "aucun vacciné",
                                 "100 %", "0 %", "jours"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // A comparison page replaces the report, so the agent's heading must be absent.
    EXPECT_FALSE(text.contains(QStringLiteral("AGENT INFECTIEUX")));
    // The shown experiment's entry comes first.
    EXPECT_LT(text.indexOf(QStringLiteral("no.2")), text.indexOf(QStringLiteral("no.1")));

    // The laboratory view prints its report, the comparison kept for later;
    // so does the graph view once no longer comparing.
    const auto printsTheReport = [&] {
        command(cmd::kPrint);
        const QString report = pdfText(pdf);
        // No day 0 label: the graph is the experiment's own, right-aligned.
        return report.contains(QStringLiteral("AGENT INFECTIEUX")) &&
               !report.contains(QRegularExpression(QStringLiteral("\\b0 jour\\b"))) &&
               !report.contains(QStringLiteral("COMPARAISON"));
    };
    command(cmd::kLaboratoryView);
    EXPECT_TRUE(printsTheReport());
    command(cmd::kGraphView);
    ASSERT_TRUE(lab()->curveGraph().comparison.active());
    command(cmd::kStopComparing);
    EXPECT_TRUE(printsTheReport());
}

// A comment longer than the title: the title is its start and an ellipsis,
// and the whole comment follows under the population line, on the page.
TEST_F(PrintingTest, ALongCommentPrintsWholeUnderThePopulationLine)
{
    runOnce();
    command(cmd::kGraphView);
    QString comment = QStringLiteral("Couverture 0 %, une exécution ; à comparer « avec » la suivante —");
    // Words " mot1", " mot2"… are appended until the comment has at least 200 characters, and it
    // is then cut to exactly 200.
    for (int k = 1; comment.size() < 200; ++k) comment += QStringLiteral(" mot%1").arg(k);
    comment.truncate(200);
    command(cmd::kCommentExperiment);
    setControlText(shell->auxiliaryControl(ui::kCommentField), comment);
    // The OK is dispatched to the lecture window directly instead of going through command().
    shell->dispatchCommand(cmd::kOk, shell->lectureWindow());

    const QString pdf = dir.filePath(QStringLiteral("commentaire.pdf"));
    alerts.printAnswer = pdf;
    command(cmd::kPrint);
    ASSERT_TRUE(alerts.alerts.empty());
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Couverture…"))) << text.toStdString();
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qsizetype population = lines.indexOf(QRegularExpression(QStringLiteral(".*POPULATION.*")));
    ASSERT_GE(population, 0) << text.toStdString();
    // pdftotext wraps the long comment over several lines. Joining everything below the population
    // line and simplifying the white space on both sides lets it be compared as one string.
    const QString below = lines.mid(population + 1).join(QLatin1Char(' ')).simplified();
    EXPECT_TRUE(below.startsWith(QStringLiteral("Commentaire : ") + comment.simplified())) << below.toStdString();
}

// An experiment started from infected individuals names its introduction
// on the summary's line, in the laboratory view as in the graph view; one
// started from one particle names none.
TEST_F(PrintingTest, TheIntroductionIsPrintedWhenItIsNotOneParticle)
{
    // The control at labo(108) picks how the epidemic starts. Experiment 1 starts from infected
    // individuals and experiment 2, the newest, from one particle.
    for (const int item : {3, 1}) {  // 5 individus infectés, then une particule
        command(cmd::kNewPopulation);
        setControlValue(labo(102), 1);
        setControlValue(labo(108), item);
        command(cmd::kOk);
        command(cmd::kEpidemic);
    }

    const QString particle = dir.filePath(QStringLiteral("particule.pdf"));
    alerts.printAnswer = particle;
    // From the laboratory view the newest experiment is printed, which is the one started from a
    // particle, so no introduction line should appear.
    command(cmd::kPrint);
    EXPECT_FALSE(pdfText(particle).contains(QStringLiteral("Introduction"))) << pdfText(particle).toStdString();

    command(cmd::kGraphView);
    // Selecting the list's second entry shows the experiment started from infected individuals
    // before printing from the graph view.
    setControlValue(lab()->control(ui::kExperimentList), 2);
    command(cmd::kShowListedExperiment);
    const QString infected = dir.filePath(QStringLiteral("infectes.pdf"));
    alerts.printAnswer = infected;
    command(cmd::kPrint);
    ASSERT_TRUE(alerts.alerts.empty());
    const QStringList lines = pdfText(infected).split(QLatin1Char('\n'));
    // The introduction must be on the same line as the summary, not on a line of its own.
    const qsizetype line = lines.indexOf(QRegularExpression(QStringLiteral(".*Infectés : .*Introduction : 5 individus infectés.*")));
    EXPECT_GE(line, 0) << lines.join(QLatin1Char('\n')).toStdString();
}

// What is printed, and what the graph view offers, where an experiment may
// have no day yet, on paper of either orientation: one row a case, each on a
// new laboratory.
TEST_F(PrintingTest, PagesAndViewsShowWhatThereIsToShow)
{
    // Each print answers the dialog with a new file name and returns that path so the row can read
    // the PDF back.
    const auto print = [&](const char* name) {
        alerts.printAnswer = dir.filePath(QString::fromLatin1(name));
        command(cmd::kPrint);
        return alerts.printAnswer;
    };
    // A population placed and not run: the newest experiment has no day.
    const auto placeAPopulation = [&] {
        command(cmd::kNewPopulation);
        setControlValue(labo(102), 1);
        command(cmd::kOk);
    };
    const auto saveAs = [&](const char* name) {
        alerts.saveAnswer = dir.filePath(QString::fromLatin1(name));
        shell->dispatchCommand(cmd::kSaveAs, lab());
        return alerts.saveAnswer;
    };
    // This message is reused both for the in-window alert and for the French command-line refusal.
    const QString nothing = QStringLiteral("Aucune expérience n’a de jour enregistré : il n’y a rien à imprimer.");
    struct Row {
        const char* what;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"the laboratory view prints the newest experiment that was run, not the population waiting",
         [&] {
             runOnce();
             placeAPopulation();
             const QString text = pdfText(print("dernier.pdf"));
             EXPECT_TRUE(text.contains(QStringLiteral("no.1")) && !text.contains(QStringLiteral("no.2"))) << text.toStdString();
             EXPECT_TRUE(text.contains(QStringLiteral("Infectés : "))) << text.toStdString();
         }},
        {"with no experiment run, printing says there is nothing to print",
         [&] {
             placeAPopulation();
             const QString pdf = print("rien.pdf");
             // No dialog is shown: the refusal comes before the print dialog, and no file is
             // written.
             EXPECT_EQ(alerts.printDialogs, 0);
             ASSERT_EQ(alerts.alerts.size(), 1u);
             EXPECT_EQ(alerts.alerts[0].first, nothing);
             EXPECT_FALSE(QFile::exists(pdf));
         }},
        {"zymotica --report prints the newest experiment that was run",
         [&] {
             runOnce();
             runOnce();
             placeAPopulation();
             const QString pdf = dir.filePath(QStringLiteral("rapport.pdf"));
             // saveAs writes the window's laboratory to a document and returns its path. That path
             // is passed after the PDF path for the separate program to print.
             const auto [status, error] = commandLineReport({QStringLiteral("--report"), pdf, saveAs("attente.zym")});
             ASSERT_EQ(status, 0) << error.toStdString();
             const QString text = pdfText(pdf);
             EXPECT_TRUE(text.contains(QStringLiteral("no.2")) && !text.contains(QStringLiteral("no.3"))) << text.toStdString();
         }},
        {"zymotica --report refuses a document where no experiment was run, in the person's language",
         [&] {
             placeAPopulation();
             const QString doc = saveAs("vide.zym");
             const QString pdf = dir.filePath(QStringLiteral("vide.pdf"));
             for (const auto& [language, why] :
                  {std::pair{"fr", nothing},
                   std::pair{"en", QStringLiteral("No experiment has a recorded day: there is nothing to print.")}}) {
                 const auto [status, error] =
                     commandLineReport({QStringLiteral("--lang"), QString::fromLatin1(language), QStringLiteral("--report"), pdf, doc});
                 EXPECT_EQ(status, 1);
                 EXPECT_EQ(error, QStringLiteral("zymotica: %1: %2\n").arg(doc, why));
                 EXPECT_FALSE(QFile::exists(pdf));
             }
         }},
        {"a sheet higher than wide is filled as one across",
         [&] {
             runOnce();
             // The page setup dialog is answered with a portrait A4 layout and 20-point margins
             // before printing.
             alerts.pageSetupLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20));
             command(cmd::kPageSetup);
             const QImage paper = pdfImage(print("portrait.pdf"), 40);
             ASSERT_FALSE(paper.isNull());
             ASSERT_GT(paper.height(), paper.width());
             QRect drawn;
             // The bounding box of every non-white pixel is built up by uniting one-pixel
             // rectangles into drawn.
             for (int y = 0; y < paper.height(); ++y)
                 for (int x = 0; x < paper.width(); ++x)
                     if (!near(paper.pixel(x, y), qRgb(255, 255, 255))) drawn |= QRect(x, y, 1, 1);
             // The margins are 20 points of 842 and 595.
             EXPECT_GT(drawn.height(), paper.height() * 85 / 100) << drawn.height() << " of " << paper.height();
             EXPECT_GT(drawn.width(), paper.width() * 85 / 100) << drawn.width() << " of " << paper.width();
             EXPECT_TRUE(pdfText(alerts.printAnswer).contains(QStringLiteral("POPULATION")));
         }},
        {"the scale bar names what it measures",
         [&] {
             runOnce();
             EXPECT_TRUE(pdfText(print("echelle.pdf")).contains(QStringLiteral("100 jours")));
         }},
        {"an outlined label reads once in the page's text",
         [&] {
             runOnce();
             runOnce();
             command(cmd::kGraphView);
             alerts.compareAnswer = std::vector<int>{1};
             command(cmd::kCompareExperiments);
             const QString text = pdfText(print("etiquettes.pdf"));
             // The page must contain "0 jour" exactly once. A label drawn with an outline must not
             // put its text into the PDF twice, which the two checks below also look for.
             EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\b0 jour\\b"))), 1) << text.toStdString();
             EXPECT_FALSE(text.contains(QStringLiteral("jour jour")));
             EXPECT_FALSE(text.contains(QStringLiteral("0 0 ")));
         }},
        {"the print dialog proposes a file beside the document",
         [&] {
             runOnce();
             ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cours")));
             saveAs("cours/grippe.zym");
             print("ailleurs.pdf");
             // The dialog proposes the document's name with a .pdf suffix in the document's
             // folder. The proposal is recorded even though a different file was answered.
             EXPECT_EQ(alerts.proposedPrintFile, dir.filePath(QStringLiteral("cours/grippe.pdf")));
         }},
        {"Comparer avec… waits for the shown experiment's run",
         [&] {
             runOnce();
             placeAPopulation();
             command(cmd::kGraphView);
             // The menu item stays disabled while the shown experiment is the population that has
             // not been run. It becomes enabled once the experiment that was run is shown.
             EXPECT_FALSE(shell->menus().isEnabled(ui::kCompareItem));
             setControlValue(lab()->control(ui::kExperimentList), 2);
             command(cmd::kShowListedExperiment);
             EXPECT_TRUE(shell->menus().isEnabled(ui::kCompareItem));
         }},
        {"the caption of a repetition is whole beside the agent's columns, in French and in English",
         [&] {
             // The destructor removes the English translation even when an ASSERT returns early
             // from this lambda, so later rows and tests run in French.
             struct FrenchAtTheEnd {
                 ~FrenchAtTheEnd() { removeInterfaceTranslation(); }
             } french;
             for (const char* language : {"fr", "en"}) {
                 SCOPED_TRACE(language);
                 // Only the English pass installs the translation, then starts a new laboratory so
                 // the window is built in English.
                 if (language[0] == 'e') {
                     ASSERT_TRUE(installInterfaceLanguage(InterfaceLanguage::English, QStringLiteral(ZYM_TRANSLATIONS_FOLDER)));
                     startAgain();
                 }
                 // Five infected at the start: a few epidemics in 1000 still
                 // die out, the longest form of the caption.
                 setControlValue(labo(102), 1);
                 setControlValue(labo(108), 3);
                 // The repetition dialog is answered with 1000 runs.
                 alerts.numberAnswer = 1000;
                 command(cmd::kRepeatEpidemic);
                 QWidget* note = lab()->control(ui::kRepetitionNote);
                 ASSERT_TRUE(isControlVisible(note));
                 const QString text = controlText(note);
                 EXPECT_TRUE(text.contains(QStringLiteral("1000"))) << text.toStdString();
                 // The caption must fit within its control's content width in the control's own
                 // font, so no part of it is cut off.
                 EXPECT_LE(QFontMetrics(note->font()).horizontalAdvance(text), note->contentsRect().width()) << text.toStdString();
                 const QWidget* propagation = lab()->findChild<QWidget*>(QStringLiteral("propCaption"));
                 ASSERT_NE(propagation, nullptr);
                 // The caption's right edge, in laboratory coordinates, must lie left of the
                 // propagation caption's left edge, so the two do not overlap.
                 EXPECT_LT(note->mapTo(lab(), note->rect().topRight()).x(),
                           propagation->mapTo(lab(), propagation->rect().topLeft()).x());
             }
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        startAgain();
        row.check();
    }
}

TEST_F(PrintingTest, PageSetupEditsTheOneFormatEveryPrintUses)
{
    runOnce();
    // A cancelled page setup still makes the format, with the defaults.
    alerts.pageSetupAccepted = false;
    command(cmd::kPageSetup);
    const QPrinter* format = shell->printing().pageFormat();
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(alerts.lastPageFormat, format);

    alerts.pageSetupAccepted = true;
    // Accepting a landscape A4 layout must edit the same format object instead of replacing it, so
    // later prints use the edited layout.
    alerts.pageSetupLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20));
    command(cmd::kPageSetup);
    EXPECT_EQ(shell->printing().pageFormat(), format) << "the same format, edited";
    EXPECT_EQ(format->pageLayout().orientation(), QPageLayout::Landscape);

    const QString pdf = dir.filePath(QStringLiteral("paysage.pdf"));
    alerts.printAnswer = pdf;
    command(cmd::kPrint);
    const QImage paper = pdfImage(pdf, 50);
    ASSERT_FALSE(paper.isNull());
    EXPECT_GT(paper.width(), paper.height());
    // The content is as wide as the printable width: the scale bar's right
    // end sits just inside the right margin.
    const QPoint barEnd = onPaper(format->pageLayout(), 975, 653, 50);
    EXPECT_LT(barEnd.x(), paper.width() - 20 * 50 / 72);
    EXPECT_GT(barEnd.x(), paper.width() * 9 / 10);
}

TEST_F(PrintingTest, CancelPrintsNothingAndAFailureIsReportedOnceWithItsStep)
{
    runOnce();
    runOnce();
    const QImage before = lab()->port()->image().copy();
    const GraphState graphBefore = lab()->curveGraph().state;

    // An empty answer stands for cancelling the print dialog: one dialog is shown, but no alert
    // appears and no file is written.
    alerts.printAnswer.clear();
    command(cmd::kPrint);
    EXPECT_EQ(alerts.printDialogs, 1);
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A folder that cannot exist: the document cannot begin.
    alerts.printAnswer = QStringLiteral("/etc/hostname/rapport.pdf");
    command(cmd::kPrint);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].first, QStringLiteral("Erreur beginDoc"));
    // The alert's second line starts with the negated errno, followed by the file name and the
    // system's text.
    EXPECT_EQ(alerts.alerts[0].second, QString::number(-ENOTDIR) + QStringLiteral("\nrapport.pdf: Not a directory"));

    // A place taken by a folder: the page cannot begin there either, and
    // nothing is left behind.
    const QString taken = dir.filePath(QStringLiteral("pris.pdf"));
    // A folder at the target path makes the PDF impossible to open (EISDIR). The listing below
    // checks that no partial or temporary file was left beside it.
    ASSERT_TRUE(QDir().mkdir(taken));
    alerts.printAnswer = taken;
    command(cmd::kPrint);
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(alerts.alerts[1].first, QStringLiteral("Erreur beginDoc"));
    EXPECT_EQ(alerts.alerts[1].second, QString::number(-EISDIR) + QStringLiteral("\npris.pdf: Is a directory"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("pris.pdf")});

    // Printing read the laboratory and drew on its own page only.
    alerts.printAnswer = dir.filePath(QStringLiteral("bon.pdf"));
    command(cmd::kPrint);
    EXPECT_EQ(alerts.alerts.size(), 2u);
    // From the laboratory view the page is the newest experiment's.
    EXPECT_TRUE(pdfText(alerts.printAnswer).contains(QStringLiteral("no.2")));
    // Printing must leave the window's image and the graph's scale and scroll unchanged, because
    // it draws on its own page only.
    EXPECT_EQ(lab()->port()->image(), before);
    const GraphState graphAfter = lab()->curveGraph().state;
    EXPECT_EQ(graphAfter.daysPerColumn, graphBefore.daysPerColumn);
    EXPECT_EQ(graphAfter.graphScale, graphBefore.graphScale);
    EXPECT_EQ(graphAfter.graphScroll, graphBefore.graphScroll);
    EXPECT_EQ(graphAfter.drawnScroll, graphBefore.drawnScroll);
}

}  // namespace
}  // namespace zym::test
