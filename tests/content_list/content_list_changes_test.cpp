/*
 * Drives a ContentAllBloc through sort changes, paging, deletions, events from other screens,
 * artist pictures and plays, and checks both the state it shows and the requests it sends. A test
 * usually fills in the inputs, opens the list, starts an action, calls drain so that waiting work
 * can run, then reads the state and the scripted source's record of calls. Where the order of
 * answers matters, the source holds them back and the test releases them one by one. Results of
 * started tasks are collected in Answer, and published events in Heard.
 */
#include "test_registry.h"

#include "captured_log.h"
#include "content_list_fakes.h"
#include "content_list_rig.h"
#include "content_list_support_fakes.h"
#include "core/artist_image_override_store.h"
#include "core/event_controller.h"
#include "fakes/fake_favorite_ratings.h"
#include "models/list_view_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_all_view_rules.h"
#include "sources/content_artist_image_fill.h"
#include "temp_preferences.h"

#include <QMap>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_fakes;
using content_list_rig::idsOf;
using content_list_rig::viewAllSource;

// How many announcements of `Event` went out.
template<typename Event>
struct Heard
{
    // The callback keeps this object's address, so a Heard has to stay where it was built. It must
    // exist before the action under test, or the announcements made earlier are missed.
    explicit Heard(EventController &events)
        : subscription(events.subscribe<Event>([this](const Event &event) { seen.append(event); }))
    { }

    EventSubscription subscription;
    QList<Event> seen;
};

// A list over the scripted source, with the saved sorts of its own preference store.
struct List
{
    // Only the inputs are prepared here, not the bloc. A test can therefore still set a rating, a
    // deletion or picture stores in inputs before it calls open. The items are numbered from i1,
    // and the inputs point into this object, so it must not be moved.
    explicit List(
        ContentAllSource source, int items = 250, ContentItemKind kind = ContentItemKind::album)
    {
        scripted.items = numberedItems(items, kind);
        inputs = std::make_unique<ContentAllBloc::Inputs>(
            ContentAllBloc::Inputs{.repository = scripted,
                .source = std::move(source),
                .events = &events,
                .listView = &store});
    }

    // Builds the bloc without fetching, which is enough for a list whose items are fixed. Inputs
    // have to be complete by now.
    ContentAllBloc &open()
    {
        bloc = std::make_unique<ContentAllBloc>(*inputs);
        return *bloc;
    }
    // Opens the list and lets the first page arrive before returning. With the default 250 items
    // and a page of 100, the caller starts with 100 items and one recorded request.
    ContentAllBloc &openLoaded()
    {
        open();
        const auto fetched = bloc->fetch(true);
        drain(clock);
        return *bloc;
    }
    // Returns a copy, so a state kept in a variable does not follow later changes; the tests ask
    // again after each drain. It needs an open bloc, since the pointer is null before open.
    [[nodiscard]] ContentAllState state() const { return bloc->state(); }

    // The order of these members matters. The store is built from the preferences, so they come
    // first, and the bloc is last so that it is destroyed before the inputs, source, events and
    // store it works with.
    FakeClock clock;
    TempPreferences prefs;
    ListViewStore store{*prefs};
    EventController events;
    ScriptedListSource scripted;
    std::unique_ptr<ContentAllBloc::Inputs> inputs;
    std::unique_ptr<ContentAllBloc> bloc;
};

// The answer of a task that has finished; none while it runs or when it threw.
template<typename T>
struct Answer
{
    // Starts watching at once and writes the outcome into this object, so an Answer must stay in
    // place until its task has ended.
    explicit Answer(QCoro::Task<T> task) { keep(std::move(task)); }

    void keep(QCoro::Task<T> task) { running = watch(this, std::move(task)); }
    // A static function that takes the task by value: the task is then kept in the coroutine's own
    // frame for as long as it is awaited.
    static QCoro::Task<> watch(Answer *self, QCoro::Task<T> task)
    {
        // An exception becomes a flag instead of leaving the coroutine. The value then stays
        // empty, just as for a task still running, so a check of value after a drain shows that
        // the task both ended and did not throw.
        try {
            self->value = co_await std::move(task);
        } catch (...) {
            self->threw = true;
        }
    }

    std::optional<T> value;
    bool threw = false;
    QCoro::Task<> running;
};

// The bulk delete of the member's playlists: writes down what it was given and answers `answer`
// (1 deleted, 0 refused, -1 throws); a deletion also leaves the source.
QCoro::Task<bool> deletePlaylistsAnswering(
    QStringList *asked, ScriptedListSource *source, int answer, QList<ContentItem> playlists)
{
    *asked = idsOf(playlists);
    // The ids are written down before this throw, so the test can check what was asked for in the
    // failing case too.
    if (answer < 0)
        throw AppError(u"login_required"_s);
    // Without this the reload that follows a deletion would bring the deleted playlists back.
    if (answer == 1)
        source->forget(*asked);
    co_return answer == 1;
}

// The pictures are left unset, which is what makes these artists candidates for a picture look-up.
// The title repeats the id.
QList<ContentItem> artists(const QStringList &ids)
{
    QList<ContentItem> list;
    for (const QString &id : ids)
        list.append(ContentItem{.kind = ContentItemKind::artist, .id = id, .title = id});
    return list;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The tests share no state: each builds its own List with its own source, preferences and events,
// so they can run in any order.
class ContentListChangesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSortChangeDropsTheLoadMoreOfTheOldOrder()
    {
        List list(viewAllSource(u"favorite_album"_s));
        ContentAllBloc &bloc = list.openLoaded();
        QCOMPARE(list.state().items.size(), 100);
        // Compared after the sort change, which has to raise the number although no new answer has
        // arrived yet.
        const int generation = bloc.listFetchGeneration();

        // From here page answers wait in the source until release is called, so the load-more is
        // still running when the sort changes.
        list.scripted.holdPages = true;
        Answer more(bloc.loadMore());
        drain(list.clock);
        QVERIFY(list.state().loadingMore);
        bloc.changeFavoriteSort(u"TITLE_DESC"_s);
        drain(list.clock);
        // mid(1) skips the first page loaded by openLoaded. What is left shows that the sort
        // change asks from offset 0 at once, without waiting for the old order's second page.
        QCOMPARE(list.scripted.asked.mid(1),
            (QStringList{u"favorite_album 100+100"_s, u"favorite_album:TITLE_DESC 0+100"_s}));
        QVERIFY(list.state().refreshing);
        QCOMPARE(list.state().favoriteSortSuffix, u"TITLE_DESC"_s);
        QVERIFY(bloc.listFetchGeneration() > generation);
        // Saved for the lists opened later.
        QCOMPARE(list.store.favoriteSortIndex(), 4);

        // The old order's second page arrives first: it is not appended.
        list.scripted.release();
        drain(list.clock);
        // The dropped load-more still has to finish: its caller gets an answer and does not wait
        // forever.
        QVERIFY(more.value);
        QCOMPARE(list.state().items.size(), 100);
        QCOMPARE(list.state().items.first().id, u"i1"_s);

        // Now the new order's first page is answered. It replaces the 100 old items, and
        // descending order puts i250 first.
        list.scripted.release();
        drain(list.clock);
        const ContentAllState &state = list.state();
        QCOMPARE(state.items.size(), 100);
        QCOMPARE(state.items.first().id, u"i250"_s);
        // The offset counts in the new order, from its first page. Had the old page been counted
        // as well, the next load-more would skip a hundred items.
        QCOMPARE(state.offset, 100);
        QVERIFY(!state.loadingMore);
        QVERIFY(!state.refreshing);
        QVERIFY(!state.hasReachedMax);

        // Paging goes on in the new order.
        list.scripted.holdPages = false;
        Answer next(bloc.loadMore());
        drain(list.clock);
        QCOMPARE(list.scripted.asked.last(), u"favorite_album:TITLE_DESC 100+100"_s);
        QCOMPARE(list.state().items.size(), 200);
        // In descending order position 100 of 250 holds i150, since i250 is at position 0. The
        // second page therefore joins the first without a gap or a repeat.
        QCOMPARE(list.state().items.at(100).id, u"i150"_s);
    }

    void loadingTheRestAsksForEachPageAsTheOneBeforeItComes()
    {
        List list(viewAllSource(u"favorite_album"_s));
        ContentAllBloc &bloc = list.openLoaded();
        QCOMPARE(list.state().items.size(), 100);
        // How many pages had been asked for when the list first showed each count of items.
        QMap<qsizetype, qsizetype> askedWhenShown;
        // Several state changes can show the same number of items, so just the first one for each
        // count is recorded. A later one would see more requests and hide when the next page was
        // really asked for.
        QObject::connect(&bloc, &BlocBase::stateChanged, &bloc, [&] {
            if (!askedWhenShown.contains(list.state().items.size()))
                askedWhenShown.insert(list.state().items.size(), list.scripted.asked.size());
        });
        list.scripted.holdPages = true;
        Answer all(bloc.loadRemaining());
        drain(list.clock);
        // The first page and the one after it. Nothing is asked further ahead while the second
        // page is still out.
        QCOMPARE(list.scripted.asked.size(), 2);

        list.scripted.release();
        drain(list.clock);
        // The third page was out before the second was in the list.
        QCOMPARE(askedWhenShown.value(200), 3);
        list.scripted.release();
        drain(list.clock);
        QVERIFY(all.value);
        // The answer holds the whole list of 250, not just the 150 items this call added. The
        // third page brings 50 items of a possible 100, which marks the end.
        QCOMPARE(all.value->size(), 250);
        QCOMPARE(list.state().items.at(249).id, u"i250"_s);
        // Each page once, and none after the short last one.
        QCOMPARE(list.scripted.asked,
            (QStringList{u"favorite_album 0+100"_s, u"favorite_album 100+100"_s,
                u"favorite_album 200+100"_s}));
    }

    void aSortChangeDropsThePageAskedForAhead()
    {
        List list(viewAllSource(u"favorite_album"_s));
        ContentAllBloc &bloc = list.openLoaded();
        list.scripted.holdPages = true;
        Answer all(bloc.loadRemaining());
        drain(list.clock);
        // Answering the second page brings the list to 200 items and leaves the third page,
        // already asked for, waiting. That is the request the sort change has to make worthless.
        list.scripted.release();
        drain(list.clock);
        QCOMPARE(list.state().items.size(), 200);
        QCOMPARE(list.scripted.asked.last(), u"favorite_album 200+100"_s);

        bloc.changeFavoriteSort(u"TITLE_DESC"_s);
        drain(list.clock);
        // The old order's page comes after the change: it is not appended.
        list.scripted.release();
        drain(list.clock);
        // Releases whatever is still waiting, so the test does not depend on how many requests are
        // open after the old page has been dropped.
        while (!list.scripted.pending.isEmpty()) {
            list.scripted.release();
            drain(list.clock);
        }
        // mid(3) skips the three pages of the old order. One request remains, so the earlier wish
        // to load everything does not carry on in the new order, and the list stops at 100 items.
        QCOMPARE(list.scripted.asked.mid(3), (QStringList{u"favorite_album:TITLE_DESC 0+100"_s}));
        QCOMPARE(list.state().items.size(), 100);
        QCOMPARE(list.state().items.first().id, u"i250"_s);
        QVERIFY(!list.state().refreshing);
    }

    void theLastSortChosenIsTheOneShown_data()
    {
        // Both rows must end the same way: the result may depend on which sort was chosen last,
        // not on which answer came last.
        QTest::addColumn<bool>("newerAnswersFirst");
        QTest::addRow("answers in order") << false;
        QTest::addRow("the older answer arrives last") << true;
    }
    void theLastSortChosenIsTheOneShown()
    {
        QFETCH(bool, newerAnswersFirst);
        List list(viewAllSource(u"favorite_album"_s), 30);
        ContentAllBloc &bloc = list.openLoaded();
        list.scripted.holdPages = true;
        bloc.changeFavoriteSort(u"TITLE_DESC"_s);
        bloc.changeFavoriteSort(u"TITLE_ASC"_s);
        drain(list.clock);
        // The second change does not wait for the first, and the first request is not taken back.
        // Two answers will therefore arrive for one list.
        QCOMPARE(list.scripted.pending.size(), 2);
        // The argument is a position among the waiting answers, oldest first. Releasing position 1
        // answers TITLE_ASC first and leaves TITLE_DESC for the release below, which takes the one
        // that remains.
        list.scripted.release(newerAnswersFirst ? 1 : 0);
        drain(list.clock);
        list.scripted.release();
        drain(list.clock);
        // The control says TITLE_ASC, and so do the items: the descending page was dropped.
        QCOMPARE(list.state().favoriteSortSuffix, u"TITLE_ASC"_s);
        // With 30 items the descending page would start with i30, so i1 tells the two orders
        // apart.
        QCOMPARE(list.state().items.first().id, u"i1"_s);
        QVERIFY(!list.state().refreshing);
    }

    void favoriteSortsAreSavedAndRequested_data()
    {
        // The saved order is 2 ("_PLAY_FREQUENCY") when each list opens.
        QTest::addColumn<QString>("path");
        // suffix is the sort passed in, asked the single request it should cause, and saved the
        // index the store should hold afterwards. An empty asked means that no request is
        // expected.
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("saved");
        QTest::addRow("favourites")
            << u"favorite_track"_s << u"TITLE_ASC"_s << u"favorite_track:TITLE_ASC 0+100"_s << 3;
        // The request carries no suffix here, and the saved index goes from 2 to 0.
        QTest::addRow("back to recent asks the plain path")
            << u"library_folder:4:album"_s << u"_RECENT"_s << u"library_folder:4:album 0+50"_s << 0;
        // The suffix is sent with the request, yet the saved index stays at 2: a choice made in
        // this list does not change the order of the others.
        QTest::addRow("home my playlists save nothing")
            << u"home_my_playlist"_s << u"_THUMBUP"_s << u"home_my_playlist:_THUMBUP 0+100"_s << 2;
        QTest::addRow("a suffix of no table is applied, not saved")
            << u"favorite_track"_s << u"_ELSE"_s << u"favorite_track:_ELSE 0+100"_s << 2;
        // A path that cannot be sorted this way ignores the call: nothing is requested and nothing
        // saved.
        QTest::addRow("not sortable") << u"users/1/playlists"_s << u"TITLE_ASC"_s << QString() << 2;
    }
    void favoriteSortsAreSavedAndRequested()
    {
        QFETCH(QString, path);
        QFETCH(QString, suffix);
        QFETCH(QString, asked);
        List list(viewAllSource(path), 10);
        // Saved before the list opens, so that the list starts from this order. An index of 2
        // afterwards then means untouched, as it differs from the 0 and 3 that other rows save.
        const auto saving = list.store.setFavoriteSortIndex(2);
        drain(list.clock);
        ContentAllBloc &bloc = list.openLoaded();
        // The opening request is counted here and left out of the comparison, which concerns only
        // what the sort change sends.
        const int before = int(list.scripted.asked.size());
        bloc.changeFavoriteSort(suffix);
        drain(list.clock);
        const QStringList sent = list.scripted.asked.mid(before);
        QCOMPARE(sent, asked.isEmpty() ? QStringList() : QStringList{asked});
        QTEST(list.store.favoriteSortIndex(), "saved");
        // The choice already held does nothing.
        bloc.changeFavoriteSort(list.state().favoriteSortSuffix);
        drain(list.clock);
        QCOMPARE(list.scripted.asked.size(), before + sent.size());
    }

    // The saved index decides the direction, not the one written in the path. The path ends in
    // asc, but with index 0 saved the first request asks for desc; the first flip saves 1 and asks
    // for asc, the second returns to 0 and desc.
    void theQobuzOrderFlipsAndComesBack()
    {
        List list(viewAllSource(u"qobuzreleases|77|release_date|asc"_s), 10);
        ContentAllBloc &bloc = list.openLoaded();
        QVERIFY(bloc.isQobuzReleaseSortable());
        bloc.cycleQobuzReleaseSort();
        drain(list.clock);
        QCOMPARE(list.store.qobuzReleaseSortIndex(), 1);
        bloc.cycleQobuzReleaseSort();
        drain(list.clock);
        QCOMPARE(list.store.qobuzReleaseSortIndex(), 0);
        QCOMPARE(list.scripted.asked,
            (QStringList{u"qobuzreleases|77|release_date|desc 0+50"_s,
                u"qobuzreleases|77|release_date|asc 0+50"_s,
                u"qobuzreleases|77|release_date|desc 0+50"_s}));
        QCOMPARE(list.state().qobuzReleaseSortIndex, 0);
    }

    void theTidalOrderIsSavedForItsSlot()
    {
        List list(viewAllSource(u"users/4711/favorites/albums"_s), 10);
        ContentAllBloc &bloc = list.openLoaded();
        // Nothing has been saved yet, so the list opens with the initial filter of the album slot.
        QCOMPARE(list.state().tidalMyCollectionFilter,
            std::optional(TidalMyCollectionFilter::initial(TidalMyCollectionSortSlot::Album)));
        const TidalMyCollectionFilter byRelease
            = TidalMyCollectionSort::fromOption(TidalMyCollectionSortSlot::Album,
                {u"RELEASE_DATE"_s, u"ASC"_s, u"music_filter_release_date"_s});
        bloc.changeTidalMyCollectionSort(byRelease);
        drain(list.clock);
        QCOMPARE(list.store.tidalMyCollectionFilter(TidalMyCollectionSortSlot::Album), byRelease);
        // Each slot is saved separately: the new album order must leave the track order at its
        // initial value.
        QCOMPARE(list.store.tidalMyCollectionFilter(TidalMyCollectionSortSlot::Track),
            TidalMyCollectionFilter::initial(TidalMyCollectionSortSlot::Track));
        QCOMPARE(list.state().tidalMyCollectionFilter, std::optional(byRelease));
        QCOMPARE(list.scripted.asked.size(), 2);
        // An option the slot does not offer becomes the slot's first: a change, once.
        bloc.changeTidalMyCollectionSort(
            TidalMyCollectionFilter{.slot = TidalMyCollectionSortSlot::Album,
                .name = {},
                .value = u"ALBUM"_s,
                .orderDirection = u"ASC"_s});
        drain(list.clock);
        QCOMPARE(list.state().tidalMyCollectionFilter,
            std::optional(TidalMyCollectionFilter::initial(TidalMyCollectionSortSlot::Album)));
        // The fallback differs from the release-date order held until now, so it counts as a
        // change and costs one request, the third after opening and the first sort.
        QCOMPARE(list.scripted.asked.size(), 3);
    }

    void aFailedSortReloadKeepsTheItemsUnderTheNewChoice()
    {
        List list(viewAllSource(u"favorite_album"_s), 30);
        ContentAllBloc &bloc = list.openLoaded();
        const ContentItemList before = list.state().items;
        // Set after the first page has loaded, so just the reload caused by the sort change fails.
        list.scripted.failPages = true;
        bloc.changeFavoriteSort(u"TITLE_DESC"_s);
        drain(list.clock);
        // The old items stay although they are not in the chosen order. The list also stays in the
        // loaded status, so a failed reload does not replace usable rows with an error.
        QCOMPARE(list.state().items, before);
        QCOMPARE(list.state().favoriteSortSuffix, u"TITLE_DESC"_s);
        QVERIFY(!list.state().refreshing);
        QCOMPARE(list.state().status, ContentAllStatus::loaded);
    }

    void aFixedAlbumListSortsAtOnce()
    {
        // Opened on no source and no items; the fixed source is put into inputs further down, once
        // its dates have been set, and before the bloc is built.
        List list(ContentAllSource{}, 0);
        QList<ContentItem> albums = numberedItems(3);
        albums[0].raw["#rel"] = "2001-01-01";
        albums[1].raw["#rel"] = "2003-01-01";
        albums[2].raw["#rel"] = "2002-01-01";
        list.inputs->source
            = ContentAllSource{ContentAllStatic{.items = albums, .musicAlbumSort = true}};
        // Saved index 1: newest first.
        ContentAllBloc &bloc = list.open();
        // Read straight after open, with no drain between, so the order has to be right as soon as
        // the bloc exists. The dates 2003, 2002 and 2001 give i2, i3, i1.
        QCOMPARE(idsOf(list.state().items), (QStringList{u"i2"_s, u"i3"_s, u"i1"_s}));
        bloc.changeMusicAlbumSort(3);
        drain(list.clock);
        // Neither direction of the dates gives i3, i2, i1, so this result shows that index 3 sorts
        // by something else.
        QCOMPARE(idsOf(list.state().items), (QStringList{u"i3"_s, u"i2"_s, u"i1"_s}));
        QCOMPARE(list.store.musicAlbumSortIndex(), 3);
        // A refresh keeps the chosen order.
        const auto refreshed = bloc.refresh();
        drain(list.clock);
        QCOMPARE(idsOf(list.state().items), (QStringList{u"i3"_s, u"i2"_s, u"i1"_s}));
        // The items are held by the list itself, so opening, sorting and refreshing never ask the
        // source.
        QVERIFY(list.scripted.asked.isEmpty());
    }

    void selectionTogglesAndSelectAll()
    {
        List list(viewAllSource(u"library_my_playlist"_s), 150, ContentItemKind::playlist);
        ContentAllBloc &bloc = list.openLoaded();
        // This path can be deleted in bulk only when the inputs hold a playlist deletion, and none
        // is set here.
        QVERIFY(!bloc.isMyPlaylistBulkDeletable());
        bloc.blocToToggleDeleteMode();
        bloc.blocToToggleSelection(u"i1"_s);
        bloc.blocToToggleSelection(u"i2"_s);
        bloc.blocToToggleSelection(u"i1"_s);
        // i1 was toggled twice and is out again; i2 was toggled once and remains. The model must
        // show the same, and row 1 holds i2.
        QCOMPARE(list.state().selectedIds, QSet<QString>{u"i2"_s});
        QCOMPARE(bloc.model()->data(bloc.model()->index(1), ContentAllListModel::SelectedRole),
            QVariant(true));
        // Only what is loaded (100 of 150).
        bloc.blocToToggleSelectAll();
        QCOMPARE(list.state().selectedIds.size(), 100);
        // All selected means every loaded row, though 50 more items exist. That is why the next
        // toggle clears the selection instead of adding to it.
        QVERIFY(bloc.isAllSelected());
        bloc.blocToToggleSelectAll();
        QVERIFY(list.state().selectedIds.isEmpty());
        bloc.blocToToggleSelection(u"i5"_s);
        // Leaving delete mode empties the selection.
        bloc.blocToToggleDeleteMode();
        QVERIFY(!list.state().deleteMode);
        QVERIFY(list.state().selectedIds.isEmpty());
    }

    void libraryPlaylistsAreDeletedInOneRequest_data()
    {
        QTest::addColumn<int>("answer"); // 1 true, 0 false, -1 throws
        // A refusal and an exception are separate rows because they reach the bloc in different
        // ways, yet must leave the list in the same state.
        QTest::addRow("deleted") << 1;
        QTest::addRow("refused") << 0;
        QTest::addRow("failed") << -1;
    }
    void libraryPlaylistsAreDeletedInOneRequest()
    {
        QFETCH(int, answer);
        List list(viewAllSource(u"library_my_playlist"_s), 20, ContentItemKind::playlist);
        QStringList asked;
        // The lambda is not a coroutine itself. It hands its captures on as arguments, which the
        // coroutine copies into its own frame, so nothing there refers back to the lambda.
        FakePlaylistDeletion deletion([&asked, &list, answer](QList<ContentItem> playlists) {
            return deletePlaylistsAnswering(&asked, &list.scripted, answer, std::move(playlists));
        });
        list.inputs->playlistDeletion = &deletion;
        BusyController busy(list.clock);
        list.inputs->busy = &busy;
        // Listens from before the list opens, so the count of one below also shows that opening
        // announces nothing.
        Heard<HomeMyPlaylistRefreshRequestedEvent> refreshes(list.events);
        ContentAllBloc &bloc = list.openLoaded();
        QVERIFY(bloc.isMyPlaylistBulkDeletable());
        bloc.blocToToggleDeleteMode();
        // Selected out of order on purpose: the request below must list i1, i3, i7, which shows
        // that the order comes from the list and not from the clicks.
        for (const QString &id : {u"i3"_s, u"i1"_s, u"i7"_s})
            bloc.blocToToggleSelection(id);
        const int pagesBefore = int(list.scripted.asked.size());
        Answer deleted(bloc.deleteSelected());
        drain(list.clock);
        QVERIFY(deleted.value);
        // In list order.
        QCOMPARE(asked, (QStringList{u"i1"_s, u"i3"_s, u"i7"_s}));
        QVERIFY(!list.state().deleting);
        if (answer == 1) {
            QCOMPARE(deleted.value->data, std::optional(true));
            // 20 less the three deleted. The number holds after the reload as well, because the
            // source has forgotten them.
            QCOMPARE(list.state().items.size(), 17);
            QVERIFY(!list.state().deleteMode);
            QVERIFY(list.state().selectedIds.isEmpty());
            QCOMPARE(refreshes.seen.size(), 1);
            // The list hears the announcement too and reloads.
            QCOMPARE(list.scripted.asked.size(), pagesBefore + 1);
        } else {
            // The same message is given for false and for the thrown login_required, so the caller
            // sees one kind of failure.
            QCOMPARE(deleted.value->error->message, u"content_delete_failed"_s);
            QCOMPARE(list.state().items.size(), 20);
            // Delete mode and the three selected ids survive a failure, so the user can try again
            // without selecting anew.
            QVERIFY(list.state().deleteMode);
            QCOMPARE(list.state().selectedIds.size(), 3);
            QVERIFY(refreshes.seen.isEmpty());
        }
    }

    void nothingSelectedDeletesNothing()
    {
        List list(viewAllSource(u"orvia|recent|album|"_s), 5);
        ContentAllBloc &bloc = list.openLoaded();
        QVERIFY(bloc.isRecentDeletable());
        Answer deleted(bloc.deleteSelected());
        drain(list.clock);
        // An empty selection is answered with an error and stops before the source is called.
        // Passing an empty list of ids on would leave its meaning to the source.
        QCOMPARE(deleted.value->error->message, u"content_delete_failed"_s);
        QVERIFY(list.scripted.deletes.isEmpty());
    }

    void recentsAreDeletedBySelectionOrWhole()
    {
        List list(viewAllSource(u"orvia|recent|album|"_s), 0);
        // The item ids r1 to r4 differ from the ids in the raw records, 101 to 104, so the
        // requests below show which of the two is sent.
        for (int i = 1; i <= 4; ++i) {
            list.scripted.items.append(ContentItem{.kind = ContentItemKind::album,
                .id = u"r%1"_s.arg(i),
                .raw = Json{{"id", std::to_string(100 + i)}}});
        }
        Heard<RecentModulesFetchedEvent> fetched(list.events);
        ContentAllBloc &bloc = list.openLoaded();
        QCOMPARE(list.state().items.size(), 4);
        bloc.blocToToggleDeleteMode();
        // r3 is chosen before r1, but the request names 101 before 103. Both go out in one call.
        bloc.blocToToggleSelection(u"r3"_s);
        bloc.blocToToggleSelection(u"r1"_s);
        Answer some(bloc.deleteSelected());
        drain(list.clock);
        QCOMPARE(some.value->data, std::optional(true));
        // The records' own ids, in list order.
        QCOMPARE(list.scripted.deletes, QStringList{u"orvia|recent|album| ids 101,103"_s});
        QCOMPARE(fetched.seen.size(), 1);
        QCOMPARE(idsOf(list.state().items), (QStringList{u"r2"_s, u"r4"_s}));
        QVERIFY(!list.state().deleteMode);

        // Every loaded row selected, but the source never said the list ends here: those
        // rows go by their ids, not the whole history (the cloud's lists tell their end).
        bloc.blocToToggleDeleteMode();
        bloc.blocToToggleSelectAll();
        // Four rows are loaded and the source holds no more, but the list has not been told so.
        // Having every loaded row selected must not be taken for having the whole history
        // selected.
        QVERIFY(!list.state().hasReachedMax);
        Answer all(bloc.deleteSelected());
        drain(list.clock);
        QCOMPARE(all.value->data, std::optional(true));
        QCOMPARE(list.scripted.deletes.last(), u"orvia|recent|album| ids 102,104"_s);
        QVERIFY(list.state().items.isEmpty());
        QVERIFY(!list.state().deleteMode);

        // The last part needs rows again, since the list is now empty. The source gets two new
        // items, the refresh brings them in, and the next deletion is refused.
        list.scripted.deleteAnswer = false;
        list.scripted.items = numberedItems(2);
        const auto refreshed = bloc.refresh();
        drain(list.clock);
        bloc.blocToToggleDeleteMode();
        bloc.blocToToggleSelection(u"i1"_s);
        Answer refused(bloc.deleteSelected());
        drain(list.clock);
        QCOMPARE(refused.value->error->message, u"content_delete_failed"_s);
        // As with playlists, a refused deletion leaves delete mode and the selection as they were.
        QVERIFY(list.state().deleteMode);
        QCOMPARE(list.state().selectedIds.size(), 1);
    }

    // Selecting every loaded row of a list only partly loaded deletes those rows, not the
    // server's whole history of that kind.
    void selectingEveryLoadedRecentDeletesOnlyThose()
    {
        List list(viewAllSource(u"orvia|recent|album|"_s), 500);
        ContentAllBloc &bloc = list.openLoaded();
        const int loaded = int(list.state().items.size());
        // Guards the setup: if the source had given everything at once, the checks below would
        // prove nothing about a partly loaded list.
        QVERIFY(loaded > 0 && loaded < 500);
        QVERIFY(!list.state().hasReachedMax);
        bloc.blocToToggleDeleteMode();
        bloc.blocToToggleSelectAll();
        QVERIFY(list.state().allSelected());
        Answer deleted(bloc.deleteSelected());
        drain(list.clock);
        QCOMPARE(deleted.value->data, std::optional(true));
        QCOMPARE(list.scripted.deletes.size(), 1);
        QVERIFY2(list.scripted.deletes.first().startsWith(u"orvia|recent|album| ids i1,i2,"_s),
            qPrintable(list.scripted.deletes.first()));
        // Ids are joined by commas, so their number is one more than the commas: 50 loaded rows
        // would give 49. The request thus names each loaded row and nothing beyond.
        QCOMPARE(list.scripted.deletes.first().count(u','), loaded - 1);
        // Removing the loaded rows must not set the total to zero, because rows that were never
        // loaded still exist.
        QVERIFY(list.state().total != std::optional(0));
    }

    void aFavoriteIsRemovedAtOnce()
    {
        List list(viewAllSource(u"favorite_album"_s), 0);
        ContentItem shared{
            .kind = ContentItemKind::album, .id = u"77"_s, .raw = Json{{"source", "TIDAL"}}};
        // The same item stands twice in the source, yet the list shows two rows in total: the
        // repeat is dropped on loading. Its removal therefore must not leave a second copy behind.
        list.scripted.items = {shared, numberedItems(1).first(), shared};
        FakeFavoriteRatings ratings;
        FakeContentRepository tidal;
        list.inputs->rating = &ratings;
        // Lets the bloc find a repository by the item's source name. The item says TIDAL, so its
        // removal is expected both as a rating write and as a call on this repository.
        const FakeContentSourceLookup sources({{u"TIDAL"_s, &tidal}});
        list.inputs->favoriteSources = &sources;
        Heard<ContentFavoriteChangedEvent> favorites(list.events);
        Heard<ZiruzIruzFavoriteChangedEvent> videoFavorites(list.events);
        ContentAllBloc &bloc = list.openLoaded();
        QVERIFY(bloc.isFavoriteDeletable());
        QCOMPARE(list.state().items.size(), 2);
        const int pagesBefore = int(list.scripted.asked.size());
        bloc.blocToToggleDeleteMode();

        Answer removed(bloc.deleteFavoriteItem(shared));
        // Done after the deletion has started but before the drain, so the reload that the
        // deletion sets off no longer finds the item.
        list.scripted.forget({u"77"_s});
        drain(list.clock);
        QCOMPARE(removed.value->data, std::optional(true));
        QCOMPARE(contentAllFavoriteDeleteToast(*removed.value), u"success_remove_favorite"_s);
        // Removing a favorite is written as a rating of 0 for the source and id.
        QCOMPARE(ratings.writes, QStringList{u"TIDAL|77=0"_s});
        QCOMPARE(tidal.calls, QStringList{u"remove 77"_s});
        QCOMPARE(idsOf(list.state().items), QStringList{u"i1"_s});
        // Unlike a deletion of the selection, removing a single favorite leaves delete mode on, so
        // further items can be removed one after another.
        QVERIFY(list.state().deleteMode);
        QVERIFY(!list.state().deleting);
        QCOMPARE(favorites.seen.size(), 1);
        QCOMPARE(favorites.seen.first().star, 0);
        QCOMPARE(favorites.seen.first().kind, ContentItemKind::album);
        // One removal is announced through two event types, and each must go out exactly once.
        QCOMPARE(videoFavorites.seen.size(), 1);
        // Its own announcement reloads the album list.
        QCOMPARE(list.scripted.asked.size(), pagesBefore + 1);
    }

    void aFailedFavoriteDeleteKeepsTheItem()
    {
        List list(viewAllSource(u"favorite_album"_s), 3);
        FakeFavoriteRatings ratings;
        // The rating write is the step that fails here; nothing that follows a successful removal
        // may happen after it.
        ratings.failWrites = true;
        list.inputs->rating = &ratings;
        Heard<ContentFavoriteChangedEvent> favorites(list.events);
        ContentAllBloc &bloc = list.openLoaded();
        Answer removed(bloc.deleteFavoriteItem(list.state().items.first()));
        drain(list.clock);
        // The failure is returned as a result, not thrown. The toast text, which covers success,
        // stays empty, and the deleting flag is cleared so that the next attempt is not refused.
        QVERIFY(removed.value->error);
        QCOMPARE(contentAllFavoriteDeleteToast(*removed.value), QString());
        QCOMPARE(list.state().items.size(), 3);
        QVERIFY(!list.state().deleting);
        QVERIFY(favorites.seen.isEmpty());
    }

    void aDeleteWhileOneRunsIsRefusedAndShowsNoSuccess()
    {
        List list(viewAllSource(u"favorite_album"_s), 3);
        FakeFavoriteRatings ratings;
        ratings.holdWrites = true;
        list.inputs->rating = &ratings;
        ContentAllBloc &bloc = list.openLoaded();
        Answer first(bloc.deleteFavoriteItem(list.state().items.at(0)));
        // Started while the first write is held, so the bloc is still deleting. Neither call is
        // awaited here, which is what lets the two overlap.
        Answer second(bloc.deleteFavoriteItem(list.state().items.at(1)));
        drain(list.clock);
        QVERIFY(list.state().deleting);
        // The refused call ends at once with a result that has neither data nor an error. It must
        // not be read as a success, hence the empty toast.
        QCOMPARE(second.value, std::optional(ResultValue<bool>{}));
        QCOMPARE(contentAllFavoriteDeleteToast(*second.value), QString());
        list.scripted.forget({u"i1"_s});
        // Completes the first write. Two of the three items remain, so the refused second deletion
        // has not been carried out later.
        ratings.pendingWrites.takeFirst().complete();
        drain(list.clock);
        QCOMPARE(first.value->data, std::optional(true));
        QCOMPARE(list.state().items.size(), 2);
    }

    void aFavoriteRemovedAfterTheListClosedIsStillAnnounced()
    {
        List list(viewAllSource(u"favorite_album"_s), 3);
        FakeFavoriteRatings ratings;
        ratings.holdWrites = true;
        list.inputs->rating = &ratings;
        Heard<ContentFavoriteChangedEvent> favorites(list.events);
        Heard<ZiruzIruzFavoriteChangedEvent> videoFavorites(list.events);
        ContentAllBloc &bloc = list.openLoaded();
        Answer removed(bloc.deleteFavoriteItem(list.state().items.first()));
        drain(list.clock);
        // The bloc is closed and destroyed while the rating write is still open. What runs after
        // the write must not need the bloc any more, and the tests' state() cannot be called from
        // here on.
        bloc.close();
        list.bloc.reset();
        ratings.pendingWrites.takeFirst().complete();
        drain(list.clock);
        QCOMPARE(removed.value->data, std::optional(true));
        // The favorite is gone on the server even though its list is closed, so other screens
        // still have to hear of it.
        QCOMPARE(favorites.seen.size(), 1);
        QCOMPARE(favorites.seen.first().itemId, u"i1"_s);
        QCOMPARE(videoFavorites.seen.size(), 1);
    }

    void favoriteChangesElsewhereReloadListsOfTheirKind()
    {
        List list(viewAllSource(u"favorite_album"_s), 5);
        list.openLoaded();
        const int before = int(list.scripted.asked.size());
        // A track event must leave an album list alone; the album event after it costs one reload.
        list.events.publish(ContentFavoriteChangedEvent{.kind = ContentItemKind::track});
        drain(list.clock);
        QCOMPARE(list.scripted.asked.size(), before);
        list.events.publish(ContentFavoriteChangedEvent{.kind = ContentItemKind::album});
        drain(list.clock);
        QCOMPARE(list.scripted.asked.size(), before + 1);
        // A closed list hears nothing.
        list.bloc->close();
        list.events.publish(ContentFavoriteChangedEvent{.kind = ContentItemKind::album});
        drain(list.clock);
        QCOMPARE(list.scripted.asked.size(), before + 1);
    }

    void likesAndEditsFromOtherScreensPatchTheRows()
    {
        List list(viewAllSource(u"users/4711/playlists"_s), 3, ContentItemKind::playlist);
        list.openLoaded();
        // No pages may be requested for the like or the edit. The count is checked at the very
        // end, where a single extra request belongs to the announced deletion.
        const int pages = int(list.scripted.asked.size());
        list.events.publish(
            PlaylistLikeChangedEvent{.playlistId = u"i2"_s, .thumbup = true, .likeCount = 8});
        drain(list.clock);
        QCOMPARE(list.state().items.at(1).raw.value("thumbupCount", 0), 8);
        // The neighbouring row must stay untouched; a missing count is read as 0.
        QCOMPARE(list.state().items.at(0).raw.value("thumbupCount", 0), 0);
        const ContentItem edited{
            .kind = ContentItemKind::playlist, .id = u"i3"_s, .title = u"Renamed"_s};
        // The event carries the whole edited item, so the row can be replaced without asking the
        // source.
        list.events.publish(PlaylistEditedEvent{.playlistId = u"i3"_s, .item = edited});
        drain(list.clock);
        QCOMPARE(list.state().items.at(2).title, u"Renamed"_s);
        // A deletion announced elsewhere reloads a playlist list.
        list.events.publish(HomeMyPlaylistRefreshRequestedEvent{});
        drain(list.clock);
        QCOMPARE(list.scripted.asked.size(), pages + 1);
    }

    void changedFoldersEmptyTheFolderCacheFirst()
    {
        List list(viewAllSource(u"library_folder:3:album"_s), 3);
        QStringList log;
        // Has to be set before the list opens. The callback writes into a local log, so the test
        // can see that it ran.
        list.inputs->onLibraryFoldersChanged = [&log] { log.append(u"cache emptied"_s); };
        list.openLoaded();
        // With the answer held, the log entry and the waiting request are both seen before any new
        // page has arrived. The release at the end lets the reload finish.
        list.scripted.holdPages = true;
        list.events.publish(LibraryFoldersChangedEvent{});
        drain(list.clock);
        QCOMPARE(log, QStringList{u"cache emptied"_s});
        QCOMPARE(list.scripted.pending.size(), 1);
        list.scripted.release();
        drain(list.clock);
    }

    void artistsWithoutPicturesGetThemOnce()
    {
        List list(viewAllSource(u"favorite_artist"_s), 0);
        list.scripted.items = artists({u"a1"_s, u"a2"_s, u"a3"_s});
        // a3 already has a picture, a1 has one to be found and a2 has none, so the three artists
        // cover the possible outcomes.
        list.scripted.items[2].imageUrl = u"https://img.example/a3.jpg"_s;
        list.scripted.pictures = {{u"a1"_s, u"https://img.example/a1.jpg"_s}};
        ArtistImageOverrideStore store;
        const ContentArtistImageFill fill(store);
        // Both the store and the fill are given to the inputs before opening, because the look-up
        // starts with the first page.
        list.inputs->artistImages = &store;
        list.inputs->artistImageFill = &fill;
        ContentAllBloc &bloc = list.openLoaded();
        // The usable picture is not looked up.
        QCOMPARE(list.scripted.looked, (QStringList{u"a1"_s, u"a2"_s}));
        QCOMPARE(list.state().items.at(0).imageUrl, std::optional(u"https://img.example/a1.jpg"_s));
        QVERIFY(!list.state().items.at(1).imageUrl);
        // The same artists in view again ask nothing; a reload takes the found picture from the
        // store and does not ask again for the one that had none.
        bloc.updateArtistFillPreferred(list.state().items.toList());
        drain(list.clock);
        bloc.updateArtistFillPreferred(list.state().items.toList());
        const auto refreshed = bloc.refresh();
        drain(list.clock);
        // Still one look-up each after two more calls and a reload. The miss for a2 is remembered
        // too, otherwise each scroll or reload would ask for it again.
        QCOMPARE(list.scripted.looked, (QStringList{u"a1"_s, u"a2"_s}));
        QCOMPARE(list.state().items.at(0).imageUrl, std::optional(u"https://img.example/a1.jpg"_s));
    }

    void aReloadDropsTheLookUpOfTheOldList()
    {
        List list(viewAllSource(u"favorite_artist"_s), 0);
        list.scripted.items = artists({u"a1"_s});
        list.scripted.pictures = {{u"a1"_s, u"https://img.example/a1.jpg"_s}};
        // Keeps the look-up open, so that the list can be reloaded before the answer arrives.
        list.scripted.holdPictures = true;
        ArtistImageOverrideStore store;
        const ContentArtistImageFill fill(store);
        list.inputs->artistImages = &store;
        list.inputs->artistImageFill = &fill;
        ContentAllBloc &bloc = list.openLoaded();
        QCOMPARE(list.scripted.pendingPictures.size(), 1);
        const auto refreshed = bloc.refresh();
        drain(list.clock);
        // The reload forgot what was tried: it asks again.
        QCOMPARE(list.scripted.pendingPictures.size(), 2);
        // Answers the look-up of the old list. Its picture must not be set, although the artist
        // has the same id in the new list.
        list.scripted.releasePicture(0);
        drain(list.clock);
        QVERIFY(!list.state().items.first().imageUrl);
        // The first answer has left the queue, so position 0 is now the look-up made after the
        // reload. This one is applied.
        list.scripted.releasePicture(0);
        drain(list.clock);
        QCOMPARE(
            list.state().items.first().imageUrl, std::optional(u"https://img.example/a1.jpg"_s));
    }

    void aPlayGoesThroughTheListsSourceWithoutShuffle()
    {
        List list(viewAllSource(u"favorite_track"_s), 2, ContentItemKind::track);
        ContentAllBloc &bloc = list.openLoaded();
        Answer played(bloc.play(list.state().items.first(), QueuePlayMode::replace));
        drain(list.clock);
        QCOMPARE(played.value->data, std::optional(true));
        // The source receives the play once, with the id of the chosen item.
        QCOMPARE(list.scripted.plays, QStringList{u"i1"_s});
        list.scripted.failPlays = true;
        Answer failed(bloc.play(list.state().items.first(), QueuePlayMode::replace));
        drain(list.clock);
        // A failed play also comes back as a result with an error message, so the caller has no
        // exception to catch.
        QCOMPARE(failed.value->error->message, u"no_connected_device"_s);
    }

    // The list hands the events of its paging, letter seek, sorts and deletes to those parts:
    // every event it takes reaches a handler, none is dropped as unknown.
    void everyEventTheListTakesHasAHandler()
    {
        // Created before the list, so that messages logged while it opens are captured as well.
        CapturedLog log;
        List list(viewAllSource(u"favorite_track"_s), 2, ContentItemKind::track);
        ContentAllBloc &bloc = list.openLoaded();
        // Copied before the events are sent, because some of them delete, reload or filter rows
        // while later ones still need the item.
        const ContentItem item = list.state().items.first();
        // Events are added directly instead of through the bloc's methods, since a method could
        // return early and never send its event. Several carry default values; the test asks
        // whether they are handled, not what they change.
        bloc.add(ContentAllRefreshEvent{});
        bloc.add(ContentAllLoadMoreEvent{});
        bloc.add(ContentAllLoadRemainingEvent{});
        bloc.add(ContentAllLoadPreviousEvent{});
        bloc.add(ContentAllSeekLetterEvent{.letter = u"M"_s});
        bloc.add(ContentAllFillGapEvent{});
        bloc.add(ContentAllSearchQueryChanged{.query = u"i"_s});
        bloc.add(ContentAllToastShownEvent{});
        bloc.add(ContentAllDeferredTotalResolved{.total = 2});
        bloc.add(ContentAllFavoriteSortChanged{.suffix = u"_TITLE"_s});
        bloc.add(ContentAllMusicAlbumSortChanged{.index = 2});
        bloc.add(ContentAllQobuzReleaseSortChanged{.index = 1});
        bloc.add(ContentAllTidalMySortChanged{});
        bloc.add(ContentAllDeleteModeToggled{});
        bloc.add(ContentAllSelectionToggled{.key = u"i1"_s});
        bloc.add(ContentAllSelectAllToggled{});
        bloc.add(ContentAllDeleteSelectedEvent{});
        bloc.add(ContentAllFavoriteItemDeleteEvent{.item = item});
        bloc.add(ContentAllPlayRequested{.item = item});
        bloc.add(ContentAllPlaylistEdited{});
        bloc.add(ContentAllPlaylistLiked{});
        bloc.add(ContentAllFillArtistImages{.items = {item}});
        bloc.add(ContentAllLoadingEvent{});
        // The initial fetch goes last, after the loading event, so the list can settle and the
        // final check finds it loaded.
        bloc.add(ContentAllFetchEvent{.initial = true});
        drain(list.clock);
        QCOMPARE(log.count(u"has no handler"_s), 0);
        QCOMPARE(list.state().status, ContentAllStatus::loaded);
    }
};

} // namespace orvia::test

using orvia::test::ContentListChangesTest;
ORVIA_TEST(ContentListChangesTest)

#include "content_list_changes_test.moc"
