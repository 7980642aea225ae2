/*
 * Checks where the drag pill sits, what it says and when it goes, on a fake clock so that the hide
 * delay passes without waiting. One data-driven test feeds the window height, the top padding and
 * the slider's top in and reads top() back. The other walks a single overlay through seek, volume
 * and hide, so its steps build on one another.
 */
#include "fake_clock.h"
#include "orvia_one/features/now_playing/bloc/playing_drag_value_overlay.h"
#include "test_registry.h"

#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The slider top QML gives for a slider that is not laid out.
constexpr qreal NotLaidOut = std::numeric_limits<qreal>::quiet_NaN();

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The window's value pill of the player's slider drags: where it sits, what it says and when
// it goes.
class DragValueOverlayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thePillsPlace_data()
    {
        QTest::addColumn<qreal>("windowHeight");
        QTest::addColumn<qreal>("topPadding");
        QTest::addColumn<qreal>("sliderTop");
        QTest::addColumn<qreal>("top");
        QTest::newRow("above the slider") << 900.0 << 0.0 << 500.0 << 410.0;
        // With no slider to sit above, the pill goes to 42 % of the window less 90 px: 0.42 * 900
        // - 90 = 288.
        QTest::newRow("slider not laid out") << 900.0 << 0.0 << NotLaidOut << 0.42 * 900 - 90;
        // A height of 0 counts as 600 px: 0.42 * 600 - 90 = 162.
        QTest::newRow("no window size yet") << 0.0 << 0.0 << NotLaidOut << 0.42 * 600 - 90;
        QTest::newRow("slider at the top: the top padding") << 900.0 << 24.0 << 10.0 << 24.0;
        // 1200 - 90 = 1110 would lie outside the window, so the top stops at 900 - 100 = 800.
        QTest::newRow("slider near the bottom: 100 px above it") << 900.0 << 0.0 << 1200.0 << 800.0;
    }

    void thePillsPlace()
    {
        QFETCH(qreal, windowHeight);
        QFETCH(qreal, topPadding);
        QFETCH(qreal, sliderTop);
        QFETCH(qreal, top);
        FakeClock clock;
        PlayingDragValueOverlay overlay(clock);
        overlay.setWindowHeight(windowHeight);
        overlay.setTopPadding(topPadding);
        overlay.showSeek(sliderTopFromQml(sliderTop), 10);
        QCOMPARE(overlay.top(), top);
    }

    void thePillsLabelsAndItsHide()
    {
        FakeClock clock;
        PlayingDragValueOverlay overlay(clock);
        // 3725.6 s rounds to 3726 s, which is 1 h 2 min 6 s.
        overlay.showSeek(std::nullopt, 3725.6);
        QCOMPARE(overlay.label(), u"1:02:06"_s);
        overlay.showVolume(600.0, 45, u"-15dB"_s);
        QVERIFY(overlay.isVolumeKind());
        QCOMPARE(overlay.label(), u"-15dB"_s);
        QCOMPARE(overlay.top(), 500.0);
        // Without a text of its own the label is the rounded value, 40.5 giving 41.
        overlay.showVolume(600.0, 40.5);
        QCOMPARE(overlay.label(), u"41"_s);
        overlay.scheduleHide();
        clock.advance(900);
        // A show before the hide keeps the pill.
        overlay.showVolume(600.0, 42);
        // This makes 1400 ms since scheduleHide(), past the 1000 ms after which the pill goes
        // below.
        clock.advance(500);
        QVERIFY(overlay.isShown());
        overlay.scheduleHide();
        clock.advance(1000);
        QVERIFY(!overlay.isShown());
    }
};

} // namespace orvia::test

using orvia::test::DragValueOverlayTest;
ORVIA_TEST(DragValueOverlayTest)
#include "drag_value_overlay_test.moc"
