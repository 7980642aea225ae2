/*
 * Pins down the display rules: when a device counts as a tablet, which orientations and layouts
 * follow from that, and how insets, label sizes and text scale are worked out. The pure rules run
 * from data tables. The stateful part goes through OrviaDisplayChannel, whose invoker is replaced
 * by small coroutines that answer, throw or stay silent, with FormFactor on top and
 * OrientationLock reading the result. A fake clock stands in for real time, so the call limit can
 * be reached without waiting.
 */
#include "orvia_one/app_state/display/app_media_query_lock.h"
#include "orvia_one/app_state/display/desktop_layout.h"
#include "orvia_one/app_state/display/form_factor.h"
#include "orvia_one/app_state/display/orientation_lock.h"
#include "orvia_one/app_state/display/orvia_display_channel.h"

#include "fake_clock.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <stdexcept>

// Stands at global scope because the macro specialises a Qt template, which cannot be done from
// inside namespace orvia. It registers the struct as a type for the metrics column in
// zoomAndTextScale_data().
Q_DECLARE_METATYPE(orvia::OrviaDisplayMetrics)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace display_rules_test_detail {

// Takes the answer by value, so the coroutine frame owns its copy and nothing depends on the
// caller's variable.
QCoro::Task<QVariant> answerWith(QVariant answer)
{
    co_return answer;
}

QCoro::Task<QVariant> failCall()
{
    throw std::runtime_error("not implemented");
    // Never reached, but co_return is what makes this function a coroutine. Without it the
    // exception would leave the call itself instead of being stored in the task and rethrown to
    // whoever awaits it.
    co_return QVariant();
}

// The shared pointer is a by-value parameter, so the suspended frame keeps the clock alive for as
// long as it waits on it.
QCoro::Task<QVariant> neverAnswer(std::shared_ptr<FakeClock> clock)
{
    co_await clock->delay(std::chrono::hours(1));
    co_return QVariant(true);
}

} // namespace display_rules_test_detail

class DisplayRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sizes are divided by their ratio before the smaller side is judged. 3840 × 2160 at 2.0
    // becomes 1920 × 1080, a tablet; 1080 × 1920 at 3.0 becomes 360 × 640, not one.
    void decidesTabletFromTheDisplay_data()
    {
        QTest::addColumn<QSizeF>("display");
        QTest::addColumn<qreal>("displayRatio");
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<qreal>("viewRatio");
        QTest::addColumn<bool>("tablet");
        QTest::newRow("full HD monitor")
            << QSizeF(1920, 1080) << 1.0 << QSizeF(1280, 720) << 1.0 << true;
        QTest::newRow("4K at 200 %")
            << QSizeF(3840, 2160) << 2.0 << QSizeF(800, 500) << 2.0 << true;
        // One unit short on the smaller side: 599 is not enough, however wide the panel is.
        QTest::newRow("small panel")
            << QSizeF(1024, 599) << 1.0 << QSizeF(1024, 599) << 1.0 << false;
        QTest::newRow("HiDPI phone-sized")
            << QSizeF(1080, 1920) << 3.0 << QSizeF(1080, 1920) << 3.0 << false;
        // A display ratio of 0 counts as unknown, so the view's 2.0 is used: 2400 × 1600 becomes
        // 1200 × 800.
        QTest::newRow("display ratio unknown: the view's")
            << QSizeF(2400, 1600) << 0.0 << QSizeF(1200, 800) << 2.0 << true;
        QTest::newRow("no display size: the view decides")
            << QSizeF() << 1.0 << QSizeF(700, 650) << 1.0 << true;
        QTest::newRow("no display size, small view")
            << QSizeF() << 1.0 << QSizeF(700, 500) << 1.0 << false;
    }

    void decidesTabletFromTheDisplay()
    {
        QFETCH(QSizeF, display);
        QFETCH(qreal, displayRatio);
        QFETCH(QSizeF, view);
        QFETCH(qreal, viewRatio);
        QFETCH(bool, tablet);
        QCOMPARE(isTabletDisplay(DisplayProbe{display, displayRatio, view, viewRatio}), tablet);
    }

    void noViewIsNoTablet() { QVERIFY(!isTabletDisplay(std::nullopt)); }

    void channelAnswerDecides_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("tablet");
        QTest::newRow("true") << QVariant(true) << true;
        // The one row where channel and screen disagree, so it shows that a real bool wins.
        QTest::newRow("false beats the screen") << QVariant(false) << false;
        QTest::newRow("null: the screen") << QVariant() << true;
        QTest::newRow("not a bool: the screen") << QVariant(u"yes"_s) << true;
    }

    void channelAnswerDecides()
    {
        using namespace display_rules_test_detail;
        QFETCH(QVariant, answer);
        QFETCH(bool, tablet);
        // Clock and method list are declared before the channel, so they are destroyed after it;
        // the channel is given the clock's address and its invoker refers to the list.
        FakeClock clock;
        // The offscreen screen is 800 × 600: a tablet by the screen test.
        QWindow window;
        QStringList methods;
        OrviaDisplayChannel channel;
        channel.setInvoker(
            [answer, &methods](QString method) {
                methods.append(method);
                return answerWith(answer);
            },
            &clock);
        FormFactor formFactor(channel);

        QVERIFY(!formFactor.isLoaded());
        QCoro::waitFor(formFactor.ensureLoaded());
        QCOMPARE(formFactor.isTablet(), tablet);
        QCOMPARE(methods, QStringList{u"isTablet"_s});
        // A second ensureLoaded() must reuse the loaded answer, so the list of called methods
        // stays at one entry.
        QCoro::waitFor(formFactor.ensureLoaded());
        QCOMPARE(methods.size(), 1);
    }

    void channelFailureFallsBackQuietly()
    {
        using namespace display_rules_test_detail;
        FakeClock clock;
        QWindow window;
        // Settles what the screen alone says, so the two checks below can be read as the
        // fallback's answer.
        QVERIFY(isTabletDisplay());

        OrviaDisplayChannel failing;
        failing.setInvoker([](QString) { return failCall(); }, &clock);
        FormFactor overFailing(failing);
        // waitFor() rethrows what a task throws, so getting past this line also shows that
        // reload() kept the invoker's exception to itself.
        QCoro::waitFor(overFailing.reload());
        QVERIFY(overFailing.isTablet());

        // No invoker is set at all, which must lead to the screen's answer just as a failed call
        // does.
        const OrviaDisplayChannel none;
        FormFactor overNone(none);
        QCoro::waitFor(overNone.reload());
        QVERIFY(overNone.isTablet());
    }

    void silentChannelDoesNotHoldTheStart()
    {
        using namespace display_rules_test_detail;
        auto clock = std::make_shared<FakeClock>();
        QWindow window;
        OrviaDisplayChannel channel;
        channel.setInvoker([clock](QString) { return neverAnswer(clock); }, clock.get());
        FormFactor formFactor(channel);

        auto loading = formFactor.ensureLoaded();
        // Stops just short of the call limit, where loading must still be pending; the small step
        // after it reaches the limit, and the screen decides.
        clock->advance(OrviaDisplayChannel::CallLimit - std::chrono::milliseconds(1));
        QVERIFY(!loading.isReady());
        clock->advance(1);
        QVERIFY(loading.isReady());
        QVERIFY(formFactor.isTablet());
        // Drops the invoker, and with it the lambda's share of the clock, then lets the hour run
        // out so that a neverAnswer() still suspended can finish and release its own share.
        channel.setInvoker({}, nullptr);
        clock->advance(std::chrono::hours(1));
    }

    void orientationFollowsTheTabletFlag()
    {
        // Nothing is loaded here: the flag starts as false, which gives the two portrait
        // orientations, and is then set by hand.
        const OrviaDisplayChannel channel;
        FormFactor formFactor(channel);
        OrientationLock lock(formFactor);
        QCOMPARE(lock.preferredOrientations(),
            Qt::PortraitOrientation | Qt::InvertedPortraitOrientation);

        formFactor.setTabletForTesting(true);
        QCoro::waitFor(lock.apply());
        QCOMPARE(lock.preferredOrientations(),
            Qt::PortraitOrientation | Qt::LandscapeOrientation | Qt::InvertedPortraitOrientation
                | Qt::InvertedLandscapeOrientation);
        QCOMPARE(lock.lastApplied(), std::optional<bool>(true));
        QCOMPARE(lock.applyCount(), 1);

        // The same choice again changes nothing; after the metrics changed it is set again.
        QCoro::waitFor(lock.apply());
        QCOMPARE(lock.applyCount(), 1);
        lock.clearLastApplied();
        QCoro::waitFor(lock.apply());
        QCOMPARE(lock.applyCount(), 2);

        // The flag now differs from the last applied choice, so apply() counts again without
        // clearLastApplied().
        formFactor.setTabletForTesting(false);
        QCoro::waitFor(lock.apply());
        QCOMPARE(lock.preferredOrientations(),
            Qt::PortraitOrientation | Qt::InvertedPortraitOrientation);
        QCOMPARE(lock.applyCount(), 3);
    }

    // For a phone only the width matters, from 600 inclusive: 600 × 300 is wide, 599 × 900 is not.
    // The split test takes no tablet flag and asks for more, as 600 × 600 is wide but not split.
    void wideLayout_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("split");
        QTest::newRow("tablet: any size") << true << QSizeF(320, 480) << true << false;
        QTest::newRow("portrait phone") << false << QSizeF(500, 700) << false << false;
        QTest::newRow("width 700") << false << QSizeF(700, 500) << true << false;
        QTest::newRow("width exactly 600") << false << QSizeF(600, 300) << true << false;
        QTest::newRow("tall and wide") << false << QSizeF(599, 900) << false << false;
        QTest::newRow("split") << false << QSizeF(1200, 800) << true << true;
        QTest::newRow("square 600") << false << QSizeF(600, 600) << true << false;
    }

    void wideLayout()
    {
        QFETCH(bool, tablet);
        QFETCH(QSizeF, size);
        QFETCH(bool, wide);
        QFETCH(bool, split);
        QCOMPARE(WideLayout::ofSize(size, tablet), wide);
        QCOMPARE(isWideSplitSize(size), split);
    }

    // A shell inset above zero means the shell already provides the margin, so the gutter is 0 and
    // the content keeps a side inset of 16. Outside it the gutter is 90 on the wide screen and 30
    // on the narrow ones, with 900 still narrow.
    void guttersFollowTheShell_data()
    {
        QTest::addColumn<qreal>("screenWidth");
        QTest::addColumn<qreal>("shellInset");
        QTest::addColumn<qreal>("gutter");
        QTest::addColumn<qreal>("sideInset");
        QTest::addColumn<qreal>("arrowInset");
        QTest::newRow("inside the shell, wide") << 1400.0 << 90.0 << 0.0 << 16.0 << 0.0;
        QTest::newRow("inside the shell, narrow") << 800.0 << 30.0 << 0.0 << 16.0 << 0.0;
        QTest::newRow("outside, wide") << 1400.0 << 0.0 << 90.0 << 90.0 << 60.0;
        QTest::newRow("outside, exactly 900") << 900.0 << 0.0 << 30.0 << 30.0 << 0.0;
        QTest::newRow("outside, narrow") << 640.0 << 0.0 << 30.0 << 30.0 << 0.0;
    }

    void guttersFollowTheShell()
    {
        QFETCH(qreal, screenWidth);
        QFETCH(qreal, shellInset);
        QFETCH(qreal, gutter);
        QFETCH(qreal, sideInset);
        QFETCH(qreal, arrowInset);
        const LayoutContext context{screenWidth, shellInset};
        QCOMPARE(pcCarouselGutter(context), gutter);
        QCOMPARE(desktopScrollGutter(context), gutter);
        QCOMPARE(skeletonCarouselInset(context), gutter);
        QCOMPARE(pcContentSideInset(context), sideInset);
        // The arrow inset is the gutter less 30, never below zero: 90 gives 60 and 30 gives 0.
        QCOMPARE(pcCarouselArrowInset(pcCarouselGutter(context)), arrowInset);
    }

    void paddingRules()
    {
        const QMarginsF insets(4, 8, 120, 10);
        // Inside the shell the insets pass through untouched; even the left 4 is not raised to the
        // side inset of 16.
        QCOMPARE(pcContentPadding({1400, 90}, insets), insets);
        // Outside, each side takes the larger of its inset and 90: left 4 becomes 90, right 120
        // stays. Top and bottom are left alone.
        QCOMPARE(pcContentPadding({1400, 0}, insets), QMarginsF(90, 8, 120, 10));
        QCOMPARE(pcContentPadding({1400, 0}, QMarginsF(4, 8, 12, 10)), QMarginsF(90, 8, 90, 10));
        // The bottom has a floor of 24, so 10 is raised and the 40 below is kept.
        QCOMPARE(pcScrollViewPadding(QMarginsF(1, 2, 3, 10)), QMarginsF(1, 2, 3, 24));
        QCOMPARE(pcScrollViewPadding(QMarginsF(1, 2, 3, 40)), QMarginsF(1, 2, 3, 40));
        // The index counts from zero, so 4 is the last of 5 items.
        QCOMPARE(pcLastItemEdgeInsets(isPcLastItem(4, 5)), QMarginsF(0, 0, 0, 24));
        QCOMPARE(pcLastItemBottom(isPcLastItem(3, 5)), 0.0);
        QCOMPARE(pcCarouselArrowInset(20), 0.0);
        QCOMPARE(pcCarouselArrowInset(-5), 0.0);
        QCOMPARE(pcCarouselArrowInset(90), 60.0);
    }

    // A size on the ladder moves to the next rung, as 14 to 16 or 32 to 50. A size off it, or on
    // the top rung, grows by one, as 13.5 to 14.5 or 50 to 51.
    void sortLabelLadder_data()
    {
        QTest::addColumn<qreal>("size");
        QTest::addColumn<qreal>("next");
        QTest::newRow("9") << 9.0 << 10.0;
        QTest::newRow("14") << 14.0 << 16.0;
        // Rungs match with a small tolerance; an exact comparison would treat this size as off the
        // ladder and give 15.005.
        QTest::newRow("near 14") << 14.005 << 16.0;
        QTest::newRow("15 is off the ladder") << 15.0 << 16.0;
        QTest::newRow("32") << 32.0 << 50.0;
        QTest::newRow("50 is the top") << 50.0 << 51.0;
        QTest::newRow("13.5") << 13.5 << 14.5;
    }

    void sortLabelLadder()
    {
        QFETCH(qreal, size);
        QFETCH(qreal, next);
        QCOMPARE(musicSortLabelSize(size), next);
    }

    void zoomAndTextScale_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<OrviaDisplayMetrics>("metrics");
        QTest::addColumn<bool>("zoom");
        QTest::newRow("no metrics") << false << OrviaDisplayMetrics{} << false;
        QTest::newRow("m2 above m1") << true << OrviaDisplayMetrics{1.0, 1.02, 0, 0, 0} << true;
        QTest::newRow("m2 within slack")
            << true << OrviaDisplayMetrics{1.0, 1.005, 0, 0, 0} << false;
        // m1 and m2 are equal from here on, so only the density test can report zoom: 90 against
        // 200 passes, 99 does not. A zero m5 must give no zoom.
        QTest::newRow("dense") << true << OrviaDisplayMetrics{2.0, 2.0, 90, 0, 200} << true;
        QTest::newRow("not dense") << true << OrviaDisplayMetrics{2.0, 2.0, 99, 0, 200} << false;
        QTest::newRow("zero m5") << true << OrviaDisplayMetrics{2.0, 2.0, 90, 0, 0} << false;
    }

    void zoomAndTextScale()
    {
        QFETCH(bool, present);
        QFETCH(OrviaDisplayMetrics, metrics);
        QFETCH(bool, zoom);
        // The table holds plain metrics, so a separate flag turns a row into an empty reading.
        const auto reading = present ? std::optional(metrics) : std::nullopt;
        QCOMPARE(displayZoomOf(reading), zoom);
        QCOMPARE(textScaleFor(displayZoomOf(reading)), zoom ? 1.0 : 1.2);
    }

    void metricsChangeTest()
    {
        const OrviaDisplayMetrics a{1, 2, 3, 4, 5};
        OrviaDisplayMetrics onlyM5 = a;
        onlyM5.m5 = 9;
        OrviaDisplayMetrics m4 = a;
        m4.m4 = 9;
        // A change in m5 alone does not count as a change, while one in m4 does.
        QVERIFY(!displayMetricsDiffer(a, onlyM5));
        QVERIFY(displayMetricsDiffer(a, m4));
        QVERIFY(displayMetricsDiffer(std::nullopt, a));
        // Two missing readings still count as different, so an absent reading is never taken as
        // proof that nothing changed.
        QVERIFY(displayMetricsDiffer(std::nullopt, std::nullopt));
    }

    void lockKeepsTheFixedScaleWithoutMetrics()
    {
        FakeClock clock;
        AppMediaQueryLock lock;
        clock.settle();
        QVERIFY(!lock.metrics());
        QVERIFY(!lock.displayZoom());
        // No metrics means no zoom, and no zoom means 1.2, the same pairing zoomAndTextScale()
        // checks.
        QCOMPARE(lock.textScale(), 1.2);
    }
};

} // namespace orvia::test

using orvia::test::DisplayRulesTest;
ORVIA_TEST(DisplayRulesTest)
#include "display_rules_test.moc"
