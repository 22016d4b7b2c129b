// The laboratory window at any size: the port's pixel art as blocks of the
// pixels at scale 1, the controls where scale 1 puts them times the scale,
// full screen in and out, and the window's size kept for the next start.

#include <QApplication>
#include <QFont>
#include <QTest>

#include <tuple>
#include <vector>

#include "model/screen_geometry.h"
#include "shell/command_codes.h"
#include "shell/control_ids.h"
#include "shell/menu_bar.h"
#include "shell/platform/form_scale.h"
#include "shell/platform/settings.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

constexpr uint32_t kSeed = 424246;

class WindowScaleTest : public ShellTest {
protected:
    void SetUp() override { applicationSettings().clear(); }
    void TearDown() override
    {
        ShellTest::TearDown();
        applicationSettings().clear();
    }

    void showAtScale(double s)
    {
        lab()->resize(lab()->windowSizeAt(s));
        QCoreApplication::processEvents();
    }

    // A population of 600 at mobility 3, run to its end from kSeed; the
    // window takes scale `later` after the run's 4th day. The port as the
    // run's 8th day left it goes to eighthDay.
    QImage runFromSeed(double s, double later = 0)
    {
        start();
        showAtScale(s);
        int turns = 0;
        shell->runTurnObserver = [&](bool) {
            ++turns;
            if (turns == 4 && later > 0) showAtScale(later);
            if (turns == 8) eighthDay = lab()->port()->image().copy();
        };
        EXPECT_EQ(lab()->scale(), s);
        shell->random().setSeed(kSeed);
        command(cmd::kNewPopulation);
        setControlValue(labo(102), 3);
        setControlValue(labo(106), 3);
        command(cmd::kOk);
        command(cmd::kEpidemic);
        EXPECT_GT(lab()->laboratory().store.liveSlot, lab()->laboratory().store.currentStart + 5);
        lab()->flushPort();
        shell->runTurnObserver = nullptr;
        QImage image = lab()->port()->image().copy();
        geometry = shell->geometry();
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return image;
    }
    ScreenGeometry geometry;
    QImage eighthDay;
};

TEST_F(WindowScaleTest, FieldAndCurveAreBlocksOfTheirPixelsAtScaleOne)
{
    const QImage atOne = runFromSeed(1.0);
    for (const double s : {2.0, 1.5, 0.75}) {
        SCOPED_TRACE(s);
        const QImage scaled = runFromSeed(s);
        ASSERT_EQ(scaled.size(), QSize(scaledEdge(atOne.width(), s), scaledEdge(atOne.height(), s)));
        // The field, the live curve and the gauge with their frames: pixels only, no text.
        const Rect gauge{geometry.gaugeTop, geometry.gaugeRect.left, geometry.gaugeRect.bottom, geometry.gaugeRect.right};
        const Rect areas[] = {geometry.fieldRect.inset(-2), geometry.curveRect.inset(-2), gauge};
        int wrong = 0;
        for (const Rect& r : areas)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    for (int py = scaledEdge(y, s); py < scaledEdge(y + 1, s); ++py)
                        for (int px = scaledEdge(x, s); px < scaledEdge(x + 1, s); ++px)
                            if (scaled.pixel(px, py) != atOne.pixel(x, y) && ++wrong <= 5)
                                ADD_FAILURE() << "window pixel " << x << "," << y << " shown at " << px << "," << py;
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(WindowScaleTest, AWindowResizedDuringARunShowsTheCurveAndGaugeAsIfItHadStartedSo)
{
    runFromSeed(2.0);
    const QImage fromStart = eighthDay;
    runFromSeed(1.0, 2.0);
    const QImage resized = eighthDay;
    ASSERT_EQ(resized.size(), fromStart.size());
    // The figures are painted again in their order, not in the run's: the
    // field may differ where they overlap, the curve and the gauge (particles
    // in flight) may not.
    const Rect gauge{geometry.gaugeTop, geometry.gaugeRect.left, geometry.gaugeRect.bottom, geometry.gaugeRect.right};
    for (const Rect& r : {geometry.curveRect.inset(-2), gauge}) {
        const QRect shown = scaledRect(QRect(r.left, r.top, r.width(), r.height()), 2.0);
        EXPECT_EQ(resized.copy(shown), fromStart.copy(shown));
    }
}

TEST_F(WindowScaleTest, ControlsTakeTheirPlaceAndFontAtScaleOneTimesTheScale)
{
    start();
    QWidget* form = lab()->form();
    struct Base {
        QWidget* control;
        Rect bounds;
        qreal points;
    };
    std::vector<Base> bases;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("labo_")))
            bases.push_back({w, controlBounds(w), w->font().pointSizeF()});
    ASSERT_GT(bases.size(), 30u);
    const QSize baseSize = form->size();

    for (const double s : {2.0, 1.5, 0.75, 1.0}) {
        SCOPED_TRACE(s);
        showAtScale(s);
        ASSERT_EQ(lab()->scale(), s);
        EXPECT_EQ(form->size(), QSize(scaledEdge(baseSize.width(), s), scaledEdge(baseSize.height(), s)));
        for (const Base& b : bases) {
            SCOPED_TRACE(b.control->objectName().toStdString());
            // The program still speaks the layout of scale 1.
            EXPECT_EQ(controlBounds(b.control), b.bounds);
            const QRect shown(b.control->mapTo(form, QPoint(0, 0)), b.control->size());
            EXPECT_EQ(shown, scaledRect(QRect(b.bounds.left, b.bounds.top, b.bounds.width(), b.bounds.height()), s));
            EXPECT_DOUBLE_EQ(b.control->font().pointSizeF(), b.points * s);
        }
    }

    // Bounds the program sets while the window is scaled are bounds at scale 1.
    showAtScale(2.0);
    QWidget* marker = labo(318);
    const Rect moved = controlBounds(marker).offset(7, 0);
    setControlBounds(marker, moved);
    EXPECT_EQ(controlBounds(marker), moved);
    EXPECT_EQ(marker->mapTo(form, QPoint(0, 0)), QPoint(2 * moved.left, 2 * moved.top));
    showAtScale(1.0);
    EXPECT_EQ(marker->mapTo(form, QPoint(0, 0)), QPoint(moved.left, moved.top));
}

TEST_F(WindowScaleTest, TheFormIsCentredAndNeverSmallerThanItsSmallestScale)
{
    start();
    const QSize base = lab()->baseSize();
    // Wider than the form's proportions: the height decides, the sides are margins.
    lab()->resize(lab()->windowSizeAt(1.5) + QSize(300, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(lab()->scale(), 1.5);
    const QRect form = lab()->form()->geometry();
    EXPECT_EQ(form.left(), (lab()->centralWidget()->width() - form.width()) / 2);
    EXPECT_EQ(form.top(), 0);
    EXPECT_EQ(lab()->minimumSize(), lab()->windowSizeAt(LaboratoryWindow::kSmallestScale));
    EXPECT_EQ(lab()->windowSizeAt(1.0).width(), base.width());
}

TEST_F(WindowScaleTest, TheSmallWindowsScaleTheirFormsToFitAndCentreThem)
{
    start();
    for (QWidget* window : {shell->modificationsWindow(), shell->lectureWindow(), shell->propertiesWindow()}) {
        ASSERT_TRUE(window);
        SCOPED_TRACE(window->objectName().toStdString());
        const QSize base = window->size();
        std::vector<std::pair<QWidget*, Rect>> bases;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->objectName().contains(QLatin1Char('_')) && !w->objectName().startsWith(QLatin1String("qt_")))
                bases.emplace_back(w, controlBounds(w));
        ASSERT_FALSE(bases.empty());
        window->show();
        // Twice as high and more than twice as wide: scale 2, centred across.
        window->resize(2 * base.width() + 40, 2 * base.height());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(contentScale(window), 2.0);
        for (const auto& [w, bounds] : bases) {
            EXPECT_EQ(controlBounds(w), bounds) << w->objectName().toStdString();
            EXPECT_EQ(w->mapTo(window, QPoint(0, 0)), QPoint(20 + 2 * bounds.left, 2 * bounds.top))
                << w->objectName().toStdString();
        }
        EXPECT_EQ(window->minimumSize(), QSize(scaledEdge(base.width(), 0.75), scaledEdge(base.height(), 0.75)));
        window->resize(base);
        QCoreApplication::sendPostedEvents();
        for (const auto& [w, bounds] : bases)
            EXPECT_EQ(w->mapTo(window, QPoint(0, 0)), QPoint(bounds.left, bounds.top)) << w->objectName().toStdString();
        window->hide();
    }
}

TEST_F(WindowScaleTest, FullScreenComesWithItsKeyAndEscapeLeavesIt)
{
    start();
    QApplication::setActiveWindow(lab());
    const MenuItemId item = ui::kFullScreenItem;
    ASSERT_TRUE(shell->menus().isEnabled(item));
    EXPECT_FALSE(shell->menus().isChecked(item));

    QTest::keyClick(lab(), Qt::Key_F11);
    EXPECT_TRUE(lab()->isFullScreen());
    EXPECT_TRUE(shell->menus().isChecked(item));

    QTest::keyClick(lab(), Qt::Key_Escape);
    EXPECT_FALSE(lab()->isFullScreen());
    EXPECT_FALSE(shell->menus().isChecked(item));
    EXPECT_EQ(lab()->scale(), 1.0);
    // Outside full screen Escape leaves nothing: the window stays as it is.
    QTest::keyClick(lab(), Qt::Key_Escape);
    EXPECT_FALSE(lab()->isFullScreen());
    ASSERT_TRUE(lab()->isVisible());

    // The menu item does the same as the key.
    command(cmd::kFullScreen);
    EXPECT_TRUE(lab()->isFullScreen());
    command(cmd::kFullScreen);
    EXPECT_FALSE(lab()->isFullScreen());
}

TEST_F(WindowScaleTest, TheNextStartOpensTheWindowAsTheLastOneClosed)
{
    const auto startKeeping = [this] {
        shell = std::make_unique<Shell>(realInterfaceFolder(), alerts);
        shell->keepWindowPlaceBetweenStarts(true);
        shell->startUp();
        QCoreApplication::processEvents();
    };
    const auto quit = [this] {
        promptReply = cmd::kPromptDiscard;
        shell->requestQuit();
        ASSERT_TRUE(shell->quitAccepted());
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Nothing kept: scale 1, as every test and session starts.
    startKeeping();
    EXPECT_EQ(lab()->scale(), 1.0);
    // The offscreen screen is small: the smallest scale fits on it.
    const QSize small = lab()->windowSizeAt(LaboratoryWindow::kSmallestScale);
    lab()->resize(small);
    lab()->move(12, 34);
    QCoreApplication::processEvents();
    quit();

    startKeeping();
    EXPECT_EQ(lab()->size(), small);
    EXPECT_EQ(lab()->scale(), LaboratoryWindow::kSmallestScale);
    EXPECT_FALSE(lab()->isFullScreen());
    command(cmd::kFullScreen);
    quit();

    startKeeping();
    EXPECT_TRUE(lab()->isFullScreen());
    quit();

    // A shell that keeps nothing reads nothing either.
    start();
    EXPECT_EQ(lab()->scale(), 1.0);
}

}  // namespace
}  // namespace zym::test
