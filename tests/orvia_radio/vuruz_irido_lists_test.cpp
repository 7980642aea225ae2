/*
 * Drives the list blocs directly, without any screen, and compares their state with the requests
 * the fake radio cloud received. Cases seed the cloud, build a bloc over the shared Rig, then
 * either await its calls or add an event and wait for the state to change. Where the order of
 * answers matters, the cloud holds requests back until the case releases them. The sort order
 * lives in a ListViewStore over the rig's preferences, which is how one list's choice reaches the
 * next.
 */
#include "models/list_view_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_all_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_country_detail_bloc.h"
#include "orvia_one/shared/radio/vuruz_irido_category_bloc.h"
#include "test_registry.h"
#include "vuruz_irido_rig.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using vuruz_irido_rig::Rig;

namespace {
namespace ORVIA_UNIT {

// `count` channels with ids 1 … count, titled "Ch 1" …
void seedChannels(Rig &r, int count)
{
    Json &all = r.cloud.radioChannels();
    all = Json::array();
    for (int i = 1; i <= count; ++i) {
        // No channel starts as a favourite, so a mark seen later comes from the case itself.
        all.push_back(Json{{"id", i}, {"title", "Ch " + std::to_string(i)},
            {"url", "https://stream.invalid/" + std::to_string(i)}, {"favorite", false}});
    }
}

// `count` categories of `kind` below `parent`; ids repeat after `distinct`.
void seedCategories(
    Rig &r, const std::string &kind, int count, int distinct, const std::string &parent = {})
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        // With `count` 60 and `distinct` 30, rows 0 to 29 get ids 100 to 129 and row 30 starts
        // again at 100. `distinct` must not be 0, as it is the divisor.
        const std::string id = std::to_string(100 + i % distinct);
        list.push_back(Json{{"id", id}, {"name", "Cat " + id}, {"parentId", parent}});
    }
    // Replaces the whole list of this kind, while other kinds keep theirs.
    r.cloud.radioCategories()[kind] = std::move(list);
}

// Builds list blocs over one rig with one sort store between them, so an order stored through one
// bloc is found by those built later. It must outlive its blocs, which keep a pointer to `store`
// and a callback that captures `this`.
struct Lists
{
    explicit Lists(Rig &rig) : r(rig), store(*rig.preferences) { }

    // A list is chosen by `filter` or by the section `key`. No filter and an empty filter are
    // different things: an empty VuruzIridoFilter still makes a list that takes up the stored
    // order.
    std::unique_ptr<VuruzIridoAllBloc> all(
        std::optional<VuruzIridoFilter> filter, std::optional<QString> key = std::nullopt)
    {
        return std::make_unique<VuruzIridoAllBloc>(VuruzIridoAllBloc::Inputs{.cloud = *r.cloudSide,
            .events = r.events,
            .controlBaseOf = [this] { return r.connection().controlApiBase(); },
            .filter = std::move(filter),
            .sectionKey = std::move(key),
            .sortStore = &store});
    }

    Rig &r;
    ListViewStore store;
};

// Runs the event loop until the task is done and returns its result. The task is taken by value,
// so a stored one has to be moved in and cannot be awaited again.
ResultValue<bool> wait(QCoro::Task<ResultValue<bool>> reply)
{
    return QCoro::waitFor(std::move(reply));
}

// True only for an answer without error whose data is true. A call that was ignored has no data
// and also gives false here, so cases that expect one compare `data` with an empty optional
// instead.
bool isTrue(const ResultValue<bool> &result)
{
    return !result.error && result.data.value_or(false);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The VuruzIrido channel and category lists against the radio cloud on the fake cloud: what
// each page asks for, where paging ends, and which overlapping answer wins.
class VuruzIridoListsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A genre list pages by 30 in the stored order; a new order is stored for the next list,
    // and a further page of the old order that lands after the change is dropped.
    void aSortChangeIsStoredAndDropsTheOverlappingPage()
    {
        Rig r;
        QVERIFY(r.started);
        // 70 channels make pages of 30, 30 and 10, so there is still more to load after the first
        // page in either order.
        seedChannels(r, 70);
        Lists lists(r);
        auto bloc = lists.all(VuruzIridoFilter{.genreId = u"7"_s});
        // Nothing has been stored yet, so the list starts by name.
        QCOMPARE(bloc->state().sortType, VuruzIridoSortType::nameAsc);
        QVERIFY(isTrue(wait(bloc->fetch())));
        QCOMPARE(bloc->state().items.size(), 30);
        QUrlQuery first = r.radio(u"/channel"_s).constLast().query;
        QCOMPARE(first.queryItemValue(u"genreId"_s), u"7"_s);
        QCOMPARE(first.queryItemValue(u"sortType"_s), u"NAME_ASC"_s);
        QCOMPARE(first.queryItemValue(u"size"_s), u"30"_s);

        // Keeps the second page in the old order on its way while the order changes. Waiting for
        // the held request makes sure it was really sent before changeSort() runs.
        r.cloud.holdRadioPages(u"/radio/v2/channel"_s);
        QCoro::Task<ResultValue<bool>> more = bloc->loadMore();
        QVERIFY(waitForFake([&] { return r.cloud.heldRadioPages() == 1; }));
        QVERIFY(bloc->state().loadingMore);
        // Awaited while the old page is still held, so the new order's first page is in place
        // before the old answer arrives.
        QVERIFY(isTrue(wait(bloc->changeSort(VuruzIridoSortType::popular))));
        QCOMPARE(
            r.radio(u"/channel"_s).constLast().query.queryItemValue(u"sortType"_s), u"POPULAR"_s);
        QCOMPARE(r.radio(u"/channel"_s).constLast().query.queryItemValue(u"page"_s), u"0"_s);
        // Exactly one request was held, the old order's second page; the reload was not caught by
        // the hold.
        QCOMPARE(r.cloud.releaseRadioPages(), 1);
        // The overtaken call still answers true: being dropped is not an error. Had its rows been
        // added, there would be 60 items and not 30.
        QVERIFY(isTrue(wait(std::move(more))));
        QCOMPARE(bloc->state().items.size(), 30);
        // `page` is the next one to ask for: page 0 of the new order is loaded, and the old answer
        // did not move it on to 2.
        QCOMPARE(bloc->state().page, 1);
        QVERIFY(!bloc->state().loadingMore);
        QVERIFY(!bloc->state().hasReachedMax);
        QCOMPARE(bloc->state().sortType, VuruzIridoSortType::popular);

        QVERIFY(r.preferences.flush());
        QCOMPARE(lists.store.vuruzIridoChannelSort(), u"POPULAR"_s);
        // A new list has the stored order as soon as it is built, before any fetch.
        QCOMPARE(lists.all(VuruzIridoFilter{})->state().sortType, VuruzIridoSortType::popular);
    }

    // Choosing the order already shown, or any order in a list without sorting, answers true
    // and asks for nothing.
    void aSortThatChangesNothingReloadsNothing_data()
    {
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<int>("sort");
        // Nothing is stored in this rig, so nameAsc is the order the list already has.
        QTest::addRow("same order") << true << int(VuruzIridoSortType::nameAsc);
        // The order differs from the default here, so only the missing sort support can make the
        // call do nothing.
        QTest::addRow("section without sorting") << false << int(VuruzIridoSortType::popular);
    }
    void aSortThatChangesNothingReloadsNothing()
    {
        QFETCH(bool, filtered);
        QFETCH(int, sort);
        Rig r;
        QVERIFY(r.started);
        Lists lists(r);
        auto bloc = filtered ? lists.all(VuruzIridoFilter{.languageId = u"3"_s})
                             : lists.all(std::nullopt, u"popular"_s);
        QCOMPARE(bloc->supportsSort(), filtered);
        QVERIFY(isTrue(wait(bloc->fetch())));
        // Taken after the first load, so that the load itself does not count. The state is a copy
        // and is compared as a whole, which would also show a changed sort type or cleared items.
        const qsizetype asked = r.radioRequests().size();
        const VuruzIridoAllState before = bloc->state();
        QVERIFY(isTrue(wait(bloc->changeSort(VuruzIridoSortType(sort)))));
        QCOMPARE(r.radioRequests().size(), asked);
        QVERIFY(bloc->state() == before);
    }

    // Without a known section and without a filter there is nothing to load.
    void aListWithoutSectionOrFilterEndsAtOnce()
    {
        Rig r;
        QVERIFY(r.started);
        Lists lists(r);
        auto bloc = lists.all(std::nullopt, u"nonesuch"_s);
        QVERIFY(isTrue(wait(bloc->fetch())));
        // The list counts as loaded and not as failed, so a page over it has an end state to show
        // though the cloud was never asked.
        QCOMPARE(bloc->state().status, VuruzIridoAllStatus::loaded);
        QVERIFY(bloc->state().hasReachedMax);
        QVERIFY(bloc->state().items.isEmpty());
        QVERIFY(r.radioRequests().isEmpty());
    }

    // The "region" section's list searches every region in the stored order; a home section
    // pages through its own list; a short page still allows one more, an empty one ends it.
    void theRegionSectionSearchesRegionZeroInTheChosenOrder()
    {
        Rig r;
        QVERIFY(r.started);
        seedChannels(r, 12);
        Lists lists(r);
        // Has to be stored before the list is built, because the list takes its order when it is
        // made.
        QVERIFY(QCoro::waitFor(lists.store.setVuruzIridoChannelSort(u"POPULAR"_s)));
        auto bloc = lists.all(std::nullopt, u"region"_s);
        QVERIFY(bloc->supportsSort());
        QVERIFY(isTrue(wait(bloc->fetch())));
        const QUrlQuery query = r.radio(u"/channel"_s).constLast().query;
        // The section has no region of its own to send, so it asks with region id 0.
        QCOMPARE(query.queryItemValue(u"regionId"_s), u"0"_s);
        QCOMPARE(query.queryItemValue(u"sortType"_s), u"POPULAR"_s);
        QCOMPARE(bloc->state().items.size(), 12);
        // 12 rows are fewer than a page of 30, yet the list stays open. Page 1 then comes back
        // empty and closes it. Category lists differ: there a short page is the end.
        QVERIFY(!bloc->state().hasReachedMax);
        QVERIFY(isTrue(wait(bloc->loadMore())));
        QCOMPARE(r.radio(u"/channel"_s).constLast().query.queryItemValue(u"page"_s), u"1"_s);
        QVERIFY(bloc->state().hasReachedMax);
        const qsizetype asked = r.radioRequests().size();
        // Past the end, loadMore() gives neither true nor false but no data, and sends no request.
        QCOMPARE(wait(bloc->loadMore()).data, std::optional<bool>());
        QCOMPARE(r.radioRequests().size(), asked);
    }

    // Categories page by 30: a page of fewer than 30, or one without a new id, ends the list.
    void categoryPagingEndsOnAShortPageOrNoNewIds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("distinct");
        QTest::addColumn<bool>("moreAfterFirst");
        QTest::addColumn<int>("finalCount");
        // 29 is one below the page size, so the first page is also the last.
        QTest::addRow("short first page") << 29 << 29 << false << 29;
        // A full page cannot show that it was the last, so a second request is needed; it brings
        // nothing and the count stays 30.
        QTest::addRow("exactly 30, then empty") << 30 << 30 << true << 30;
        QTest::addRow("45: a short second page") << 45 << 45 << true << 45;
        // The second page is full, but its ids 100 to 129 are all in the list already. Ending on
        // new ids and not on size alone stops the list from asking for ever.
        QTest::addRow("a second page of known ids") << 60 << 30 << true << 30;
    }
    void categoryPagingEndsOnAShortPageOrNoNewIds()
    {
        QFETCH(int, count);
        QFETCH(int, distinct);
        QFETCH(bool, moreAfterFirst);
        QFETCH(int, finalCount);
        Rig r;
        QVERIFY(r.started);
        seedCategories(r, "region", count, distinct, "KR");
        VuruzIridoCategoryBloc bloc(
            {.cloud = *r.cloudSide, .parentId = u"KR"_s, .kind = u"region"_s});
        bloc.add(VuruzIridoCategoryFetchEvent{});
        QVERIFY(
            waitForFake([&] { return bloc.state().status != VuruzIridoCategoryStatus::loading; }));
        // The parent has to match the one given to seedCategories(), as the rows are looked up
        // below it.
        QCOMPARE(r.radio(u"/region"_s).constLast().query.queryItemValue(u"parentId"_s), u"KR"_s);
        QCOMPARE(bloc.state().hasReachedMax, !moreAfterFirst);
        // The short first page is already at its end, so only the other rows load a second page.
        if (moreAfterFirst)
            QVERIFY(isTrue(wait(bloc.loadMore())));
        QVERIFY(bloc.state().hasReachedMax);
        QCOMPARE(bloc.state().items.size(), finalCount);
        QVERIFY(!bloc.state().loadingMore);
    }

    // A favourite flips at once; a refusal flips it back, an acceptance is announced.
    void theOptimisticFavoriteFlipsBackOnRefusal_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addRow("accepted") << false;
        QTest::addRow("refused") << true;
    }
    void theOptimisticFavoriteFlipsBackOnRefusal()
    {
        QFETCH(bool, refused);
        Rig r;
        QVERIFY(r.started);
        seedChannels(r, 3);
        Lists lists(r);
        auto bloc = lists.all(VuruzIridoFilter{.genreId = u"1"_s});
        QVERIFY(isTrue(wait(bloc->fetch())));
        QList<Json> announced;
        const EventSubscription subscription = r.events.subscribe<RadioFavoriteEvent>(
            [&](const RadioFavoriteEvent &event) { announced.append(event.channel); });
        // The refusal is in the body: the HTTP status is 200 and `code` is "500". It must be set
        // up before the toggle sends its request.
        if (refused)
            r.cloud.answerJson("POST", u"/radio/v2/my/favorite"_s, 200, Json{{"code", "500"}});
        // Copied, because the toggle changes the state this row is read from.
        const RadioChannel second = bloc->state().items.at(1);
        // Not awaited yet, so that the flipped mark can be seen before the answer has been taken
        // in.
        QCoro::Task<ResultValue<bool>> reply = bloc->toggleFavorite(second);
        QVERIFY(waitForFake([&] { return bloc->state().items.at(1).isFavorite; }));
        const ResultValue<bool> result = wait(std::move(reply));
        QCOMPARE(isTrue(result), !refused);
        // When refused, the mark goes from false to true and back to false; when accepted, it
        // stays true.
        QCOMPARE(bloc->state().items.at(1).isFavorite, !refused);
        QVERIFY(!bloc->state().items.at(0).isFavorite);
        // A refused change must not be announced, or other lists would take it up.
        QCOMPARE(announced.size(), refused ? 0 : 1);
        if (!refused) {
            QCOMPARE(announced.first().value("source", ""), "orvia_radio");
            QCOMPARE(announced.first().value("favorite", false), true);
        }
    }

    // Playing sends the whole loaded list from the tapped row; without a streamer nothing.
    void playSendsTheWholeListFromTheRow()
    {
        Rig r;
        QVERIFY(r.started);
        seedChannels(r, 5);
        Lists lists(r);
        auto bloc = lists.all(VuruzIridoFilter{.regionId = u"4"_s});
        QVERIFY(isTrue(wait(bloc->fetch())));
        // Without a connection the call is skipped and has no data, which is different from a
        // failed play.
        r.connected = false;
        QCOMPARE(wait(bloc->play(2)).data, std::optional<bool>());
        QVERIFY(r.streamer.requestsTo(u"/orvia_radio_play"_s).isEmpty());
        r.connected = true;
        QVERIFY(isTrue(wait(bloc->play(2))));
        // One request over both calls: the skipped one was not kept and sent after the connection
        // returned.
        QCOMPARE(r.streamer.requestsTo(u"/orvia_radio_play"_s).size(), 1);
    }

    // The country's regions and first channels are asked for side by side.
    void theCountryLoadsRegionsAndChannelsInParallel()
    {
        Rig r;
        QVERIFY(r.started);
        // 14 channels and 12 regions are both more than 10, so the counts of 10 below come from
        // the page size and not from the seed.
        seedChannels(r, 14);
        seedCategories(r, "region", 12, 12, "KR");
        r.cloud.holdRadioPages(u"/radio/v2/region"_s);
        r.cloud.holdRadioPages(u"/radio/v2/channel"_s);
        VuruzIridoCountryDetailBloc bloc({.cloud = *r.cloudSide,
            .events = r.events,
            .controlBaseOf = [&r] { return r.connection().controlApiBase(); },
            .countryId = u"KR"_s});
        bloc.add(VuruzIridoCountryDetailFetchEvent{});
        // Both requests are held at the same time. If the bloc waited for the regions before
        // asking for channels, the count would stay at 1 and this wait would fail.
        QVERIFY(waitForFake([&] { return r.cloud.heldRadioPages() == 2; }));
        // Neither list has been answered, so the page must still count as loading for the first
        // time.
        QVERIFY(bloc.state().isInitialLoading());
        QCOMPARE(r.cloud.releaseRadioPages(), 2);
        QVERIFY(waitForFake(
            [&] { return bloc.state().status == VuruzIridoCountryDetailStatus::loaded; }));
        QCOMPARE(bloc.state().regions.size(), 10);
        QCOMPARE(bloc.state().channels.size(), 10);
        const QUrlQuery query = r.radio(u"/channel"_s).constLast().query;
        QCOMPARE(query.queryItemValue(u"regionId"_s), u"KR"_s);
        QCOMPARE(query.queryItemValue(u"sortType"_s), u"NAME_ASC"_s);
        QCOMPARE(r.radio(u"/region"_s).constLast().query.queryItemValue(u"size"_s), u"10"_s);
    }
};

} // namespace orvia::test

using orvia::test::VuruzIridoListsTest;
ORVIA_TEST(VuruzIridoListsTest)

#include "vuruz_irido_lists_test.moc"
