#include "orvia_one/shared/folder/folder_history_scroll.h"
#include "test_registry.h"

#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A list whose frames come when the test says: each frame may first change the content.
class SteppedPosition final : public FolderScrollPosition
{
public:
    [[nodiscard]] bool attached() const override { return isAttached; }
    [[nodiscard]] double offset() const override { return at; }
    [[nodiscard]] double maxExtent() const override { return extent; }
    void jumpTo(double offset) override
    {
        at = offset;
        ++jumps;
    }
    void onNextFrame(std::function<void()> tick) override { waiting.push_back(std::move(tick)); }

    // Runs the frame's ticks; returns how many there were.
    int frame()
    {
        std::vector<std::function<void()>> due = std::exchange(waiting, {});
        for (auto &tick : due)
            tick();
        return int(due.size());
    }

    bool isAttached = true;
    double at = 0;
    double extent = 0;
    int jumps = 0;
    std::vector<std::function<void()>> waiting;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The per-level offsets of the folder browsers and the jump that waits for the rows.
class FolderHistoryScrollTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theStackGivesBackTheLevelAndDropsDeeperOnes()
    {
        SteppedPosition list;
        list.extent = 2000;
        FolderHistoryScroll history(list);
        QCOMPARE(history.takeBack(0), std::nullopt);

        list.at = 350;
        history.remember();
        list.at = 120;
        history.remember();
        QCOMPARE(history.takeBack(1), std::optional<double>(120));
        QCOMPARE(history.offsets(), QList<double>{350});
        QCOMPARE(history.takeBack(1), std::nullopt);
        QCOMPARE(history.offsets(), QList<double>{350});
        QCOMPARE(history.takeBack(0), std::optional<double>(350));
        QVERIFY(history.offsets().isEmpty());

        // A breadcrumb jump back two levels drops both deeper offsets.
        for (double at : {10.0, 20.0, 30.0}) {
            list.at = at;
            history.remember();
        }
        QCOMPARE(history.takeBack(0), std::optional<double>(10));
        QVERIFY(history.offsets().isEmpty());

        list.isAttached = false;
        list.at = 500;
        history.remember();
        QCOMPARE(history.offsets(), QList<double>{0});
    }

    void aJumpWaitsForTheRows_data()
    {
        QTest::addColumn<double>("startAt");
        QTest::addColumn<double>("extent");
        QTest::addColumn<bool>("attached");
        QTest::addColumn<double>("target");
        // The extent the content reaches at that frame (0: never).
        QTest::addColumn<int>("growsAtFrame");
        QTest::addColumn<double>("grownExtent");
        QTest::addColumn<double>("endsAt");
        QTest::addColumn<int>("framesAsked");

        QTest::newRow("reachable at once")
            << 0.0 << 2000.0 << true << 900.0 << 0 << 0.0 << 900.0 << 1;
        QTest::newRow("grows within the tries")
            << 0.0 << 600.0 << true << 900.0 << 10 << 1200.0 << 900.0 << 10;
        QTest::newRow("never grows") << 0.0 << 600.0 << true << 900.0 << 0 << 0.0 << 600.0 << 25;
        QTest::newRow("grows too late")
            << 0.0 << 600.0 << true << 900.0 << 30 << 1200.0 << 600.0 << 25;
        QTest::newRow("half a pixel off the top")
            << 0.5 << 600.0 << true << 0.0 << 0 << 0.0 << 0.5 << 1;
        QTest::newRow("attaches later")
            << 0.0 << 600.0 << false << 300.0 << 5 << 600.0 << 300.0 << 5;
    }
    void aJumpWaitsForTheRows()
    {
        QFETCH(double, startAt);
        QFETCH(double, extent);
        QFETCH(bool, attached);
        QFETCH(double, target);
        QFETCH(int, growsAtFrame);
        QFETCH(double, grownExtent);
        QFETCH(double, endsAt);
        QFETCH(int, framesAsked);

        SteppedPosition list;
        list.at = startAt;
        list.extent = extent;
        list.isAttached = attached;
        FolderHistoryScroll history(list);
        history.jump([] { return true; }, target);

        int frames = 0;
        for (int frame = 1; frame <= 40; ++frame) {
            if (frame == growsAtFrame) {
                list.extent = grownExtent;
                list.isAttached = true;
            }
            frames += list.frame();
            if (frame == 1 && !attached)
                QCOMPARE(list.at, startAt);
            if (frame == 1 && attached && extent < target)
                QCOMPARE(list.at, extent); // as far as the rows reach, at once
        }
        QCOMPARE(list.at, endsAt);
        QCOMPARE(frames, framesAsked);
        QVERIFY(list.waiting.empty());
    }

    void onlyTheNewestJumpActs()
    {
        SteppedPosition list;
        list.at = 400;
        list.extent = 300;
        FolderHistoryScroll history(list);
        history.jump([] { return true; }, 0); // a folder opened
        history.jump([] { return true; }, 700); // and its parent's offset given back
        for (int frame = 0; frame < 3; ++frame)
            list.frame();
        QCOMPARE(list.at, 300.0);
        list.extent = 1000;
        list.frame();
        QCOMPARE(list.at, 700.0);
        QCOMPARE(list.jumps, 2);
    }

    void aViewThatIsGoneIsNotMoved()
    {
        SteppedPosition list;
        list.extent = 300;
        bool mounted = true;
        FolderHistoryScroll history(list);
        history.jump([&] { return mounted; }, 900);
        list.frame();
        QCOMPARE(list.at, 300.0);
        list.extent = 1200;
        mounted = false;
        list.frame();
        QCOMPARE(list.at, 300.0);
        QVERIFY(list.waiting.empty());

        // Nor is a list whose history scroll went away with a jump scheduled.
        {
            FolderHistoryScroll gone(list);
            gone.jump([] { return true; }, 100);
        }
        list.frame();
        QCOMPARE(list.at, 300.0);
    }
};

} // namespace orvia::test

using orvia::test::FolderHistoryScrollTest;
ORVIA_TEST(FolderHistoryScrollTest)
#include "folder_history_scroll_test.moc"
