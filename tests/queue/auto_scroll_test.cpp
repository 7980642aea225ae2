#include "fake_clock.h"
#include "orvia_one/features/queue/bloc/queue_auto_scroll_controller.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

namespace orvia::test {

namespace auto_scroll_detail {

// A list of `rows` rows of 90 px in a `viewport` px high view; not ready until `laidOut`.
struct FakeSurface : QueueScrollSurface
{
    int rows = 300;
    double viewport = 900;
    double at = 0;
    bool laidOut = true;
    bool held = false;
    QList<double> jumps;
    std::optional<double> animatedTo;
    std::function<void()> animationDone;
    QueueAutoScrollController *controller = nullptr;

    bool isReady() const override { return laidOut; }
    double offset() const override { return at; }
    double viewportHeight() const override { return viewport; }
    double maxExtent() const override { return std::max(0.0, rows * 90.0 - viewport); }
    bool isHeld() const override { return held; }
    void jumpTo(double offset) override
    {
        jumps.append(offset);
        scrollTo(offset);
    }
    void animateTo(double offset, int, std::function<void()> done) override
    {
        animatedTo = offset;
        animationDone = std::move(done);
    }
    // The user (or an animation) moves the list.
    void scrollTo(double offset)
    {
        at = offset;
        controller->onScroll();
    }
};

struct Rig
{
    explicit Rig(int waitTries = 5)
    {
        controller = std::make_unique<QueueAutoScrollController>(
            QueueAutoScrollController::Inputs{.clock = clock,
                .afterFrame = [this](std::function<void()> run) { pending.append(std::move(run)); },
                .canShowMoveButton = [this] { return canShow; },
                .onMoveButtonVisibilityChanged = [this](bool shown) { visibility.append(shown); },
                .waitTries = waitTries});
        surface.controller = controller.get();
        controller->setSurface(&surface);
    }

    // Draws `count` frames, running what waited for each.
    void frames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            const QList<std::function<void()>> due = std::exchange(pending, {});
            for (const auto &run : due)
                run();
        }
    }

    FakeClock clock;
    FakeSurface surface;
    QList<std::function<void()>> pending;
    QList<bool> visibility;
    bool canShow = true;
    std::unique_ptr<QueueAutoScrollController> controller;
};

} // namespace auto_scroll_detail

using namespace auto_scroll_detail;

class QueueAutoScrollTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void targetClampsToTheList_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("target");

        QTest::newRow("top") << 0 << 0.0;
        QTest::newRow("middle") << 100 << 90.0 * 100 - 0.55 * 900;
        QTest::newRow("end") << 299 << 300 * 90.0 - 900;
        QTest::newRow("none") << -1 << 0.0;
    }
    void targetClampsToTheList()
    {
        QFETCH(int, row);
        Rig rig;
        rig.surface.at = 5000;
        rig.controller->jumpToCurrentRobust([row] { return row; });
        rig.frames(2);
        QTEST(rig.surface.jumps.last(), "target");
        QCOMPARE(
            rig.surface.jumps.size(), 2); // once after the next frame, once after the one after
    }

    // The opening jump's frames may come while the user already holds the list (pulling it
    // down to refresh, say): the list stays where it is held, and the jump counts as made.
    void aHeldListStaysUnderTheFinger_data()
    {
        QTest::addColumn<int>("framesBeforeTheHold");
        QTest::addColumn<QList<double>>("jumps");

        QTest::newRow("held before the first jump") << 0 << QList<double>{};
        QTest::newRow("held between the two jumps") << 1 << QList<double>{90.0 * 100 - 0.55 * 900};
    }
    void aHeldListStaysUnderTheFinger()
    {
        QFETCH(int, framesBeforeTheHold);
        Rig rig;
        int made = 0;
        rig.controller->jumpToCurrentRobust([] { return 100; }, [&made] { ++made; });
        rig.frames(framesBeforeTheHold);
        rig.surface.held = true;
        const double heldAt = rig.surface.at;
        rig.frames(2);
        QTEST(rig.surface.jumps, "jumps");
        QCOMPARE(rig.surface.at, heldAt);
        QCOMPARE(made, 2);
    }

    void visibilityCountsOnePixelAsHidden_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("visible");

        QTest::newRow("two pixels left at the top") << 180.0 + 88 << true;
        QTest::newRow("one pixel left at the top") << 180.0 + 89 << false;
        QTest::newRow("two pixels left at the bottom") << 180.0 + 2 - 900 << true;
        QTest::newRow("one pixel left at the bottom") << 180.0 + 1 - 900 << false;
        QTest::newRow("in view") << 0.0 << true;
    }
    void visibilityCountsOnePixelAsHidden()
    {
        QFETCH(double, offset);
        QTEST(QueueAutoScrollController::isIndexVisible(2, offset, 900), "visible");
        QVERIFY(!QueueAutoScrollController::isIndexVisible(2, offset, 0));
    }

    void jumpWaitsForTheLayout_data()
    {
        QTest::addColumn<int>("waitTries");
        QTest::addColumn<int>("readyAfter");
        QTest::addColumn<bool>("jumped");

        QTest::newRow("queue tab, ready in time") << 5 << 5 << true;
        QTest::newRow("queue tab, too late") << 5 << 7 << false;
        QTest::newRow("video tab, ready at 20") << 20 << 20 << true;
    }
    void jumpWaitsForTheLayout()
    {
        QFETCH(int, waitTries);
        QFETCH(int, readyAfter);
        Rig rig(waitTries);
        rig.surface.laidOut = false;
        rig.controller->jumpToCurrentRobust([] { return 100; });
        rig.frames(readyAfter);
        rig.surface.laidOut = true;
        rig.frames(30);
        QTEST(!rig.surface.jumps.isEmpty(), "jumped");
    }

    void animationLeadsInFromFarAway()
    {
        Rig rig;
        rig.controller->animateToCurrentFromLead([] { return 200; });
        QCOMPARE(rig.surface.jumps, QList<double>({90.0 * 190}));
        QCOMPARE(*rig.surface.animatedTo, 90.0 * 200 - 0.55 * 900);
    }

    void animationOfNoRowDoesNothing()
    {
        Rig rig;
        rig.controller->animateToCurrentFromLead([] { return -1; });
        QVERIFY(rig.surface.jumps.isEmpty());
        QVERIFY(!rig.surface.animatedTo);
    }

    void buttonShowsOutOfViewAndHidesAfterIdle()
    {
        Rig rig;
        rig.controller->jumpToCurrentRobust([] { return 50; });
        rig.frames(2);
        QVERIFY(!rig.controller->isMoveButtonShown());
        rig.surface.scrollTo(0);
        QVERIFY(rig.controller->isMoveButtonShown());
        rig.clock.advance(1500);
        rig.surface.scrollTo(10); // still out of view: the 2 s start again
        rig.clock.advance(1500);
        QVERIFY(rig.controller->isMoveButtonShown());
        rig.clock.advance(600);
        QVERIFY(!rig.controller->isMoveButtonShown());
        rig.surface.scrollTo(0);
        QVERIFY(rig.controller->isMoveButtonShown());
        rig.surface.scrollTo(90 * 50 - 300); // back in view: hidden at once
        QVERIFY(!rig.controller->isMoveButtonShown());
        QCOMPARE(rig.visibility, QList<bool>({true, false, true, false}));
    }

    void buttonStaysHidden_data()
    {
        QTest::addColumn<bool>("suppressed");
        QTest::addColumn<bool>("canShow");

        QTest::newRow("edit mode") << false << false;
        QTest::newRow("just played") << true << true;
    }
    void buttonStaysHidden()
    {
        QFETCH(bool, suppressed);
        Rig rig;
        QFETCH(bool, canShow);
        rig.canShow = canShow;
        rig.controller->setCurrentRow(50);
        if (suppressed)
            rig.controller->suppressMoveButton();
        rig.clock.advance(1700);
        rig.surface.scrollTo(0);
        QVERIFY(!rig.controller->isMoveButtonShown());
        if (suppressed) {
            rig.clock.advance(200);
            rig.surface.scrollTo(1);
            QVERIFY(rig.controller->isMoveButtonShown());
        }
    }

    void restoreGoesBackAndMayReveal()
    {
        Rig rig;
        rig.controller->setCurrentRow(100);
        rig.surface.laidOut = false;
        rig.controller->restoreOffset(450, true);
        rig.frames(3);
        rig.surface.laidOut = true;
        rig.frames(1);
        QCOMPARE(rig.surface.jumps, QList<double>({450}));
        QVERIFY(rig.controller->isMoveButtonShown());
    }

    void disposedDoesNothing()
    {
        Rig rig;
        rig.controller->jumpToCurrentRobust([] { return 100; });
        rig.controller->setCurrentRow(100);
        rig.surface.scrollTo(0);
        rig.controller->dispose();
        rig.frames(3);
        rig.clock.advance(3000);
        QVERIFY(rig.surface.jumps.isEmpty());
        QCOMPARE(rig.visibility, QList<bool>({true}));
    }
};

ORVIA_TEST(QueueAutoScrollTest)

} // namespace orvia::test

#include "auto_scroll_test.moc"
