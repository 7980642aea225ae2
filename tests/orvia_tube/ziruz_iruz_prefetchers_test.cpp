/*
 * Puts questions to the subscription, my and classic prefetchers directly, with no tab or screen
 * above them, and counts the loads those questions cause. The subscription and my prefetchers talk
 * to the fake cloud inside ChannelRig, where a load shows up as a recorded request. The classic
 * one gets its loader as a function, so HeldModules can hand it futures that the test completes by
 * hand, in whatever order a case needs. The usual path is to ask, let the load end, ask again, and
 * compare the count before and after.
 */
#include "core/completer.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_prefetchers.h"
#include "orvia_tube/orvia_tube_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace orvia_tube_rig;

namespace {
namespace ORVIA_UNIT {

// Requests recorded under this path stand for subscription loads, so their number tells a kept
// answer from a new one.
const QString SubscriptionsPath = u"/v1/member/youtube/channel"_s;

// A classic load the test answers by hand, counting the loads started.
struct HeldModules
{
    // Goes up when a load begins, not when it ends, so two questions that share a load add one.
    int started = 0;
    // Completed entries stay in the list, so the load that made started equal to n is found at
    // index n - 1, however many have ended since.
    QList<Completer<QList<ContentModule>>> pending;

    // The returned function captures this, so the HeldModules object has to outlive the prefetcher
    // it is given to.
    ZiruzIruzClassicPrefetcher::LoadModules load()
    {
        return [this] {
            ++started;
            // The completer is stored before its future goes out, so pending.last() can answer the
            // load as soon as get() has begun it.
            pending.append(Completer<QList<ContentModule>>());
            return pending.last().future();
        };
    }
};

// One module holding one item is the smallest answer that is not empty, and an answer with rows is
// what the classic prefetcher keeps.
QList<ContentModule> oneRow()
{
    return {ContentModule{.title = u"row"_s, .items = {ContentItem{.id = u"w1"_s}}}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ZiruzIruzPrefetchersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fix the order of lookup: a list under "channel" wins, then a list under "data",
    // then the "content" list inside "data".
    void theChannelsOfASubscriptionPage_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("names");
        // The 3 is skipped because it is not an object, and "data" is not consulted at all, so x
        // stays out and a, b remain.
        QTest::newRow("channel") << sq(
            "{'channel': [{'name': 'a'}, 3, {'name': 'b'}], 'data': [{'name': 'x'}]}")
                                 << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("data list") << sq("{'data': [{'name': 'x'}, 'y']}") << QStringList{u"x"_s};
        QTest::newRow("data content")
            << sq("{'data': {'content': [{'name': 'c'}]}}") << QStringList{u"c"_s};
        // An object under "channel" does not count as a list, so the lookup moves on to "data" and
        // finds d.
        QTest::newRow("channel not a list")
            << sq("{'channel': {'name': 'a'}, 'data': [{'name': 'd'}]}") << QStringList{u"d"_s};
        // Input without a usable list gives an empty result instead of an exception, and so does
        // the top-level array in the next row.
        QTest::newRow("nothing") << sq("{'data': 'none'}") << QStringList{};
        QTest::newRow("not an object") << sq("[1]") << QStringList{};
    }
    void theChannelsOfASubscriptionPage()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, names);
        QStringList found;
        for (const Json &channel : extractZiruzIruzChannels(Json::parse(answer.toStdString())))
            found.append(QString::fromStdString(channel.value("name", "")));
        QCOMPARE(found, names);
    }

    // Two questions while a load runs share it; a finished load is handed out again without a
    // request; another member starts anew; invalidate() forgets.
    void oneSubscriptionLoadPerMember()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        // Two channels do not fill a page, which is why hasMore is expected to be false further
        // down.
        r.rig.rig.cloud.subscribedChannels() = QStringList{u"UC1"_s, u"UC2"_s};
        QString member = r.rig.rig.token();
        // The key is read through a reference to the local, so assigning member later switches
        // accounts without rebuilding the prefetcher.
        ZiruzIruzSubscribePrefetcher prefetcher(*r.rig.tube, [&member] { return member; });
        QCOMPARE(prefetcher.sessionToken(), member);

        // An optional that is still empty means the question is unanswered, which is what the wait
        // below looks at.
        auto first = std::make_shared<std::optional<ZiruzIruzSubscribeChannelsPage>>();
        auto second = std::make_shared<std::optional<ZiruzIruzSubscribeChannelsPage>>();
        QCoro::Task<> a = keepAnswer(prefetcher.get(), first);
        // Asked before the event loop has run, so the first question's load is still in flight.
        QCoro::Task<> b = keepAnswer(prefetcher.get(), second);
        QVERIFY(r.until([&] { return first->has_value() && second->has_value(); }));
        QVERIFY(**first == **second);
        QCOMPARE((*first)->channels.size(), 2);
        QVERIFY(!(*first)->hasMore);
        QCOMPARE(r.rig.cloudRequests(SubscriptionsPath).size(), 1);

        // The count stays at 1 after this third question, so the answer came from the kept load.
        QCOMPARE(run(prefetcher.get())->channels.size(), 2);
        QCOMPARE(r.rig.cloudRequests(SubscriptionsPath).size(), 1);

        // Another member: a new load, made with that member's token.
        const FakeCloud::Account &other
            = r.rig.rig.cloud.addAccount(u"jun@example.invalid"_s, u"Jun"_s, u"pw-Jun-1"_s);
        member = other.token;
        // One channel instead of two, so the size also shows that the old member's page was not
        // handed out.
        r.rig.rig.cloud.subscribedChannels() = QStringList{u"UC3"_s};
        QCOMPARE(run(prefetcher.get())->channels.size(), 1);
        QCOMPARE(r.rig.cloudRequests(SubscriptionsPath).size(), 2);

        // The member is unchanged from here on, so without this call the next question would be
        // answered from the kept load and the count would stay at 2.
        prefetcher.invalidate();
        QCOMPARE(run(prefetcher.get())->channels.size(), 1);
        QCOMPARE(r.rig.cloudRequests(SubscriptionsPath).size(), 3);
    }

    // A failed load is never kept; a finished one is.
    void aFailedMyLoadIsNotKept()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        // The key is constant, so a repeated load in this test cannot be blamed on a change of
        // member.
        ZiruzIruzMyPrefetcher prefetcher(*r.rig.tube, [] { return u"m1"_s; });
        const QString favorites = u"/v1/member/track/favorite"_s;
        // The cloud fails the favourites once: the whole load fails.
        auto failing = std::make_shared<bool>(true);
        // Only the favourites are replaced; the handler reads the shared flag on each request, so
        // flipping it later changes the answer without a new route.
        r.rig.rig.cloud.server().route(
            "GET", favorites, [failing](const std::shared_ptr<TestHttpExchange> &exchange) {
                if (*failing)
                    exchange->respondJson(500, Json{{"code", "500.1"}, {"message", "down"}});
                else
                    exchange->respondJson(
                        200, Json{{"code", "200.1"}, {"tracks", Json::array()}, {"totalCount", 0}});
            });
        std::exception_ptr error;
        // With the second argument the failure arrives as an exception pointer, and the returned
        // optional is empty.
        QVERIFY(!run(prefetcher.get(), &error).has_value());
        QVERIFY(error);
        QCOMPARE(r.rig.cloudRequests(favorites).size(), 1);
        *failing = false;
        // Neither the member changed nor was invalidate() called, so the second request shows that
        // the failed load was forgotten.
        QVERIFY(run(prefetcher.get()).has_value());
        QCOMPARE(r.rig.cloudRequests(favorites).size(), 2);
        QVERIFY(run(prefetcher.get()).has_value());
        QCOMPARE(r.rig.cloudRequests(favorites).size(), 2);
        // collection() reads anew and leaves the kept load alone.
        const std::optional<ZiruzIruzMyData> collection = run(prefetcher.collection());
        QVERIFY(collection && collection->cache.isEmpty());
        QCOMPARE(r.rig.cloudRequests(favorites).size(), 3);
        // The count was 2 before collection() and 3 after it; staying at 3 here shows that get()
        // still has its own load to hand out.
        QVERIFY(run(prefetcher.get()).has_value());
        QCOMPARE(r.rig.cloudRequests(favorites).size(), 3);
    }

    void theClassicLoadKeepsOnlyRows()
    {
        // Answers are checked after settle(), which lets the tasks waiting on a completed load run
        // first.
        FakeClock clock;
        HeldModules modules;
        QString member = u"m1"_s;
        ZiruzIruzClassicPrefetcher prefetcher(
            {.memberKey = [&member] { return member; }, .load = modules.load()});
        QVERIFY(!prefetcher.snapshot());

        // Two questions, one load; the rows become the snapshot.
        auto a = std::make_shared<std::optional<QList<ContentModule>>>();
        auto b = std::make_shared<std::optional<QList<ContentModule>>>();
        QCoro::Task<> first = keepAnswer(prefetcher.get(), a);
        QCoro::Task<> second = keepAnswer(prefetcher.get(), b);
        // No settle() is needed before this check, because get() calls the loader itself before it
        // returns.
        QCOMPARE(modules.started, 1);
        modules.pending.last().complete(oneRow());
        clock.settle();
        QCOMPARE(a->value().size(), 1);
        QCOMPARE(b->value().size(), 1);
        QCOMPARE(prefetcher.snapshot().value_or(QList<ContentModule>{}).size(), 1);
        // Finished: handed out again.
        auto again = std::make_shared<std::optional<QList<ContentModule>>>();
        QCoro::Task<> third = keepAnswer(prefetcher.get(), again);
        clock.settle();
        QCOMPARE(modules.started, 1);
        QCOMPARE(again->value().size(), 1);

        // invalidate() drops the snapshot too.
        prefetcher.invalidate();
        QVERIFY(!prefetcher.snapshot());

        // An empty answer keeps neither the load nor a snapshot: the next question loads again.
        auto empty = std::make_shared<std::optional<QList<ContentModule>>>();
        QCoro::Task<> fourth = keepAnswer(prefetcher.get(), empty);
        QCOMPARE(modules.started, 2);
        modules.pending.last().complete({});
        clock.settle();
        QVERIFY(empty->has_value() && (*empty)->isEmpty());
        QVERIFY(!prefetcher.snapshot());
        QCoro::Task<> fifth = keepAnswer(prefetcher.get(), empty);
        // This third load, at index 2, is left open on purpose: the next step needs an older load
        // still running when the member changes.
        QCOMPARE(modules.started, 3);

        // Another member while that load runs: a newer load; the older one ending late does not
        // drop it, and its rows still become the snapshot.
        member = u"m2"_s;
        auto newer = std::make_shared<std::optional<QList<ContentModule>>>();
        QCoro::Task<> sixth = keepAnswer(prefetcher.get(), newer);
        QCOMPARE(modules.started, 4);
        // Index 2 belongs to m1 and index 3 to m2. The older load ends without rows, which
        // normally drops the kept load, but here the kept one is already m2's and has to survive.
        modules.pending.at(2).complete({});
        clock.settle();
        modules.pending.at(3).complete(oneRow());
        clock.settle();
        QCoro::Task<> seventh = keepAnswer(prefetcher.get(), newer);
        clock.settle();
        // Still 4: the seventh question was answered by m2's load, whose single row also filled
        // the snapshot.
        QCOMPARE(modules.started, 4);
        QVERIFY(prefetcher.snapshot());

        // A failure keeps nothing.
        prefetcher.invalidate();
        auto failed = std::make_shared<std::optional<QList<ContentModule>>>();
        QCoro::Task<> eighth = keepAnswer(prefetcher.get(), failed);
        modules.pending.last().completeError(
            std::make_exception_ptr(std::runtime_error("orvia classic: token missing")));
        clock.settle();
        // keepAnswer leaves the optional empty when its task fails, unlike the earlier empty
        // answer, where it held an empty list.
        QVERIFY(!failed->has_value());
        QVERIFY(!prefetcher.snapshot());
        QCoro::Task<> ninth = keepAnswer(prefetcher.get(), failed);
        QCOMPARE(modules.started, 6);
        // Completes the sixth load so that the ninth question is not left waiting when the locals
        // are destroyed.
        modules.pending.last().complete(oneRow());
        clock.settle();
    }

    // The account sync for another streamer invalidates all three, in order.
    void invalidateAllForgetsEveryLoad()
    {
        HeldModules modules;
        ZiruzIruzClassicPrefetcher classic(
            {.memberKey = [] { return u"m"_s; }, .load = modules.load()});
        FakeClock clock;
        auto answer = std::make_shared<std::optional<QList<ContentModule>>>();
        QCoro::Task<> first = keepAnswer(classic.get(), answer);
        modules.pending.last().complete(oneRow());
        clock.settle();
        QVERIFY(classic.snapshot());
        // The other two prefetchers are left out, so invalidateAll() also has to cope with members
        // that were not given.
        const ZiruzIruzPrefetchers all{.classic = &classic};
        all.invalidateAll();
        QVERIFY(!classic.snapshot());
        QCoro::Task<> second = keepAnswer(classic.get(), answer);
        // A second load for the same member means that the finished one was dropped along with the
        // snapshot.
        QCOMPARE(modules.started, 2);
        modules.pending.last().complete(oneRow());
        clock.settle();
    }
};

ORVIA_TEST(ZiruzIruzPrefetchersTest)

} // namespace orvia::test

#include "ziruz_iruz_prefetchers_test.moc"
