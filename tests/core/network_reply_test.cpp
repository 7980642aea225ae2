#include "core/network_reply.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A reply that finishes when told, as often as told: Qt's own emits "finished" a second time
// for a reply whose connection broke just before it was aborted.
class ScriptedReply final : public QNetworkReply
{
public:
    ScriptedReply() { open(QIODevice::ReadOnly); }

    void finish(int times)
    {
        setFinished(true);
        for (int i = 0; i < times; ++i)
            Q_EMIT finished();
    }

    void abort() override { }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

// Waits for `first`, then for `second`, counting each time it goes on.
QCoro::Task<> awaitBoth(QNetworkReply *first, QNetworkReply *second, int &resumed)
{
    co_await replyFinished(first);
    ++resumed;
    co_await replyFinished(second);
    ++resumed;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class NetworkReplyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A second "finished" of the first reply must not resume the caller while it waits for
    // the second one.
    void aReplyResumesItsCallerOnce()
    {
        ScriptedReply first;
        ScriptedReply second;
        int resumed = 0;
        QCoro::Task<> waiting = awaitBoth(&first, &second, resumed);
        QCOMPARE(resumed, 0);

        first.finish(2);
        QCOMPARE(resumed, 1);
        QVERIFY(!waiting.isReady());

        second.finish(1);
        QCOMPARE(resumed, 2);
        QVERIFY(waiting.isReady());
    }

    void aFinishedReplyDoesNotSuspend()
    {
        ScriptedReply first;
        ScriptedReply second;
        first.finish(0);
        second.finish(0);
        int resumed = 0;
        QCoro::Task<> waiting = awaitBoth(&first, &second, resumed);
        QCOMPARE(resumed, 2);
        QVERIFY(waiting.isReady());
    }
};

} // namespace orvia::test

using orvia::test::NetworkReplyTest;
ORVIA_TEST(NetworkReplyTest)
#include "network_reply_test.moc"
