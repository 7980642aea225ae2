/*
 * Replays short series of volume values, each with its own time in milliseconds, through one
 * throttle and compares the answers with the expected ones. The lists of a row run in parallel:
 * entry i of each belongs to step i, and the loop runs over the times.
 */
#include "orvia_one/shared/player/volume_drag_throttle.h"
#include "test_registry.h"

#include <QList>
#include <QTest>

#include <chrono>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Ms = std::chrono::milliseconds;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Which values of a volume drag and its release are sent: the mini player's volume pop-up
// sends through it.
class VolumeDragThrottleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theDragThrottle_data()
    {
        QTest::addColumn<std::optional<int>>("commitInterval");
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QList<bool>>("commits");
        QTest::addColumn<QList<bool>>("passed");

        // 41 comes 50 ms after the sent 40 and is dropped; 42 comes exactly 100 ms after it and
        // passes. At 250 the time would allow it, but 42 is a repeat.
        QTest::newRow("drags at most every 100 ms, new values only")
            << std::optional<int>() << QList<int>{0, 50, 100, 250, 400}
            << QList<int>{40, 41, 42, 42, 43} << QList<bool>{false, false, false, false, false}
            << QList<bool>{true, false, true, false, true};
        // The commit repeats 40 only 10 ms after the drag and still passes.
        QTest::newRow("without a commit interval every commit passes")
            << std::optional<int>() << QList<int>{0, 10} << QList<int>{40, 40}
            << QList<bool>{false, true} << QList<bool>{true, true};
        // 1400 is 900 ms after the nearest earlier commit, so 30 passes again.
        QTest::newRow("the same commit within 800 ms is dropped")
            << std::optional<int>(800) << QList<int>{0, 500, 1400} << QList<int>{30, 30, 30}
            << QList<bool>{true, true, true} << QList<bool>{true, false, true};
    }

    void theDragThrottle()
    {
        QFETCH(std::optional<int>, commitInterval);
        QFETCH(QList<int>, times);
        QFETCH(QList<int>, values);
        QFETCH(QList<bool>, commits);
        QFETCH(QList<bool>, passed);
        // One throttle serves the whole row, since its answers depend on the earlier steps.
        VolumeDragThrottle throttle(
            Ms(100), commitInterval ? std::optional<Ms>(Ms(*commitInterval)) : std::nullopt);
        for (qsizetype i = 0; i < times.size(); ++i) {
            const bool pass = commits.at(i) ? throttle.passCommit(values.at(i), Ms(times.at(i)))
                                            : throttle.passDrag(values.at(i), Ms(times.at(i)));
            QVERIFY2(pass == passed.at(i), qPrintable(u"step %1"_s.arg(i)));
        }
    }
};

} // namespace orvia::test

using orvia::test::VolumeDragThrottleTest;
ORVIA_TEST(VolumeDragThrottleTest)
#include "volume_drag_throttle_test.moc"
