#include "test_registry.h"

#include "captured_log.h"
#include "detail_rig.h"

#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace detail_rig;

// An event type the holder has no handler for. everyEventReachesAHandler adds it last as a
// control, to show that the log count it relies on really rises for an unhandled event.
struct UnhandledEvent
{
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs the private slots in declaration order, and a slot named with the suffix _data
// fills the table for the slot of the same name. Each test builds its own BlocRig, so nothing
// carries over between them. Q_OBJECT in a .cpp file needs the .moc include at the end, without
// which the class does not link.
class DetailBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Overlapping loads

    void aSwitchOfStreamerDuringAWholeLoadShowsOnlyTheNewStreamersRows()
    {
        // A Tidal playlist is loaded whole, in pages of 50, without any scroll. The 120 old rows
        // would take three pages, so a superseded load that kept running would show itself by
        // asking for the second.
        BlocRig r(ContentProviderKind::Tidal);
        r.source.rows = tracksOf(u"old"_s, 120);
        r.source.holdPages = true;
        r.open(playlistOf(u"p"_s));
        QCOMPARE(r.source.pendingPages.size(), 1);

        // The app switches to another streamer while the old one's first page is on its way.
        r.source.rows = tracksOf(u"new"_s, 60);
        // The event starts a second load while the first request is still unanswered. After it,
        // pendingPages holds the old page at index 0 and the new one at index 1.
        r.events.publish(DeviceChangedEvent{});
        r.clock.settle();
        QCOMPARE(r.source.pendingPages.size(), 2);
        // Index 1 is released twice on purpose. The first release answers the new load's rows 1 to
        // 50; the load then asks for 50+50, which takes index 1 again because the old page still
        // sits at 0. The second release brings the last 10 rows.
        r.source.release(1);
        r.clock.settle();
        r.source.release(1);
        r.clock.settle();
        QVERIFY(r.state().done);
        QCOMPARE(r.state().items.size(), 60);

        // The old load's page arrives last: dropped, and that load asks for nothing more.
        r.source.release(0);
        // Settling gives the old load its chance to go on to its next page. The empty pendingPages
        // then proves that it stopped.
        r.clock.settle();
        QCOMPARE(r.source.pendingPages.size(), 0);
        const QStringList ids = idsOf(r.state().items);
        // The ids would reveal old rows that replaced new ones; the count of 60 reveals rows
        // appended to them.
        QVERIFY(std::all_of(
            ids.cbegin(), ids.cend(), [](const QString &id) { return id.startsWith(u"new"_s); }));
        QCOMPARE(r.state().items.size(), 60);
        QCOMPARE(r.source.asked, (QStringList{u"0+50 desc"_s, u"0+50 desc"_s, u"50+50 desc"_s}));
        // The row model behind rows() has to agree with the state's items, so a dropped page must
        // not reach it either.
        QCOMPARE(r.bloc->rows()->count(), 60);
    }

    void aLoadMoreOvertakenByAReloadIsDroppedAndTheNewCursorStays()
    {
        // Bugs playlists load one page of 100 and wait for loadMore(), unlike the whole load of a
        // Tidal playlist. With 250 rows the page is not done after opening, which leaves room for
        // a second request to be overtaken.
        BlocRig r(ContentProviderKind::Bugs);
        r.source.rows = tracksOf(u"a"_s, 250);
        r.open(playlistOf(u"p"_s));
        QCOMPARE(r.state().items.size(), 100);
        QVERIFY(!r.state().done);

        r.source.holdPages = true;
        // Held back, this request for rows 101 to 200 becomes index 0 in pendingPages. The
        // reload's first page queues behind it as index 1, so the test can answer them in reverse
        // order.
        const auto more = BlocRig::answerOf(r.bloc->loadMore());
        r.clock.settle();
        QCOMPARE(r.source.asked.last(), u"100+100 desc"_s);
        // A playlist edit elsewhere reloads the page meanwhile.
        r.source.rows = tracksOf(u"b"_s, 250);
        r.bloc->add(DetailFetchEvent{});
        r.clock.settle();
        r.source.release(1);
        r.clock.settle();
        QCOMPARE(idsOf(r.state().items).first(), u"b1"_s);
        QCOMPARE(r.state().items.size(), 100);

        r.source.release(0);
        r.clock.settle();
        QVERIFY(*more);
        // The overtaken call is still answered, with a default-built result that carries neither
        // success nor an error. Its caller is not left waiting and has no failure to show.
        QCOMPARE(**more, ResultValue<bool>{});
        QCOMPARE(r.state().items.size(), 100);
        // The loading mark must be cleared although the page itself was dropped; the loadMore()
        // below depends on being let through.
        QVERIFY(!r.state().loadingMore);

        // The new load's cursor is its own: the next page follows its first.
        r.source.holdPages = false;
        const auto next = BlocRig::answerOf(r.bloc->loadMore());
        r.clock.settle();
        // The offset is 100 again and not 200, so the dropped page did not move the new load's
        // cursor.
        QCOMPARE(r.source.asked.last(), u"100+100 desc"_s);
        QCOMPARE(**next, ResultValue<bool>::fromSuccess(true));
        QCOMPARE(r.state().items.size(), 200);
        // Index 150 counts from zero: 100 rows of the first page, then the 51st row of the second,
        // which is b151.
        QCOMPARE(idsOf(r.state().items).at(150), u"b151"_s);
    }

    // Replies

    void theFetchFailsOnlyWhenTheHeaderAndTheFirstRowsFail_data()
    {
        // The reply and the status follow different rules. The reply fails when header and rows
        // both fail, while the status follows the rows alone. With only the rows failing, the
        // status is error and yet the reply is a success.
        QTest::addColumn<bool>("headerFails");
        QTest::addColumn<bool>("rowsFail");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("status");
        QTest::addRow("both fail") << true << true << true << int(DetailStatus::error);
        QTest::addRow("only the rows fail") << false << true << false << int(DetailStatus::error);
        QTest::addRow("only the header fails")
            << true << false << false << int(DetailStatus::loaded);
        QTest::addRow("nothing fails") << false << false << false << int(DetailStatus::loaded);
    }
    void theFetchFailsOnlyWhenTheHeaderAndTheFirstRowsFail()
    {
        QFETCH(bool, headerFails);
        QFETCH(bool, rowsFail);
        QFETCH(bool, failed);
        QFETCH(int, status);
        BlocRig r(ContentProviderKind::Bugs);
        r.source.rows = tracksOf(u"t"_s, 3);
        r.source.failDetail = headerFails;
        // Offset 0 is the first page, so the load gets no rows at all.
        if (rowsFail)
            r.source.failOffsets.insert(0);
        // The false argument is passed so that the fetch() below is the call whose reply is caught
        // and judged.
        r.open(playlistOf(u"p"_s), false);
        const auto reply = BlocRig::answerOf(r.bloc->fetch());
        r.clock.settle();
        QVERIFY(*reply);
        QCOMPARE((*reply)->error.has_value(), failed);
        if (failed)
            QCOMPARE((*reply)->error->message, u"load_failed"_s);
        else
            QCOMPARE((*reply)->data, std::optional(true));
        QCOMPARE(int(r.state().status), status);
        // Done is set after a failed first page too, and not just because 3 rows fit in one page
        // of 100.
        QVERIFY(r.state().done);
        QVERIFY(!r.state().loadingMore);
    }

    void aFailedLoadMoreRepliesItsFailureAndTheNextScrollAsksAgain()
    {
        // The failure is tied to offset 100, so the first page arrives normally and just the
        // second one is refused.
        BlocRig r(ContentProviderKind::Bugs);
        r.source.rows = tracksOf(u"t"_s, 250);
        r.source.failOffsets.insert(100);
        r.open(playlistOf(u"p"_s));

        const auto failed = BlocRig::answerOf(r.bloc->loadMore());
        r.clock.settle();
        // The fallback ErrorValue keeps a missing error from being read through an empty optional;
        // the comparison then fails with a plain message mismatch.
        QCOMPARE((*failed)->error.value_or(ErrorValue{}).message, u"load_failed"_s);
        QCOMPARE(r.state().items.size(), 100);
        // A failed further page leaves the list usable: the 100 rows stay, the status stays
        // loaded, and with done and loadingMore both false the next scroll is free to ask again.
        QVERIFY(!r.state().done);
        QVERIFY(!r.state().loadingMore);
        QCOMPARE(int(r.state().status), int(DetailStatus::loaded));

        r.source.failOffsets.clear();
        const auto retried = BlocRig::answerOf(r.bloc->loadMore());
        r.clock.settle();
        QCOMPARE(**retried, ResultValue<bool>::fromSuccess(true));
        // Offset 100 appears twice because a refused page does not advance the cursor. Advancing
        // it would silently skip rows 101 to 200.
        QCOMPARE(
            r.source.asked, (QStringList{u"0+100 desc"_s, u"100+100 desc"_s, u"100+100 desc"_s}));
        QCOMPARE(r.state().items.size(), 200);
    }

    void loadMoreWhileLoadingOrDoneAsksNothing()
    {
        // 80 rows are fewer than a page of 100, so the load is done after one request.
        BlocRig r(ContentProviderKind::Bugs);
        r.source.rows = tracksOf(u"t"_s, 80);
        r.open(playlistOf(u"p"_s));
        QVERIFY(r.state().done);
        const auto ignored = BlocRig::answerOf(r.bloc->loadMore());
        r.clock.settle();
        // An ignored call is answered with the empty result, which differs from both a success and
        // a failure. The single recorded request shows that the source was not asked.
        QCOMPARE(**ignored, ResultValue<bool>{});
        QCOMPARE(r.source.asked.size(), 1);
    }

    // Stars

    void twoQuickTapsWithTheFirstFailingKeepTheSecondStar()
    {
        // With holdWrites set, a rating write waits in pendingWrites until the test completes it,
        // so a second tap can be made while the first is still unanswered.
        BlocRig r;
        r.ratings.holdWrites = true;
        QStringList announced;
        const EventSubscription seen = r.events.subscribe<ContentFavoriteChangedEvent>(
            [&announced](const ContentFavoriteChangedEvent &event) {
                announced.append(event.itemId + u'=' + QString::number(event.star));
            });
        r.open(albumOf(u"a"_s));
        QVERIFY(r.state().favoriteSupported);
        QCOMPARE(r.state().favoriteStar, 0);

        // Both taps are made before the clock runs. They step the star from 0 to 1 and from 1 to
        // 2, the second building on the star already shown and not on the one the cloud has
        // confirmed.
        const auto first = BlocRig::answerOf(r.bloc->toggleFavorite());
        const auto second = BlocRig::answerOf(r.bloc->toggleFavorite());
        r.clock.settle();
        // Both taps show at once; the second write waits for the first.
        QCOMPARE(r.state().favoriteStar, 2);
        QCOMPARE(r.ratings.writes, QStringList{u"TIDAL|a=1"_s});

        // The flag has to be set before complete(), since the outcome is settled when the held
        // write goes on. Its refusal lets the waiting second write start, which is why a=2 is
        // recorded next.
        r.ratings.failWrites = true;
        r.ratings.pendingWrites.takeFirst().complete();
        r.clock.settle();
        QCOMPARE((*first)->error.value_or(ErrorValue{}).message, u"rating write refused"_s);
        // The page shows the second tap's star, which the failed first step does not take back.
        QCOMPARE(r.state().favoriteStar, 2);
        QCOMPARE(r.ratings.writes, (QStringList{u"TIDAL|a=1"_s, u"TIDAL|a=2"_s}));

        // Cleared before the second write completes, so that this one is accepted.
        r.ratings.failWrites = false;
        r.ratings.pendingWrites.takeFirst().complete();
        r.clock.settle();
        QCOMPARE(**second, ResultValue<bool>::fromSuccess(true));
        QCOMPARE(r.state().favoriteStar, 2);
        QCOMPARE(r.ratings.cloud.value(u"TIDAL|a"_s), 2);
        // From the cloud's 0: the source's own favourite is set once.
        QCOMPARE(r.source.favorites, QStringList{u"add a"_s});
        // One announcement for two taps: the refused step to 1 is not published, so other
        // listeners hear only the star that was stored.
        QCOMPARE(announced, QStringList{u"a=2"_s});
    }

    void aFailedTapShowsTheStarTheCloudHolds()
    {
        // The tap tries the step from 2 to 3 and is refused. Both the page and the cache must
        // return to 2, or the star would disagree with the cloud the next time it is read.
        BlocRig r;
        r.ratings.cloud.insert(u"TIDAL|a"_s, 2);
        r.open(albumOf(u"a"_s));
        QCOMPARE(r.state().favoriteStar, 2);
        r.ratings.failWrites = true;
        const auto reply = BlocRig::answerOf(r.bloc->toggleFavorite());
        r.clock.settle();
        QVERIFY((*reply)->error);
        QCOMPARE(r.state().favoriteStar, 2);
        QCOMPARE(r.ratings.cache.value(u"TIDAL|a"_s), 2);
        // The source's own favourite is left alone here. It follows crossings of zero, and neither
        // 2 nor the attempted 3 is zero.
        QVERIFY(r.source.favorites.isEmpty());
    }

    void stepsGoRoundAndCrossZeroOnce()
    {
        // The star steps 0, 1, 2, 3 and back to 0. Starting at 3, the first tap gives 0 and
        // removes the source's favourite; the second gives 1 and adds it. Steps between 1 and 3
        // would not touch it.
        BlocRig r;
        r.ratings.cloud.insert(u"TIDAL|a"_s, 3);
        r.open(albumOf(u"a"_s));
        QCOMPARE(r.state().favoriteStar, 3);
        const auto off = BlocRig::answerOf(r.bloc->toggleFavorite());
        r.clock.settle();
        QCOMPARE(**off, ResultValue<bool>::fromSuccess(true));
        QCOMPARE(r.state().favoriteStar, 0);
        QCOMPARE(r.source.favorites, QStringList{u"remove a"_s});
        const auto on = BlocRig::answerOf(r.bloc->toggleFavorite());
        r.clock.settle();
        QCOMPARE(r.state().favoriteStar, 1);
        QCOMPARE(r.source.favorites, (QStringList{u"remove a"_s, u"add a"_s}));
    }

    void noStarIsOfferedWithoutAMemberForTailoredAndWeeklyItems_data()
    {
        // A star needs both a signed-in member and an item that is neither tailored nor weekly.
        // The rows change one condition at a time against the plain album that passes.
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<Json>("raw");
        QTest::addColumn<bool>("offered");
        QTest::addRow("member, plain album") << true << Json::object() << true;
        QTest::addRow("no member") << false << Json::object() << false;
        QTest::addRow("tailored") << true << Json{{"tailored", true}} << false;
        QTest::addRow("weekly") << true << Json{{"type", "weekly"}} << false;
    }
    void noStarIsOfferedWithoutAMemberForTailoredAndWeeklyItems()
    {
        QFETCH(bool, signedIn);
        QFETCH(Json, raw);
        QFETCH(bool, offered);
        BlocRig r;
        // Set before open(), because the holder works out whether to offer the star while opening
        // the item.
        r.ratings.signedIn = signedIn;
        r.open(albumOf(u"a"_s, raw));
        QCOMPARE(r.state().favoriteSupported, offered);
        const auto reply = BlocRig::answerOf(r.bloc->toggleFavorite());
        r.clock.settle();
        // The toggle has to keep the same rule as the button: with no star offered it brings back
        // no data, even when called directly.
        QCOMPARE((*reply)->data.has_value(), offered);
    }

    void aStarSetElsewhereIsTakenOver()
    {
        BlocRig r;
        r.open(albumOf(u"a"_s));
        // Matched by item id: a change to another item leaves this page's star at 0, although the
        // media type is the same.
        r.events.publish(ContentFavoriteChangedEvent{
            .mediaType = u"TIDAL"_s, .itemId = u"other"_s, .star = 3, .item = albumOf(u"other"_s)});
        r.clock.settle();
        QCOMPARE(r.state().favoriteStar, 0);
        // A star above the range is limited to the highest one, so 7 is shown as 3. Taken over as
        // it is, it would fall outside the cycle that taps step through.
        r.events.publish(ContentFavoriteChangedEvent{
            .mediaType = u"TIDAL"_s, .itemId = u"a"_s, .star = 7, .item = albumOf(u"a"_s)});
        r.clock.settle();
        QCOMPARE(r.state().favoriteStar, 3);
    }

    // Related sections and other versions

    void otherVersionsGoAtTheirPlaceWithTheFirstPagesIsrc_data()
    {
        // The first column holds the section titles the source returns, the second the titles the
        // page should show. With a label section at index 1 the new section goes to index 0, ahead
        // of the section before it. With a video section it goes directly in front, and otherwise
        // last.
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QStringList>("shown");
        QTest::addRow("beside a label's albums")
            << QStringList{u"a"_s, u"qobuz_label_album"_s}
            << QStringList{u"str_dif_album"_s, u"a"_s, u"qobuz_label_album"_s};
        QTest::addRow("before the video section")
            << QStringList{u"a"_s, u"ziruziruz_content_title"_s, u"b"_s}
            << QStringList{u"a"_s, u"str_dif_album"_s, u"ziruziruz_content_title"_s, u"b"_s};
        QTest::addRow("at the end")
            << QStringList{u"a"_s, u"b"_s} << QStringList{u"a"_s, u"b"_s, u"str_dif_album"_s};
        QTest::addRow("no sections") << QStringList{} << QStringList{u"str_dif_album"_s};
    }
    void otherVersionsGoAtTheirPlaceWithTheFirstPagesIsrc()
    {
        QFETCH(QStringList, sections);
        QFETCH(QStringList, shown);
        QStringList asked;
        BlocRig r(ContentProviderKind::Qobuz);
        r.source.id = u"QOBUZ"_s;
        // The finder has to be in place before open(), which starts the load that uses it. Just
        // two lookups are supplied, one by code and one by title, so the test can tell which kind
        // each service is asked for.
        r.finder = std::make_unique<CrossServiceAlbumFinder>(CrossServiceAlbumFinder::Services{
            .tidal = {.byTitle = {},
                .byIsrc = [&asked](QString isrc) -> QCoro::Task<QList<ContentItem>> {
                    // This lambda is not a coroutine itself: it notes the call and hands back the
                    // task of another function. The entry is therefore made when the lookup is
                    // called, whenever the task is awaited.
                    asked.append(u"isrc "_s + isrc);
                    return makeAlbums();
                }},
            .bugs = {.byTitle
                = [&asked](QString query, QString filter) -> QCoro::Task<QList<ContentItem>> {
                         asked.append(query + u" | "_s + filter);
                         return noAlbums();
                     },
                .byIsrc = {}},
            .qobuz = {},
            .appleMusic = {}});
        QList<ContentModule> modules;
        for (const QString &title : sections)
            modules.append(ContentModule{.title = title});
        r.source.moduleLists = {modules};
        r.source.rows = tracksOf(u"t"_s, 3);
        // The first row is given no code here and the next two get different ones. The search is
        // expected to use SECOND, the first code found in row order.
        r.source.rows[1].raw["isrc"] = "SECOND";
        r.source.rows[2].raw["isrc"] = "THIRD";
        // The title carries a bracketed edition note so that the two search texts differ. The
        // query keeps the full title and adds the artist's name, while the filter is cut down to
        // Blue.
        ContentItem album = albumOf(u"q1"_s, Json{{"artist", Json{{"name", "Singer"}}}});
        album.title = u"Blue (2019 Remaster)"_s;
        r.open(album);
        QStringList titles;
        for (const ContentModule &module : r.state().extraModules)
            titles.append(module.title);
        QCOMPARE(titles, shown);
        QCOMPARE(asked, (QStringList{u"isrc SECOND"_s, u"Blue (2019 Remaster) Singer | Blue"_s}));
        // The section's position varies by row, so it is looked up before its items are checked.
        // The title search found nothing, which leaves the one album from the search by code.
        const int at = int(shown.indexOf(u"str_dif_album"_s));
        QCOMPARE(idsOf(r.state().extraModules.at(at).items), QStringList{u"found"_s});
    }

    void aPlaylistAndARadioPageSearchNoOtherVersions_data()
    {
        // The last row is an album by kind; its _radio entry alone makes it a radio page and rules
        // out the search.
        QTest::addColumn<ContentItem>("item");
        QTest::addRow("playlist") << playlistOf(u"p"_s);
        QTest::addRow("mix") << itemOf(ContentItemKind::mix, u"m"_s);
        QTest::addRow("radio page") << albumOf(u"a"_s, Json{{"_radio", "album"}});
    }
    void aPlaylistAndARadioPageSearchNoOtherVersions()
    {
        QFETCH(ContentItem, item);
        int searches = 0;
        BlocRig r;
        // A working title lookup is supplied, so a count of zero means that the page did not
        // search, not that it had nothing to search with.
        r.finder = std::make_unique<CrossServiceAlbumFinder>(CrossServiceAlbumFinder::Services{
            .tidal = {.byTitle = [&searches](QString, QString) -> QCoro::Task<QList<ContentItem>> {
                          ++searches;
                          return noAlbums();
                      },
                .byIsrc = {}},
            .bugs = {},
            .qobuz = {},
            .appleMusic = {}});
        r.source.rows = tracksOf(u"t"_s, 2);
        r.open(item);
        QCOMPARE(searches, 0);
        // Shows that the load ran to its end, so the zero above was not merely read too early.
        QVERIFY(r.state().done);
    }

    void anEmptyLastSectionListKeepsTheSectionsShown()
    {
        BlocRig r;
        // The source answers with two lists in turn, one section and then none. The closing empty
        // list must not wipe the section already shown.
        r.source.moduleLists = {{ContentModule{.title = u"a"_s}}, {}};
        r.source.rows = tracksOf(u"t"_s, 2);
        r.open(albumOf(u"a"_s));
        QCOMPARE(r.state().extraModules.size(), 1);
    }

    // Rows and orders

    void anOwnedCloudPlaylistShowsTheCoverOfItsFirstRow()
    {
        // The owned playlist takes its cover from its first row, so the cover is unknown until
        // rows arrive. Holding the page back makes that interval visible as coverPending.
        BlocRig r(ContentProviderKind::OrviaHome);
        r.source.rows = tracksOf(u"t"_s, 3);
        r.source.holdPages = true;
        ContentItem playlist = playlistOf(u"p"_s, Json{{"isOrvia", true}});
        r.open(playlist);
        QVERIFY(r.state().coverPending);
        r.source.release();
        r.clock.settle();
        QVERIFY(!r.state().coverPending);
        QCOMPARE(r.state().header.imageUrl, std::optional(u"https://img.invalid/t1.jpg"_s));

        // The rows' new order puts another row first: its cover follows.
        r.source.holdPages = false;
        // In ascending order the source returns the three rows reversed, with t3 first. The cover
        // must be derived again from the new first row instead of staying at t1.
        r.bloc->blocToToggleSort();
        r.clock.settle();
        QVERIFY(r.state().sortAscending);
        QCOMPARE(r.source.asked.last(), u"0+500 asc"_s);
        QCOMPARE(r.state().header.imageUrl, std::optional(u"https://img.invalid/t3.jpg"_s));
        // The choice is also written to the view options, so it outlives this page's state.
        QVERIFY(r.listView.trackSortToggle());
    }

    void aPlaylistImportedFromAServiceLoadsDescending()
    {
        // The saved option says ascending and the state shows it, yet the request goes out as
        // desc. For a playlist with isOrvia false the saved order does not decide the request.
        BlocRig r(ContentProviderKind::OrviaHome);
        (void)r.listView.setTrackSortToggle(true);
        r.source.rows = tracksOf(u"t"_s, 3);
        r.open(playlistOf(u"p"_s, Json{{"isOrvia", false}}));
        QVERIFY(r.state().sortAscending);
        QCOMPARE(r.source.asked, QStringList{u"0+500 desc"_s});
    }

    void aWholeLoadWithoutATotalStopsAtTheFirstShortPage()
    {
        // Without a total the load can tell the end only by a short page. 120 rows come as 50, 50
        // and 20, and the 20 ends it after three requests. The total stays unset and is not filled
        // in from the row count.
        BlocRig r(ContentProviderKind::Tidal);
        r.source.tellTotal = false;
        r.source.rows = tracksOf(u"t"_s, 120);
        r.open(playlistOf(u"p"_s));
        QCOMPARE(r.source.asked, (QStringList{u"0+50 desc"_s, u"50+50 desc"_s, u"100+50 desc"_s}));
        QCOMPARE(r.state().items.size(), 120);
        QVERIFY(r.state().done);
        QCOMPARE(r.state().total, std::nullopt);
    }

    void loadAllRemainingPagesThroughAPlaylist()
    {
        // Opening loads 100 rows, and the call fetches 100 and 50 more, three requests in all. The
        // second call answers with the complete list from the state and adds no request.
        BlocRig r(ContentProviderKind::Bugs);
        r.source.rows = tracksOf(u"t"_s, 250);
        r.open(playlistOf(u"p"_s));
        const auto all = BlocRig::answerOf(r.bloc->loadAllRemaining());
        r.clock.settle();
        QVERIFY(*all);
        QCOMPARE((*all)->size(), 250);
        QVERIFY(r.state().done);
        const auto again = BlocRig::answerOf(r.bloc->loadAllRemaining());
        r.clock.settle();
        QCOMPARE((*again)->size(), 250);
        QCOMPARE(r.source.asked.size(), 3);
    }

    void loadAllRemainingWaitsForTheWholeLoad()
    {
        // An album of 70 rows loads whole in two pages, 50 and 20. A call made meanwhile has to
        // wait for that load; answering early would hand out a partial list, and loading by itself
        // would ask for pages twice.
        BlocRig r(ContentProviderKind::Tidal);
        r.source.rows = tracksOf(u"t"_s, 70);
        r.source.holdPages = true;
        r.open(albumOf(u"a"_s));
        const auto all = BlocRig::answerOf(r.bloc->loadAllRemaining());
        r.clock.settle();
        QVERIFY(!*all);
        r.source.release();
        r.clock.settle();
        r.source.release();
        r.clock.settle();
        QCOMPARE((*all)->size(), 70);
    }

    void aLibraryAlbumLoadsInItsDefaultOrderAndResortsWithoutARequest()
    {
        // The track numbers put y (1) before x (2), the reverse of how the source sent them, which
        // shows that the default order is applied on load. By plays, y with 9 also comes before x
        // with 1.
        BlocRig r(ContentProviderKind::Music);
        r.source.rows = {itemOf(ContentItemKind::track, u"x"_s, Json{{"#tdx", "2"}, {"#pla", 1}}),
            itemOf(ContentItemKind::track, u"y"_s, Json{{"#tdx", "1"}, {"#pla", 9}})};
        r.open(albumOf(u"a"_s));
        QCOMPARE(r.state().albumTrackSort, MusicAlbumTrackSort::track);
        QCOMPARE(idsOf(r.state().items), (QStringList{u"y"_s, u"x"_s}));
        // The state is read back without settling the clock, so the new order has to be in place
        // when the call returns. Sorting works on the rows already loaded, hence the single
        // request.
        r.bloc->blocToChangeAlbumTrackSort(int(MusicAlbumTrackSort::plays));
        QCOMPARE(idsOf(r.state().items), (QStringList{u"y"_s, u"x"_s}));
        r.bloc->blocToChangeAlbumTrackSort(int(MusicAlbumTrackSort::storage));
        QCOMPARE(r.state().albumTrackSort, MusicAlbumTrackSort::storage);
        QCOMPARE(r.source.asked.size(), 1);

        // A reload goes back to the album's default order.
        r.bloc->add(DetailFetchEvent{});
        r.clock.settle();
        QCOMPARE(r.state().albumTrackSort, MusicAlbumTrackSort::track);
    }

    void theKugouOrderSwitchReloadsWithItsCode()
    {
        // The order is chosen by the service, so the switch cannot sort loaded rows. It puts the
        // code into the requested item's raw data, 0 becoming 1, and loads again from offset 0.
        BlocRig r(ContentProviderKind::Kugou);
        r.source.rows = tracksOf(u"t"_s, 3);
        r.open(playlistOf(u"p"_s));
        QCOMPARE(memberText(r.source.requested.last().raw, "kugou_algorithm_sort"), u"0"_s);
        r.bloc->blocToToggleKugouAlgorithm();
        r.clock.settle();
        QCOMPARE(r.state().kugouAlgorithmSort, 1);
        QCOMPARE(r.source.asked.last(), u"0+100 desc"_s);
        QCOMPARE(memberText(r.source.requested.last().raw, "kugou_algorithm_sort"), u"1"_s);
    }

    // Header

    void aRecordKeepsTheCardsCoverAndFillsAnEmptyTitle()
    {
        // The record has no title, a subtitle and another picture. The merged header keeps the
        // card's title and picture and takes the subtitle and raw data from the record. The
        // picture stays as it was so the cover does not change once the record arrives.
        BlocRig r;
        r.source.record = itemOf(ContentItemKind::album, u"a"_s, Json{{"full", true}}, QString(),
            u"https://img.invalid/record.jpg"_s);
        r.source.record->subtitle = u"Singer"_s;
        r.open(albumOf(u"a"_s));
        QCOMPARE(r.state().header.title, u"Card title"_s);
        QCOMPARE(r.state().header.subtitle, u"Singer"_s);
        QCOMPARE(r.state().header.imageUrl, std::optional(u"https://img.invalid/card.jpg"_s));
        QVERIFY(r.state().header.raw.value("full", false));
        // The version counts from 0 for the route item, so one merged record makes it 1.
        QCOMPARE(r.state().headerVersion, 1);
    }

    void aLoadingEventShowsTheRouteItemAgain()
    {
        BlocRig r;
        r.open(albumOf(u"a"_s));
        // A patch trims the title and writes the track count in two places, the total and the
        // header's raw data, so that readers of either see 12.
        r.bloc->add(DetailHeaderPatched{.trackCount = 12, .title = u"  Synced  "_s});
        QCOMPARE(r.state().header.title, u"Synced"_s);
        QCOMPARE(r.state().total, std::optional<qint64>(12));
        QCOMPARE(r.state().header.raw.value("trackCount", 0), 12);
        // Loading starts over from the item the page was opened with. The patch and the version it
        // brought are both dropped, so nothing of an earlier load shows through.
        r.bloc->add(DetailLoadingEvent{});
        QCOMPARE(r.state().header, albumOf(u"a"_s));
        QCOMPARE(r.state().headerVersion, 0);
        QCOMPARE(int(r.state().status), int(DetailStatus::loading));
    }

    void anEditOfTheOwnTidalPlaylistsCoverNeedsNoReload()
    {
        // The skipped reload depends on the raw data marking the playlist as the user's own Tidal
        // one, and on the cover being all that differs.
        BlocRig r;
        r.source.rows = tracksOf(u"t"_s, 2);
        ContentItem own = playlistOf(u"p"_s, Json{{"_tidalMyPlaylist", true}, {"source", "TIDAL"}});
        r.open(own);
        const QStringList before = r.source.asked;
        ContentItem edited = own;
        edited.imageUrl = u"https://resources.invalid/images/new/640x640.jpg"_s;
        r.events.publish(PlaylistEditedEvent{.playlistId = u"p"_s, .item = edited});
        r.clock.settle();
        QCOMPARE(r.state().header.imageUrl, edited.imageUrl);
        QCOMPARE(r.source.asked, before);

        // Another edit (the title) reloads.
        edited.title = u"Renamed"_s;
        // The title now differs from the header, so the edit costs a load. Two rows fit in one
        // page, which makes that exactly one more request.
        r.events.publish(PlaylistEditedEvent{.playlistId = u"p"_s, .item = edited});
        r.clock.settle();
        QCOMPARE(r.state().header.title, u"Renamed"_s);
        QCOMPARE(r.source.asked.size(), before.size() + 1);
        // An edit of another playlist changes nothing.
        r.events.publish(PlaylistEditedEvent{.playlistId = u"other"_s});
        r.clock.settle();
        QCOMPARE(r.source.asked.size(), before.size() + 1);
    }

    void aLikeOfThisPlaylistIsTakenOnce()
    {
        BlocRig r;
        // The page is opened as p with the client key ck, and the like events name ck. A playlist
        // must be recognised by this key as well as by its id.
        r.open(playlistOf(u"p"_s, Json{{"clientKey", "ck"}}));
        // The spy is attached after opening, so state changes made by the load are not counted.
        QSignalSpy changes(r.bloc.get(), &DetailBloc::stateChanged);
        r.events.publish(PlaylistLikeChangedEvent{.playlistId = u"other"_s, .thumbup = true});
        r.events.publish(
            PlaylistLikeChangedEvent{.playlistId = u"ck"_s, .thumbup = true, .likeCount = 4});
        r.events.publish(
            PlaylistLikeChangedEvent{.playlistId = u"ck"_s, .thumbup = true, .likeCount = 4});
        r.clock.settle();
        // Three events give one change: the first names another playlist, the second is applied,
        // and the third repeats what the header already holds. The count is stored as
        // thumbupCount.
        QCOMPARE(changes.count(), 1);
        QVERIFY(r.state().header.raw.value("thumbup", false));
        QCOMPARE(r.state().header.raw.value("thumbupCount", 0), 4);
    }

    void albumArtRenamedElsewhereChangesNothingHere()
    {
        BlocRig r;
        r.source.rows = tracksOf(u"t"_s, 2);
        r.open(albumOf(u"a"_s));
        QSignalSpy changes(r.bloc.get(), &DetailBloc::stateChanged);
        // No row or header uses art 9, so the state must not be emitted again for nothing.
        r.events.publish(AlbumArtReplacedEvent{.oldArt = u"9"_s,
            .newArt = u"10"_s,
            .oldArtPath = u"/v1/albumarts/9"_s,
            .newArtPath = u"/v1/albumarts/10"_s});
        r.clock.settle();
        QCOMPARE(changes.count(), 0);
        // The first row has the id t1 and a picture ending in /t1.jpg. Both are renamed in one
        // state change, and just the path part of the address is replaced, so its host stays.
        r.events.publish(AlbumArtReplacedEvent{.oldArt = u"t1"_s,
            .newArt = u"t9"_s,
            .oldArtPath = u"/t1.jpg"_s,
            .newArtPath = u"/t9.jpg"_s});
        r.clock.settle();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(r.state().items.first().id, u"t9"_s);
        QCOMPARE(r.state().items.first().imageUrl, std::optional(u"https://img.invalid/t9.jpg"_s));
    }

    // Artist pages

    void anArtistWithAPictureAsksForNone_data()
    {
        // A picture is asked for when the card has none or when the raw data demands a refresh. A
        // usable picture without that demand costs no request.
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QStringList>("asked");
        QTest::addRow("usable picture")
            << u"https://img.invalid/artist.jpg"_s << false << QStringList{};
        QTest::addRow("refresh asked for")
            << u"https://img.invalid/artist.jpg"_s << true << QStringList{u"ar"_s};
        QTest::addRow("no picture") << QString() << false << QStringList{u"ar"_s};
    }
    void anArtistWithAPictureAsksForNone()
    {
        QFETCH(QString, image);
        QFETCH(bool, refresh);
        QFETCH(QStringList, asked);
        BlocRig r;
        r.source.image = u"https://img.invalid/found.jpg"_s;
        r.source.moduleLists = {{ContentModule{.title = u"sec_top_tracks"_s}}};
        Json raw{{"source", "TIDAL"}};
        if (refresh)
            raw["_refreshArtistImage"] = true;
        r.open(itemOf(ContentItemKind::artist, u"ar"_s, raw, u"Singer"_s,
            image.isEmpty() ? std::nullopt : std::optional(image)));
        QCOMPARE(r.source.imageAsks, asked);
        QCOMPARE(int(r.state().status), int(DetailStatus::loaded));
        QVERIFY(r.state().done);
        QCOMPARE(r.state().artistModules.size(), 1);
        // Where the source was asked, the found picture wins, even over the usable one in the
        // refresh row.
        QCOMPARE(r.state().artistImageUrl,
            std::optional(asked.isEmpty() ? image : u"https://img.invalid/found.jpg"_s));
        // An artist page is built from sections, so it is done without any page of rows being
        // requested.
        QVERIFY(r.source.asked.isEmpty());
    }

    void theKugouArtistFilterReloadsOnlyForNewCodes()
    {
        BlocRig r(ContentProviderKind::Kugou);
        r.source.moduleLists = {{ContentModule{.title = u"songs"_s}}};
        r.open(itemOf(ContentItemKind::artist, u"s1"_s));
        QCOMPARE(r.source.moduleAsks.size(), 1);
        QCOMPARE(memberText(r.source.moduleAsks.last().raw, "kugou_artist_album_sort"), u"3"_s);
        // 1 and 3 are the codes in force from the start, as the first request's album code of 3
        // shows. Choosing them again must not cost a reload.
        r.bloc->blocToChangeKugouArtistSort(1, 3);
        r.clock.settle();
        QCOMPARE(r.source.moduleAsks.size(), 1);
        r.bloc->blocToChangeKugouArtistSort(2, 1);
        r.clock.settle();
        QCOMPARE(r.source.moduleAsks.size(), 2);
        // Both codes travel in the raw data of the request and are kept in the header and state,
        // so the new choice and what the page shows stay together.
        QCOMPARE(memberText(r.source.moduleAsks.last().raw, "kugou_artist_track_sort"), u"2"_s);
        QCOMPARE(memberText(r.state().header.raw, "kugou_artist_album_sort"), u"1"_s);
        QCOMPARE(r.state().kugouArtistTrackSort, 2);
        // Still one section after two loads: the reload replaces the sections and does not append
        // to them.
        QCOMPARE(r.state().artistModules.size(), 1);
    }

    // Play and the view option

    void playGoesThroughTheSourceAndRepliesItsFailure()
    {
        BlocRig r;
        r.open(albumOf(u"a"_s));
        const auto played
            = BlocRig::answerOf(r.bloc->play(albumOf(u"a"_s), QueuePlayMode::replace, true));
        // A play with a progress callback takes another call of the source, recorded as progress
        // instead of play. Both are made before settling and must each get their own reply.
        const auto withProgress = BlocRig::answerOf(r.bloc->play(
            albumOf(u"b"_s), QueuePlayMode::replace, false, [](int, std::optional<int>) {}));
        r.clock.settle();
        QCOMPARE(**played, ResultValue<bool>::fromSuccess(true));
        QCOMPARE(**withProgress, ResultValue<bool>::fromSuccess(true));
        QCOMPARE(r.source.plays, (QStringList{u"play a shuffle"_s, u"progress b"_s}));
        r.source.failPlays = true;
        const auto failed
            = BlocRig::answerOf(r.bloc->play(albumOf(u"a"_s), QueuePlayMode::replace));
        r.clock.settle();
        QCOMPARE((*failed)->error.value_or(ErrorValue{}).message, u"no_connected_device"_s);
    }

    void theVideoViewTwiceIsWhereItStarted()
    {
        BlocRig r;
        r.open(albumOf(u"a"_s));
        // The starting value is read and not assumed, so the test holds whichever view the options
        // begin with. State and stored option are compared at each step because they must change
        // together.
        const bool start = r.state().videoListMode;
        r.bloc->blocToToggleVideoViewMode();
        r.clock.settle();
        QCOMPARE(r.state().videoListMode, !start);
        QCOMPARE(r.listView.detailVideoListMode(), !start);
        r.bloc->blocToToggleVideoViewMode();
        r.clock.settle();
        QCOMPARE(r.state().videoListMode, start);
        QCOMPARE(r.listView.detailVideoListMode(), start);
    }

    void aClosedPageTakesNoMoreAndAnswersItsRequestsEmpty()
    {
        BlocRig r;
        r.source.rows = tracksOf(u"t"_s, 2);
        r.open(albumOf(u"a"_s));
        r.bloc->close();
        // Closing does not destroy the holder, so its methods can still be called. A request made
        // afterwards gets the empty result instead of waiting for ever.
        const auto reply = BlocRig::answerOf(r.bloc->fetch());
        r.clock.settle();
        QCOMPARE(**reply, ResultValue<bool>{});
        r.events.publish(ContentFavoriteChangedEvent{
            .mediaType = u"TIDAL"_s, .itemId = u"a"_s, .star = 2, .item = albumOf(u"a"_s)});
        r.clock.settle();
        // The event matches this album and would have set the star to 2 on an open page, so 0
        // shows that the closed holder no longer takes it.
        QCOMPARE(r.state().favoriteStar, 0);
    }

    // The holder hands its events to the parts that handle them: none may be left without a
    // handler, the sections' artist picture fills of an album and an artist page included.
    void everyEventReachesAHandler()
    {
        // Created before the rig, so that messages from opening and loading are caught as well.
        const CapturedLog log;
        BlocRig r;
        r.source.rows = tracksOf(u"t"_s, 2);
        r.source.moduleLists = {{ContentModule{.title = u"s"_s}}};
        r.open(itemOf(ContentItemKind::artist, u"ar"_s));
        r.open(albumOf(u"a"_s));
        // Taken after the second open(), so the events below go to the album page's holder.
        DetailBloc &bloc = *r.bloc;
        bloc.add(DetailPlayRequested{.item = albumOf(u"a"_s)});
        bloc.add(DetailFavoriteToggled{});
        bloc.add(DetailSortToggled{});
        bloc.add(DetailAlbumTrackSortChanged{.sort = MusicAlbumTrackSort::title});
        bloc.add(DetailKugouAlgorithmToggled{});
        bloc.add(DetailKugouArtistSortChanged{.trackSort = 2, .albumSort = 1});
        bloc.add(DetailVideoViewModeToggled{});
        bloc.add(DetailFavoriteExternalSync{.itemId = u"a"_s, .star = 1, .item = albumOf(u"a"_s)});
        bloc.add(DetailPlaylistLikeExternalSync{.playlistId = u"a"_s, .liked = true});
        bloc.add(DetailHeaderPatched{.title = u"Renamed"_s});
        bloc.add(DetailAlbumArtReplaced{.oldImageId = u"t1"_s, .newImageId = u"t9"_s});
        bloc.add(DetailMetaPatched{.edited = tracksOf(u"t"_s, 1).first(), .title = u"New"_s});
        bloc.add(DetailPlaylistMetaApplied{.item = albumOf(u"a"_s)});
        bloc.add(DetailLoadAllRemainingEvent{});
        bloc.add(DetailLoadMoreEvent{});
        // The events are only queued by add() as far as this test relies on it, so the log is
        // judged after all of them have had their turn.
        r.clock.settle();
        QCOMPARE(log.count(u"has no handler"_s), 0);
        // What the count would show for an event the holder does not take.
        bloc.add(UnhandledEvent{});
        QCOMPARE(log.count(u"has no handler"_s), 1);
    }

private:
    // Static, because the lookup lambdas that call it capture only their log and not the test
    // object. The same holds for noAlbums(), which stands for a search that ran and found nothing.
    static QCoro::Task<QList<ContentItem>> makeAlbums()
    {
        co_return QList<ContentItem>{
            itemOf(ContentItemKind::album, u"found"_s, Json{{"source", "TIDAL"}})};
    }
    static QCoro::Task<QList<ContentItem>> noAlbums() { co_return QList<ContentItem>{}; }
};

} // namespace orvia::test

using orvia::test::DetailBlocTest;
// The macro is given the class name without its namespace, so the using declaration has to come
// before it.
ORVIA_TEST(DetailBlocTest)

#include "detail_bloc_test.moc"
