#include "core/on_worker.h"
#include "test_registry.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// What a work captures; letting go of it takes a while (a large tree freed), and it says when
// it is gone.
struct SlowToFree
{
    explicit SlowToFree(std::shared_ptr<std::atomic<bool>> gone) : gone(std::move(gone)) { }
    Q_DISABLE_COPY_MOVE(SlowToFree)
    std::shared_ptr<std::atomic<bool>> gone;
    ~SlowToFree()
    {
        QThread::msleep(50);
        gone->store(true);
    }
};

// Awaits a work that holds a SlowToFree: whether the capture was gone when the coroutine
// resumed, and whether the work's failure reached it.
QCoro::Task<std::pair<bool, bool>> awaitWork(bool fails)
{
    auto gone = std::make_shared<std::atomic<bool>>(false);
    auto held = std::make_shared<SlowToFree>(gone);
    bool failed = false;
    try {
        QCoro::Task<int> working = onWorker([held = std::exchange(held, {}), fails] {
            if (fails)
                throw std::runtime_error("unreadable answer");
            return 1;
        });
        co_await std::move(working);
    } catch (const std::runtime_error &) {
        failed = true;
    }
    co_return std::pair{gone->load(), failed};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class OnWorkerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The awaiting coroutine may free or reuse what the work shared: the work's captures are let
    // go of on the worker before its result or its failure is handed back.
    void theWorksCapturesGoBeforeItsResult_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addRow("a result") << false;
        QTest::addRow("a failure") << true;
    }
    void theWorksCapturesGoBeforeItsResult()
    {
        QFETCH(bool, fails);
        const auto [gone, failed] = QCoro::waitFor(awaitWork(fails));
        QVERIFY(gone);
        QCOMPARE(failed, fails);
    }
};

} // namespace orvia::test

using orvia::test::OnWorkerTest;
ORVIA_TEST(OnWorkerTest)
#include "on_worker_test.moc"
