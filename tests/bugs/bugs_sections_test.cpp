/*
 * Drives BugsSource against a fake Bugs server: a test sets up a PlayRig, scripts answers by
 * method and path, runs a call to its end and checks the modules, items or error key it yields.
 * The recorded requests are checked as well, since several rules say that nothing may be asked.
 * The tabs differ in how they fail: home as a whole, my and explore section by section. A scripted
 * answer stays in force until it is replaced, and requests pile up until they are cleared, so the
 * order of steps within a test matters.
 */
#include "app_error_key.h"
#include "bugs_source_rig.h"
#include "captured_log.h"
#include "test_registry.h"

#include "core/lenient_json.h"
#include "sources/bugs/bugs_source.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace bugs_test_support;
using namespace bugs_source_rig;

namespace {
namespace ORVIA_UNIT {

const QString ArtistAlbums = u"/open/5/artist/9/album"_s;

QStringList titlesOf(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

QString dumped(const Json &json)
{
    return QString::fromStdString(json.dump());
}

Json listOf(const char *json)
{
    return Json::parse(sq(json).toStdString());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A test that needs the fake builds its own PlayRig, so scripted answers, likes and recorded
// requests do not leak into the next test or data row.
class BugsSectionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void homeTabKeepsItsOrderAndFailsWhole()
    {
        PlayRig s;
        // A rig without a user would make the later checks misleading: signed out, the home tab is
        // empty without being an error.
        QVERIFY(s.r.started && s.user);
        const Json albums = listOf("{'list':[{'album_id':3,'title':'A'}]}");
        s.r.bugs.answerJson("GET", u"/open/5/chart/album/day/20151"_s, 200, albums);
        s.r.bugs.answerJson("GET", u"/open/5/genre/album/total/all"_s, 200, albums);
        s.r.bugs.answerJson(
            "GET", u"/open/5/genre/mv/total/all"_s, 200, listOf("{'list':[{'mv_id':6}]}"));
        const auto home = run(s.source.feed(BugsFeedKind::home));
        QVERIFY2(home.value, qPrintable(errorText(home)));
        // The catalogue's tracks carry no music-video id: the video chart is left out.
        QCOMPARE(titlesOf(*home.value),
            (QStringList{u"bugs_chart_album"_s, u"bugs_latest_album"_s, u"bugs_latest_track"_s,
                u"bugs_latest_mv"_s, u"bugs_chart_track"_s}));
        const ContentModule &tracks = home.value->at(2);
        QCOMPARE(tracks.layout, ContentModuleLayout::trackList);
        QCOMPARE(tracks.trackLimit, 5);
        QCOMPARE(
            tracks.viewAll, (ContentViewAll{.path = u"bugs|latest|track"_s, .type = u"TRACK"_s}));
        QCOMPARE(home.value->at(3).layout, ContentModuleLayout::videoCarousel);
        // One failing request is enough to fail the home tab, although the others still answer.
        s.r.bugs.answer("GET", u"/open/5/chart/track/realtime"_s, 500, "{}");
        QVERIFY(run(s.source.feed(BugsFeedKind::home)).error);
        // Signed out: nothing, and nothing is asked.
        s.user.reset();
        // Cleared after the sign-out, so the count covers what the signed-out load alone sends.
        s.r.bugs.clearRequests();
        const auto signedOut = run(s.source.feed(BugsFeedKind::home));
        QVERIFY(signedOut.value && signedOut.value->isEmpty());
        QVERIFY(s.r.bugs.requests().isEmpty());
        QCOMPARE(run(s.source.orviaSections(BugsFeedKind::explore)).value, QList<ContentModule>{});
    }

    void myTabFailsSectionBySection()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        // The tab as a whole still succeeds. The titles that remain leave out this failed list and
        // also the like lists, which come back empty because the fake's member has liked nothing.
        s.r.bugs.answer("GET", u"/open/5/mymusic/track/listened/most"_s, 500, "{}");
        const auto my = run(s.source.feed(BugsFeedKind::my));
        QVERIFY2(my.value, qPrintable(errorText(my)));
        QCOMPARE(titlesOf(*my.value), (QStringList{u"bugs_my_album"_s, u"bugs_recent_track"_s}));
        const ContentModule &mine = my.value->front();
        QCOMPARE(mine.items.size(), 1);
        QCOMPARE(member(mine.items.front().raw, "_bugsMyAlbum")->get<bool>(), true);
        // The collection rows: all five, even empty, and no history asked.
        s.r.bugs.clearRequests();
        const auto collection = run(s.source.myCollectionModules());
        QVERIFY(collection.value);
        QCOMPARE(titlesOf(*collection.value),
            (QStringList{u"bugs_my_album"_s, u"bugs_liked_track"_s, u"bugs_liked_album"_s,
                u"bugs_liked_artist"_s, u"bugs_liked_musicpd"_s}));
        QVERIFY(s.r.bugsRequestsTo(u"/open/5/mymusic/track/listened/recent"_s).isEmpty());
    }

    void exploreTabHasThemesAsChips()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        // One path feeds two sections: the same answer serves the recent and the popular row.
        s.r.bugs.answerJson("GET", u"/open/5/musicpd/album"_s, 200,
            listOf("{'list':[{'es_album_id':8,'title':'Picks'}]}"));
        s.r.bugs.answerJson("GET", u"/open/5/theme"_s, 200,
            listOf("{'list':[{'theme_code':'rain','theme_nm':'Rain'}]}"));
        const auto explore = run(s.source.feed(BugsFeedKind::explore));
        QVERIFY2(explore.value, qPrintable(errorText(explore)));
        QCOMPARE(titlesOf(*explore.value),
            (QStringList{u"bugs_musicpd_recent"_s, u"bugs_musicpd_popular"_s, u"bugs_theme"_s}));
        const ContentModule &themes = explore.value->back();
        QCOMPARE(themes.layout, ContentModuleLayout::chips);
        QCOMPARE(themes.chipRows, 2);
        QCOMPARE(themes.viewAll->path, u"bugs|themes"_s);
    }

    // One request of the explore tab failing leaves out its section only; the tab fails as a
    // whole only when none of them answers.
    void exploreShowsTheSectionsThatLoaded_data()
    {
        QTest::addColumn<bool>("picksFail");
        QTest::addColumn<QStringList>("titles");
        QTest::addRow("the themes fail")
            << false << QStringList{u"bugs_musicpd_recent"_s, u"bugs_musicpd_popular"_s};
        QTest::addRow("every request fails") << true << QStringList{};
    }

    void exploreShowsTheSectionsThatLoaded()
    {
        QFETCH(bool, picksFail);
        QFETCH(QStringList, titles);
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        // The themes fail in both rows, so this switch decides whether an answered path is left.
        // With the picks answered two sections remain; without them none does, and an empty titles
        // list stands for the failed tab.
        if (picksFail)
            s.r.bugs.answer("GET", u"/open/5/musicpd/album"_s, 500, "{}");
        else
            s.r.bugs.answerJson("GET", u"/open/5/musicpd/album"_s, 200,
                listOf("{'list':[{'es_album_id':8,'title':'Picks'}]}"));
        s.r.bugs.answer("GET", u"/open/5/theme"_s, 500, "{}");
        const auto explore = run(s.source.feed(BugsFeedKind::explore));
        QCOMPARE(explore.failed(), titles.isEmpty());
        if (!titles.isEmpty())
            QCOMPARE(titlesOf(*explore.value), titles);
    }

    // A tab's failed requests are one warning for the load, not one per request, and the same
    // failures load after load are not logged again; after a clean load they are once more.
    void theMyTabLogsItsFailuresOnce()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        // Capturing has to start before the first load, or the one warning would be missed.
        const CapturedLog log;
        // These three like lists answer, so the failures are the two scripted as 404 below: hence
        // 2 of 7.
        for (const QString &kind : {u"album"_s, u"artist"_s, u"musicpd/album"_s})
            s.r.bugs.answerJson(
                "GET", u"/open/5/mymusic/like/"_s + kind, 200, listOf("{'list':[]}"));
        s.r.bugs.answer("GET", u"/open/5/myalbum"_s, 404, "{}");
        s.r.bugs.answer("GET", u"/open/5/mymusic/like/track"_s, 404, "{}");
        for (int load = 0; load < 3; ++load)
            QVERIFY(run(s.source.feed(BugsFeedKind::my)).value);
        // Three loads with the same two failures leave one line. The second count pins its level
        // and text, and the third shows that failed lists are not raised to errors.
        QCOMPARE(log.count(u"bugs my tab"_s), 1);
        QCOMPARE(log.count(u"[orvia.W] bugs my tab: 2 of 7 lists failed"_s), 1);
        QCOMPARE(log.count(u"[orvia.E]"_s), 0);

        // Both failing lists now answer, which makes a clean load and ends the run of repeated
        // failures. The clean load itself logs nothing, so the count stays 1.
        s.r.bugs.answerJson("GET", u"/open/5/myalbum"_s, 200, listOf("{'list':[]}"));
        s.r.bugs.answerJson("GET", u"/open/5/mymusic/like/track"_s, 200, listOf("{'list':[]}"));
        QVERIFY(run(s.source.feed(BugsFeedKind::my)).value);
        QCOMPARE(log.count(u"bugs my tab"_s), 1);
        // One list failing after the clean load is logged again, now as 1 of 7.
        s.r.bugs.answer("GET", u"/open/5/myalbum"_s, 404, "{}");
        QVERIFY(run(s.source.feed(BugsFeedKind::my)).value);
        QCOMPARE(log.count(u"[orvia.W] bugs my tab: 1 of 7 lists failed"_s), 1);
    }

    // The fake's own answers, as the demo shows them: a member who liked nothing has every list
    // of the my tab answered, none failed and none logged.
    void theMyTabOfAMemberWithoutLikesLoadsWhole()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        const CapturedLog log;
        const auto my = run(s.source.feed(BugsFeedKind::my));
        QVERIFY2(my.value, qPrintable(errorText(my)));
        QCOMPARE(log.count(u"bugs my tab"_s), 0);
        // Exactly one request for each like kind: a second would mean a list is loaded twice, none
        // that it was skipped in silence.
        for (const QString &kind : {u"track"_s, u"album"_s, u"artist"_s, u"musicpd/album"_s})
            QCOMPARE(s.r.bugsRequestsTo(u"/open/5/mymusic/like/"_s + kind).size(), 1);
    }

    // The fake's own editor side, as the demo shows it: the explore tab's rows, a theme's tags,
    // a tag's playlists and a playlist's tracks, each a request the screens make.
    void exploreWalksFromAThemeToAPlaylistsTracks()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        const auto explore = run(s.source.feed(BugsFeedKind::explore));
        QVERIFY2(explore.value, qPrintable(errorText(explore)));
        QCOMPARE(titlesOf(*explore.value),
            (QStringList{u"bugs_musicpd_recent"_s, u"bugs_musicpd_popular"_s, u"bugs_theme"_s}));
        // value(0) gives a default item when the row is empty, so the check then fails on the
        // title instead of stopping the run on a bad index.
        QCOMPARE(explore.value->front().items.value(0).title, u"Rainy Sunday Jazz"_s);
        QCOMPARE(explore.value->at(1).items.value(0).title, u"Coffee Break Acoustic"_s);
        const QList<ContentItem> themes = explore.value->back().items;
        QCOMPARE(themes.size(), 3);
        QCOMPARE(themes.front().title, u"Mood"_s);

        // The type is left empty in both calls, so the path alone must decide what is listed:
        // bugs|theme|situation gives the theme's tags, bugs|tag|202 the tag's playlists. These are
        // the path forms that BugsDto::themeItems and tagItems put into their items.
        const auto tags
            = run(s.source.viewAll(ContentViewAll{.path = u"bugs|theme|situation"_s, .type = {}}));
        QVERIFY2(tags.value, qPrintable(errorText(tags)));
        QCOMPARE(tags.value->value(1).title, u"Coffee break"_s);
        const auto picks
            = run(s.source.viewAll(ContentViewAll{.path = u"bugs|tag|202"_s, .type = {}}));
        QVERIFY2(picks.value, qPrintable(errorText(picks)));
        QCOMPARE(picks.value->size(), 1);
        const ContentItem pick = picks.value->front();
        QCOMPARE(pick.title, u"Coffee Break Acoustic"_s);

        // The pick found through the tag is handed on as it is, so it must carry enough to name
        // editor playlist 802, as the request checked below shows.
        const auto header = run(s.source.albumDetail(pick));
        QVERIFY(header.value);
        QCOMPARE(header.value->title, u"Coffee Break Acoustic"_s);
        QVERIFY(!s.r.bugsRequestsTo(u"/open/5/musicpd/album/802"_s).isEmpty());
        const auto tracks = run(s.source.detailItemsPage(pick));
        QVERIFY(tracks.value);
        QCOMPARE(tracks.value->items.size(), 3);
        QCOMPARE(tracks.value->items.front().title, u"Track 5"_s);
    }

    void failingSlotsAreMissingSections()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        // The artist's albums fail; the about text needs no request.
        s.r.bugs.answer("GET", ArtistAlbums, 500, "{}");
        // The about text is read from descr in the item's own map, so it shows even while the
        // albums of artist 9 cannot be loaded.
        const ContentItem album = itemOf(ContentItemKind::album, u"3"_s,
            "{'album_id':3,'artist_id':9,'descr':'<p>A fine album</p>','source':'BUGS'}",
            u"Album"_s);
        const auto albumPage = run(s.source.albumModules(album));
        QVERIFY2(albumPage.value, qPrintable(errorText(albumPage)));
        QCOMPARE(titlesOf(*albumPage.value), QStringList{u"sec_about"_s});
        // The top tracks fail; the albums answer (both rows), the about text is not found.
        s.r.bugs.answerJson("GET", ArtistAlbums, 200, listOf("{'list':[{'album_id':4}]}"));
        // The roles are swapped now: the albums path, which failed above, feeds two sections at
        // once, while the tracks path fails and leaves its own section out.
        s.r.bugs.answer("GET", u"/open/5/artist/9/track"_s, 500, "{}");
        const ContentItem artist = itemOf(ContentItemKind::artist, u"9"_s, "{'artist_id':9}");
        const auto artistPage = run(s.source.artistModules(artist));
        QVERIFY2(artistPage.value, qPrintable(errorText(artistPage)));
        QCOMPARE(titlesOf(*artistPage.value),
            (QStringList{u"bugs_artist_albums"_s, u"bugs_compilation_albums"_s}));
        // The second row shares its request path with the first but opens its own list: the
        // viewAll path carries the artist's id 9 and JOINCOMPIL.
        QCOMPARE(artistPage.value->at(1).viewAll->path, u"bugs|artist|9|album|JOINCOMPIL"_s);
        // No Bugs id: no slots, no request.
        s.r.bugs.clearRequests();
        // With no id on the item and none in its raw map, an empty set of slots comes back, not an
        // error.
        const ContentItem nobody = itemOf(ContentItemKind::artist, QString(), "{}");
        QVERIFY(s.source.artistModuleSlots(nobody).empty());
        QVERIFY(s.r.bugs.requests().isEmpty());
    }

    void likesComeAndGo()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        const ContentItem track = itemOf(ContentItemKind::track, u"5"_s, "{'track_id':5}");
        // The item's own id p is not what gets liked: es_album_id 8 is taken from the raw map and
        // shows up as musicpd/album:8 in the fake's list.
        const ContentItem picks
            = itemOf(ContentItemKind::playlist, u"p"_s, "{'es_album_id':'8','musicpd':true}");
        QVERIFY(s.source.favoriteSupportedFor(track));
        QVERIFY(s.source.favoriteSupportedFor(picks));
        // A playlist_id alone marks a member playlist, for which bugs_item_ids gives no like type,
        // so it can't be liked.
        QVERIFY(!s.source.favoriteSupportedFor(
            itemOf(ContentItemKind::playlist, u"501"_s, "{'playlist_id':501}")));
        QVERIFY(!run(s.source.setFavorite(track, true)).error);
        QVERIFY(!run(s.source.setFavorite(picks, true)).error);
        // An entry reads like type, colon, Bugs id, in the order the likes were made. Taking back
        // track 5 must leave the other one alone.
        QCOMPARE(dumped(s.r.bugs.likes()), dumped(Json::array({"track:5", "musicpd/album:8"})));
        QVERIFY(!run(s.source.setFavorite(track, false)).error);
        QCOMPARE(dumped(s.r.bugs.likes()), dumped(Json::array({"musicpd/album:8"})));
        // An item without a like kind or a Bugs id is refused; nothing is asked.
        s.r.bugs.clearRequests();
        // The mix has no like type; the album after it has one but no id. Taking a like back is
        // refused in the same way as setting one.
        QCOMPARE(
            appErrorKey(
                run(s.source.setFavorite(itemOf(ContentItemKind::mix, u"m"_s, "{}"), true)).error),
            u"bugs_favorite_unsupported"_s);
        QCOMPARE(appErrorKey(run(
                     s.source.setFavorite(itemOf(ContentItemKind::album, QString(), "{}"), false))
                                 .error),
            u"bugs_favorite_unsupported"_s);
        QVERIFY(s.r.bugs.requests().isEmpty());
        // Track 5 was liked and unliked without error while signed in, so the missing user is what
        // causes this one.
        s.user.reset();
        QCOMPARE(
            appErrorKey(run(s.source.setFavorite(track, true)).error), u"bugs_login_required"_s);
    }

    void deletingAMemberPlaylistChecksInOrder_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("deviceToken");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("error");
        // This row breaks several checks at once: no user, no token, no numeric id. That the login
        // error is reported shows which check comes first.
        QTest::addRow("signed out first")
            << false << QString() << sq("{'playlist_id':'x'}") << u"bugs_login_required"_s;
        // The id is fine and the token falls short: tok yields no device id, while tok-12345678 in
        // the later rows does.
        QTest::addRow("no device id")
            << true << u"tok"_s << sq("{'playlist_id':501}") << u"bugs_device_id_missing"_s;
        QTest::addRow("an id that is no number")
            << true << u"tok-12345678"_s << sq("{'playlist_id':'abc','source':'BUGS'}")
            << u"bugs_playlist_id_missing"_s;
        QTest::addRow("a cloud playlist") << true << u"tok-12345678"_s << sq("{'source':'ORVIA'}")
                                          << u"bugs_playlist_id_missing"_s;
        QTest::addRow("deleted") << true << u"tok-12345678"_s
                                 << sq("{'playlist_id':501,'source':'BUGS'}") << QString();
    }
    void deletingAMemberPlaylistChecksInOrder()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, deviceToken);
        QFETCH(QByteArray, raw);
        QFETCH(QString, error);
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        if (!signedIn)
            s.user.reset();
        s.connection.orviaToken = deviceToken;
        // The delete is answered with success in each row, so a refusal must come from the
        // source's own checks and not from the server.
        s.r.bugs.answerJson("DELETE", u"/open/5/myalbum"_s, 200, Json{{"result", true}});
        s.r.bugs.clearRequests();
        const ContentItem playlist{.kind = ContentItemKind::playlist,
            .id = QString(),
            .title = {},
            .subtitle = {},
            .imageUrl = {},
            .raw = Json::parse(raw.toStdString())};
        QCOMPARE(appErrorKey(run(s.source.deletePlaylist(playlist)).error), error);
        const QList<TestHttpRequest> sent = s.r.bugsRequestsTo(u"/open/5/myalbum"_s);
        // A refused row must send nothing to this path; the accepted one sends a single request,
        // with the playlist's id in its body.
        QCOMPARE(sent.size(), error.isEmpty() ? 1 : 0);
        if (!sent.isEmpty())
            QVERIFY(sent.front().body.contains("501"));
    }

    void sharedLinksOpenAndAreMade()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        // There are two layers of optional: the outer value says the call did not fail, the inner
        // one whether an item was found.
        const auto track = run(s.source.shareItem(ContentItemKind::track, u"5"_s));
        QVERIFY(track.value && *track.value);
        QCOMPARE((*track.value)->title, u"Track 5"_s);
        const auto mix = run(s.source.shareItem(ContentItemKind::mix, u"5"_s));
        QVERIFY(mix.value && !*mix.value);
        // Bugs does not know the editor playlist: the cloud's is asked for.
        const auto playlist = run(s.source.shareItem(ContentItemKind::playlist, u"77"_s));
        // Neither side finds the playlist, which is still no error; cloudPlaylistAsks proves the
        // second one was tried, with the id unchanged.
        QVERIFY(playlist.value && !*playlist.value);
        QCOMPARE(s.cloudPlaylistAsks, QStringList{u"77"_s});
        // The item just opened goes back the other way: source, kind and id make BUGS/TRACK/5.
        const auto link = run(s.source.shareLink((*track.value).value()));
        QCOMPARE(link.value, std::optional<QString>(u"https://share.invalid/x"_s));
        QCOMPARE(s.shareParams, QStringList{u"BUGS/TRACK/5"_s});
    }

    // The marking fills gaps and overwrites nothing. With a playlist_id the shared id 77 goes into
    // album_id; without one it goes into es_album_id, together with realType MUSIC_PD. Values
    // already there, such as 1 or 9, stay.
    void sharedEditorPlaylistsAreMarked_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("expected");
        QTest::addRow("with a playlist id")
            << sq("{'playlist_id':'3'}") << sq("{'playlist_id':'3','album_id':'77'}");
        QTest::addRow("an album id kept")
            << sq("{'playlist_id':'3','album_id':'1'}") << sq("{'playlist_id':'3','album_id':'1'}");
        QTest::addRow("without one")
            << sq("{}") << sq("{'es_album_id':'77','realType':'MUSIC_PD'}");
        QTest::addRow("marks already set")
            << sq("{'es_album_id':'9','realType':'X'}") << sq("{'es_album_id':'9','realType':'X'}");
    }
    void sharedEditorPlaylistsAreMarked()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, expected);
        const ContentItem item = itemOf(ContentItemKind::playlist, u"p"_s, raw.constData());
        const ContentItem marked = BugsSource::asMusicPdShare(item, u"77"_s);
        QCOMPARE(dumped(marked.raw), dumped(Json::parse(expected.toStdString())));
        QCOMPARE(marked.id, item.id);
    }

    void searchPagesAndFilters()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        // The last two arguments are limit and offset, turned into pages counted from one: 40 / 20
        // + 1 = 3, with size 20.
        const auto found = run(s.source.search(u"song"_s, ContentItemKind::track, 20, 40));
        QVERIFY(found.value);
        const TestHttpRequest asked = s.r.bugsRequestsTo(u"/open/5/search/track"_s).back();
        QCOMPARE(asked.query.queryItemValue(u"page"_s), u"3"_s);
        QCOMPARE(asked.query.queryItemValue(u"size"_s), u"20"_s);
        QCOMPARE(found.value->items.size(), 5);
        s.r.bugs.clearRequests();
        // A composer search gives an empty page, without a request.
        QCOMPARE(run(s.source.search(u"x"_s, ContentItemKind::composer)).value, ContentPage{});
        QVERIFY(s.r.bugs.requests().isEmpty());
        const QList<ContentItem> albums{itemOf(ContentItemKind::album, u"1"_s, "{}", u"Blue"_s),
            itemOf(ContentItemKind::album, u"2"_s, "{}", u"Blue (Remastered)"_s),
            itemOf(ContentItemKind::album, u"3"_s, "{}", u"Red"_s)};
        // The filter is trimmed, ignores case and matches part of a title: BLUE finds Blue and
        // Blue (Remastered) but not Red. A filter of blanks trims to nothing and keeps all three.
        QCOMPARE(BugsSource::filteredByTitle(albums, u"  BLUE "_s).size(), 2);
        QCOMPARE(BugsSource::filteredByTitle(albums, u" "_s).size(), 3);
    }
};

} // namespace orvia::test

using orvia::test::BugsSectionsTest;
ORVIA_TEST(BugsSectionsTest)
#include "bugs_sections_test.moc"
