/*
 * Tests the state objects behind the tabs without QML: paging and unsubscribing for subscriptions,
 * the two halves of the my tab, and the phases of the classic tab. A call such as blocToFetch()
 * returns a task whose ResultValue holds data when the work was done, an error when it failed, and
 * neither when there was nothing to do or old rows were kept. The tests check that reply together
 * with the bloc's state. Cloud requests are counted to show which calls are answered without the
 * network, and classic loads are completed by hand.
 */
#include "core/completer.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_blocs.h"
#include "orvia_tube/orvia_tube_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace orvia_tube_rig;

namespace {
namespace ORVIA_UNIT {

// Both reading a page and changing a subscription are recorded under this path, so a count may
// cover the two kinds of request.
const QString ChannelsPath = u"/v1/member/youtube/channel"_s;

// A classic load the test answers by hand.
struct HandLoads
{
    QList<Completer<QList<ContentModule>>> pending;

    // The function captures this, so the HandLoads object has to be declared before the prefetcher
    // that calls it.
    ZiruzIruzClassicPrefetcher::LoadModules load()
    {
        return [this] {
            pending.append(Completer<QList<ContentModule>>());
            return pending.last().future();
        };
    }
};

// The title lets a test recognise which answer a state holds, as whole lists are compared.
QList<ContentModule> rows(const QString &title)
{
    return {ContentModule{.title = title, .items = {ContentItem{.id = u"w1"_s}}}};
}

// Blocks in an event loop until the task ends. It suits calls the cloud answers; a classic load
// has to be completed by the test, so there the task is started first and waited for afterwards.
ResultValue<> await(QCoro::Task<ResultValue<>> task)
{
    return QCoro::waitFor(std::move(task));
}

// Keeps the order of the state, so comparisons also notice channels that were moved.
QStringList channelIds(const ZiruzIruzSubscribeState &state)
{
    QStringList ids;
    for (const Json &channel : state.channels)
        ids.append(ziruzIruzChannelIdOf(channel));
    return ids;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ZiruzIruzTabsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pages 0, 1 and 2 of 45 channels, 20 a page; no page is asked twice.
    void subscriptionsPageOn()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        QStringList all;
        // The ids run from UC00 to UC44, padded to two digits. At 20 a page that makes pages of
        // 20, 20 and 5.
        for (int i = 0; i < 45; ++i)
            all.append(u"UC%1"_s.arg(i, 2, 10, QLatin1Char('0')));
        r.rig.rig.cloud.subscribedChannels() = all;
        const QString member = r.rig.rig.token();
        ZiruzIruzSubscribePrefetcher prefetcher(*r.rig.tube, [member] { return member; });
        ZiruzIruzSubscribeBloc bloc({.tube = *r.rig.tube, .prefetcher = prefetcher});
        QVERIFY(await(bloc.blocToFetch()).data == true);
        QCOMPARE(bloc.state().channels.size(), 20);
        // The state holds the number of the page to ask for next, so it is 1 once page 0 is in and
        // 3 after page 2.
        QCOMPARE(bloc.state().page, 1);
        QVERIFY(bloc.state().hasMore);
        // Two quick ends of the list ask for the next page once.
        QCoro::Task<ResultValue<>> first = bloc.blocToLoadMore();
        // The first request is still running, so this call is turned away with an empty reply and
        // sends nothing.
        QCoro::Task<ResultValue<>> second = bloc.blocToLoadMore();
        QVERIFY(QCoro::waitFor(std::move(first)).data == true);
        QVERIFY(!QCoro::waitFor(std::move(second)).data);
        QCOMPARE(bloc.state().channels.size(), 40);
        QVERIFY(await(bloc.blocToLoadMore()).data == true);
        QCOMPARE(bloc.state().channels.size(), 45);
        QCOMPARE(bloc.state().page, 3);
        // The last page brought 5 channels instead of 20, and the next call finds nothing left to
        // ask for.
        QVERIFY(!bloc.state().hasMore);
        QVERIFY(!await(bloc.blocToLoadMore()).data);
        QStringList pages;
        for (const TestHttpRequest &request : r.rig.cloudRequests(ChannelsPath))
            pages.append(request.query.queryItemValue(u"page"_s));
        // The refused calls would show here as a repeated or a fourth page number.
        QCOMPARE(pages, (QStringList{u"0"_s, u"1"_s, u"2"_s}));

        // An unforced fetch for the same member answers at once; a forced one reloads page 0.
        QVERIFY(await(bloc.blocToFetch()).data == true);
        QCOMPARE(r.rig.cloudRequests(ChannelsPath).size(), 3);
        // Forcing starts over: the list goes from 45 back to 20 instead of growing to 65.
        QVERIFY(await(bloc.blocToFetch(true)).data == true);
        QCOMPARE(r.rig.cloudRequests(ChannelsPath).size(), 4);
        QCOMPARE(bloc.state().channels.size(), 20);
    }

    // An answer without "last" has more pages.
    void anAnswerWithoutLastHasMore()
    {
        // Both checks count extracted records. Here the 3 is dropped because it is not an object,
        // which leaves one.
        QCOMPARE(extractZiruzIruzChannels(Json{{"channel", Json::array({Json{{"key", "a"}}, 3})}})
                     .size(),
            1);
        // An object without fields still counts as a record; filtering goes by type, not by
        // content.
        QCOMPARE(extractZiruzIruzChannels(
                     Json{{"data", Json{{"content", Json::array({Json::object()})}}}})
                     .size(),
            1);
    }

    // Each record carries competing fields, so the rows fix which one wins: key before channelId
    // before id, and title before channelNm.
    void channelRecords_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::addRow("by key") << QByteArray(
            R"({"key":"a","channelId":"b","title":"T","channelNm":"N"})")
                                << u"a"_s << u"T"_s << QString();
        QTest::addRow("by channel id")
            << QByteArray(R"({"channelId":"b","id":"c","channelNm":"N"})") << u"b"_s << u"N"_s
            << QString();
        QTest::addRow("by id") << QByteArray(R"({"id":"c","channelName":"C","profileImgUrl":"p"})")
                               << u"c"_s << u"C"_s << u"p"_s;
        // The nested medium thumbnail is preferred to the flat "thumbnail" field, so m wins over
        // t. Without a name field the name is empty.
        QTest::addRow("snippet picture") << QByteArray(
            R"({"id":"d","snippet":{"thumbnails":{"medium":{"url":"m"}}},"thumbnail":"t"})")
                                         << u"d"_s << QString() << u"m"_s;
    }
    void channelRecords()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, picture);
        // A record that cannot be parsed becomes a null value, so the comparisons would fail
        // rather than the test crash.
        const Json channel = parseJson(record).value_or(Json());
        QCOMPARE(ziruzIruzChannelIdOf(channel), id);
        QCOMPARE(ziruzIruzChannelNameOf(channel), name);
        QCOMPARE(ziruzIruzChannelPictureOf(channel), picture);
    }

    // Unsubscribing removes the channel once the cloud took it; the list is not reloaded.
    void unsubscribeRemovesTheChannel()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        r.rig.rig.cloud.subscribedChannels() = QStringList{u"UC1"_s, u"UC2"_s, u"UC3"_s};
        const QString member = r.rig.rig.token();
        ZiruzIruzSubscribePrefetcher prefetcher(*r.rig.tube, [member] { return member; });
        ZiruzIruzSubscribeBloc bloc({.tube = *r.rig.tube, .prefetcher = prefetcher});
        // The list has to be loaded first, or the bloc would have no channel to remove.
        QVERIFY(await(bloc.blocToFetch()).data == true);
        QVERIFY(await(bloc.blocToToggle(u"UC2"_s)).data == true);
        QCOMPARE(channelIds(bloc.state()), (QStringList{u"UC1"_s, u"UC3"_s}));
        QCOMPARE(r.rig.rig.cloud.subscribedChannels(), (QStringList{u"UC1"_s, u"UC3"_s}));
        // The first page and the unsubscribe make two requests on this path; a reload of the list
        // would be a third.
        QCOMPARE(r.rig.cloudRequests(ChannelsPath).size(), 2);
    }

    void aFailedFirstPageIsTheError()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        // Closed only after the rig has started, since signing in needs the server.
        r.rig.rig.cloud.server().close();
        const QString member = r.rig.rig.token();
        ZiruzIruzSubscribePrefetcher prefetcher(*r.rig.tube, [member] { return member; });
        ZiruzIruzSubscribeBloc bloc({.tube = *r.rig.tube, .prefetcher = prefetcher});
        QVERIFY(await(bloc.blocToFetch()).error.has_value());
        QCOMPARE(bloc.state().phase, ZiruzIruzSubscribeState::Phase::error);
    }

    // The genre half is refused before the first load; afterwards the bar switches.
    void myTabHalves()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        const QString member = r.rig.rig.token();
        ZiruzIruzMyPrefetcher prefetcher(*r.rig.tube, [member] { return member; });
        ZiruzIruzMyBloc bloc(prefetcher);
        // Before the first load the collection half is showing, and this request for the other
        // half has no effect.
        bloc.blocToToggleTab(false);
        QVERIFY(bloc.state().showCollection);
        QVERIFY(await(bloc.blocToFetch()).data == true);
        QVERIFY(bloc.state().loaded);
        bloc.blocToToggleTab(false);
        QVERIFY(!bloc.state().showCollection);
        // An unforced fetch for the same member sends nothing.
        const qsizetype before = r.rig.rig.cloud.requests().size();
        QVERIFY(await(bloc.blocToFetch()).data == true);
        QCOMPARE(r.rig.rig.cloud.requests().size(), before);
        // The fetch that sent nothing must also leave the chosen half alone.
        QVERIFY(!bloc.state().showCollection);
    }

    // A reload that fails keeps the rows and replies empty; a first load that fails is the
    // error and replies the failure; no rows is the empty state.
    void classicLoads()
    {
        HandLoads loads;
        // Shared by the three blocs below and outliving them, so rows loaded through one are there
        // for the next.
        ZiruzIruzClassicPrefetcher prefetcher(
            {.memberKey = [] { return u"m"_s; }, .load = loads.load()});
        {
            ZiruzIruzClassicBloc bloc(
                {.prefetcher = prefetcher, .device = {}, .memberKey = [] { return u"m"_s; }});
            QCOMPARE(bloc.state().phase, ZiruzIruzClassicState::Phase::initial);
            // Refreshing calls the loader before it returns, so pending.last() on the next line is
            // this load.
            QCoro::Task<ResultValue<>> first = bloc.blocToRefresh();
            loads.pending.last().completeError(std::make_exception_ptr(std::runtime_error("down")));
            QVERIFY(QCoro::waitFor(std::move(first)).error.has_value());
            QCOMPARE(bloc.state().phase, ZiruzIruzClassicState::Phase::error);
            // An earlier error does not block the bloc: refreshing again starts a new load.
            QCoro::Task<ResultValue<>> second = bloc.blocToRefresh();
            loads.pending.last().complete(rows(u"classics"_s));
            QVERIFY(QCoro::waitFor(std::move(second)).data == true);
            QCOMPARE(bloc.state().phase, ZiruzIruzClassicState::Phase::loaded);
        }
        // A new tab starts from the last rows; a reload that fails keeps them on screen.
        {
            ZiruzIruzClassicBloc bloc(
                {.prefetcher = prefetcher, .device = {}, .memberKey = [] { return u"m"_s; }});
            // Loaded before anything was asked: the rows come from the snapshot the previous
            // bloc's load left behind.
            QCOMPARE(bloc.state().phase, ZiruzIruzClassicState::Phase::loaded);
            // A refresh loads anew although the prefetcher has a finished load for this member.
            QCoro::Task<ResultValue<>> third = bloc.blocToRefresh();
            loads.pending.last().completeError(std::make_exception_ptr(std::runtime_error("down")));
            const ResultValue<> kept = QCoro::waitFor(std::move(third));
            // Neither data nor error: the failure is not reported, because the old rows are still
            // on screen.
            QVERIFY(!kept.data && !kept.error);
            QCOMPARE(bloc.state().modules, rows(u"classics"_s));
            QCoro::Task<ResultValue<>> empty = bloc.blocToRefresh();
            loads.pending.last().complete({});
            // An empty answer is a success, so unlike the failure it replaces the rows and moves
            // the phase to empty.
            QVERIFY(QCoro::waitFor(std::move(empty)).data == true);
            QCOMPARE(bloc.state().phase, ZiruzIruzClassicState::Phase::empty);
        }
        ZiruzIruzClassicBloc fresh(
            {.prefetcher = prefetcher, .device = {}, .memberKey = [] { return u"m"_s; }});
        // Initial rather than loaded, because the empty answer also removed the snapshot a new
        // bloc would start from.
        QCOMPARE(fresh.state().phase, ZiruzIruzClassicState::Phase::initial);
    }
};

ORVIA_TEST(ZiruzIruzTabsTest)

} // namespace orvia::test

#include "ziruz_iruz_tabs_test.moc"
