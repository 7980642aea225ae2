/*
 * Hands view-all paths to the Qobuz source and checks both sides of the result: the request that
 * reached the fake, and the ids and total of the page that came back. Tests with a _data slot run
 * once per row of its table, each time with a new rig, so no answers or requests carry over.
 * Inside a test the canned answer has to be set before the source is called. The last tests need
 * no rig, as they call the sort suffix, row and date helpers directly.
 */
#include "qobuz_source_rig.h"
#include "test_registry.h"

#include "sources/qobuz/qobuz_release_rows.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

namespace {
namespace ORVIA_UNIT {

// The query items of a request as "key=value", in order.
QStringList queryOf(const TestHttpRequest &request)
{
    // The order of the query is kept, so a test fails when parameters swap places, not only when a
    // value changes. Full decoding turns an escaped comma back into a plain one, so
    // "genre_ids=10,64" matches either way.
    QStringList pairs;
    for (const auto &[key, value] : request.query.queryItems(QUrl::FullyDecoded))
        pairs.append(key + u'=' + value);
    return pairs;
}

// The id is set only on the item, not in its raw data, so the raw text can hold nothing but the
// dates a sort works from.
ContentItem datedAlbum(const QString &id, const char *raw)
{
    return qzItem(ContentItemKind::album, id, qzJson(raw));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The view-all lists of the Qobuz sections: the grammar of their paths, the request behind
// each and the page it gives.
class QobuzViewAllTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each path is asked with a size of 20 and an offset of 40, which is why these numbers stand
    // in each expected query. A total of -1 in the table means that the page has no total.
    void eachPathAsksQobuzForItsList_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("total");

        // The total differs from the number of items on purpose in these two answers: 7 against
        // two albums, 3 against one playlist. A total counted from the items would fail.
        const QByteArray albums
            = sq("{'albums': {'total': 7, 'items': [{'id': 'a1'}, {'id': 'a2'}]}}");
        const QByteArray playlists = sq("{'playlists': {'total': 3, 'items': [{'id': 'p1'}]}}");
        // Without genres the parameter is still sent, with an empty value.
        QTest::addRow("a tag's playlists")
            << u"qobuztag/jazz-night"_s << u"/playlist/getFeatured"_s
            << QStringList{u"type=editor-picks"_s, u"genre_ids="_s, u"tags=jazz-night"_s,
                   u"limit=20"_s, u"offset=40"_s}
            << playlists << QStringList{u"p1"_s} << 3;
        QTest::addRow("a label's albums")
            << u"qobuzlabel/55"_s << u"/label/get"_s
            << QStringList{u"label_id=55"_s, u"extra=albums"_s, u"limit=20"_s, u"offset=40"_s}
            << albums << QStringList{u"a1"_s, u"a2"_s} << 7;
        // After the prefix come the artist, the release type, the sort and the order. The answer
        // wraps its row in "release", and the id is taken from inside it.
        QTest::addRow("an artist's releases, oldest first")
            << u"qobuzreleases|9|epSingle|release_date|asc"_s << u"/artist/getReleasesList"_s
            << QStringList{u"artist_id=9"_s, u"release_type=epSingle"_s, u"offset=40"_s,
                   u"limit=20"_s, u"sort=release_date"_s, u"order=asc"_s}
            << sq("{'items': [{'release': {'id': 'r1', 'title': 'Single'}}], 'total': 12}")
            << QStringList{u"r1"_s} << 12;
        // Here "items" is an object that holds the rows and the total one level deeper; both are
        // still found.
        QTest::addRow("an artist's releases without a suffix: newest first")
            << u"qobuzreleases|9|album"_s << u"/artist/getReleasesList"_s
            << QStringList{u"artist_id=9"_s, u"release_type=album"_s, u"offset=40"_s, u"limit=20"_s,
                   u"sort=release_date"_s, u"order=desc"_s}
            << sq("{'items': {'items': [{'id': 'r2'}], 'total': 4}}") << QStringList{u"r2"_s} << 4;
        // As "newest" is no known sort, the "asc" behind it is not used either and the order stays
        // desc. The type is still read as "live". The answer names no total, so the page has none.
        QTest::addRow("a suffix that is none keeps its parts")
            << u"qobuzreleases|9|live|newest|asc"_s << u"/artist/getReleasesList"_s
            << QStringList{u"artist_id=9"_s, u"release_type=live"_s, u"offset=40"_s, u"limit=20"_s,
                   u"sort=release_date"_s, u"order=desc"_s}
            << sq("{'items': []}") << QStringList{} << -1;
        QTest::addRow("similar artists")
            << u"qobuzsimilar|9"_s << u"/artist/getSimilarArtists"_s
            << QStringList{u"artist_id=9"_s, u"limit=20"_s, u"offset=40"_s}
            << sq("{'artists': {'total': 1, 'items': [{'id': 's1', 'name': 'S'}]}}")
            << QStringList{u"s1"_s} << 1;
        // The second part names the Qobuz endpoint and the third becomes the type parameter.
        QTest::addRow("the member's favourite albums")
            << u"qobuzmy|favorite/getUserFavorites|albums|albums|ALBUM"_s
            << u"/favorite/getUserFavorites"_s
            << QStringList{u"order=desc"_s, u"sort=updated_at"_s, u"limit=20"_s, u"offset=40"_s,
                   u"type=albums"_s}
            << albums << QStringList{u"a1"_s, u"a2"_s} << 7;
        // A dash in the genre place means no genres and is not sent as a value.
        QTest::addRow("featured albums without genres")
            << u"qobuzfeatured/album/new-releases/-"_s << u"/album/getFeatured"_s
            << QStringList{u"type=new-releases"_s, u"genre_ids="_s, u"limit=20"_s, u"offset=40"_s}
            << albums << QStringList{u"a1"_s, u"a2"_s} << 7;
        // The second part picks the endpoint, playlist instead of album. The genre list goes
        // through with its comma.
        QTest::addRow("featured playlists of two genres")
            << u"qobuzfeatured/playlist/editor-picks/10,64"_s << u"/playlist/getFeatured"_s
            << QStringList{u"type=editor-picks"_s, u"genre_ids=10,64"_s, u"limit=20"_s,
                   u"offset=40"_s}
            << playlists << QStringList{u"p1"_s} << 3;
        // Leaving the genre part out gives the same query as the dash.
        QTest::addRow("featured, no genre part")
            << u"qobuzfeatured/album/best-sellers"_s << u"/album/getFeatured"_s
            << QStringList{u"type=best-sellers"_s, u"genre_ids="_s, u"limit=20"_s, u"offset=40"_s}
            << albums << QStringList{u"a1"_s, u"a2"_s} << 7;
    }
    void eachPathAsksQobuzForItsList()
    {
        QFETCH(QString, path);
        QFETCH(QString, request);
        QFETCH(QStringList, query);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, ids);
        QFETCH(int, total);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // The canned answer is set under the full path with the API prefix, while requestsTo()
        // below takes the path without it.
        s.r.qobuz.answerJson(
            "GET", u"/api.json/0.2"_s + request, 200, parseJson(answer).value_or(Json::object()));
        const Outcome<ContentPage> page
            = run(s.source.viewAllPage(ContentViewAll{.path = path, .type = u"ALBUM"_s}, 20, 40));
        QVERIFY(page.value);
        QCOMPARE(qzIds(page.value->items), ids);
        // Turns the table's -1 back into a missing total, which is not the same as a total of 0.
        QCOMPARE(page.value->total, total < 0 ? std::nullopt : std::optional(total));
        const QList<TestHttpRequest> asked = s.r.qobuz.requestsTo(request);
        // Exactly one request: the source neither repeats it nor reads a further page by itself.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(queryOf(asked.first()), query);
        QCOMPARE(asked.first().header("Authorization"), "Bearer " + MemberToken.toUtf8());
    }

    // A path that cannot be used counts as an empty list, not as an error, and it must be turned
    // down before anything is sent.
    void pathsNoBranchTakesAreEmptyWithoutARequest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("an unknown prefix") << u"tidalreleases|9|album"_s;
        QTest::addRow("releases with only the artist") << u"qobuzreleases|9"_s;
        // The type is a single blank here, which counts as missing just as a path that ends after
        // the artist does.
        QTest::addRow("releases without a type") << u"qobuzreleases|9| "_s;
        QTest::addRow("a label without an id") << u"qobuzlabel/"_s;
        QTest::addRow("similar without an artist") << u"qobuzsimilar|"_s;
        // Four parts, where the list needs five: the kind at the end is missing.
        QTest::addRow("the member's lists, too few parts")
            << u"qobuzmy|favorite/getUserFavorites|albums|albums"_s;
        // The endpoint comes from the path itself, so a name that is not one of the member's lists
        // must not be requested.
        QTest::addRow("the member's lists, an unknown list")
            << u"qobuzmy|user/login|albums|albums|ALBUM"_s;
        QTest::addRow("the member's lists, a path that climbs")
            << u"qobuzmy|favorite/../user/get|albums|albums|ALBUM"_s;
        QTest::addRow("featured without a featured type") << u"qobuzfeatured/album"_s;
    }
    void pathsNoBranchTakesAreEmptyWithoutARequest()
    {
        QFETCH(QString, path);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        const Outcome<ContentPage> page
            = run(s.source.viewAllPage(ContentViewAll{.path = path, .type = {}}, 20, 0));
        QVERIFY(page.value);
        // Compares the whole page, so it must have no total either, not a total of 0.
        QCOMPARE(*page.value, ContentPage{});
        QVERIFY(s.r.qobuz.requests().isEmpty());
    }

    // A failing first page fails the list (QobuzListFailuresTest); a later one ends it.
    void aLaterPageThatFailsAndTheSignedOutStateGiveAnEmptyPage()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Stays in force for the whole test, so the calls below differ only in offset and sign-in.
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/label/get"_s, 500, Json::object());
        const ContentViewAll label{.path = u"qobuzlabel/55"_s, .type = u"ALBUM"_s};
        // Has to exist before the failing calls, as it collects what they log.
        CapturedLog log;
        QVERIFY(run(s.source.viewAllPage(label, 20, 0)).failed());
        // Same label and same error as the line above, but with an offset of 20: the error now
        // reads as the end of the list.
        QCOMPARE(*run(s.source.viewAllPage(label, 20, 20)).value, ContentPage{});
        // The two failing calls together leave one log line.
        QCOMPARE(log.count(u"qobuz view all failed"_s), 1);
        s.user.reset();
        // Drops the two earlier requests, so that the empty list at the end speaks for the
        // signed-out call alone.
        s.r.qobuz.clearRequests();
        // Offset 0 failed while the member was signed in, so an empty page here shows that the
        // missing user is noticed before the request.
        QCOMPARE(*run(s.source.viewAllPage(label, 20, 0)).value, ContentPage{});
        QVERIFY(s.r.qobuz.requests().isEmpty());
    }

    // The ids are numbers in the answer and text in the items. The mark in the raw data is what
    // sets these playlists apart as the member's own.
    void theMembersOwnPlaylistsAreMarkedAsTheirs()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/playlist/getUserPlaylists"_s, 200,
            qzJson("{'playlists': {'total': 2, 'items': [{'id': 1, 'name': 'Mine'}, {'id': 2, "
                   "'name': 'Also'}]}}"));
        // viewAll() takes no size or offset; the query checked below shows that it asks for 50
        // from 0. The third path part is empty, and so no type parameter is sent.
        const Outcome<QList<ContentItem>> items = run(s.source.viewAll(
            ContentViewAll{.path = u"qobuzmy|playlist/getUserPlaylists||playlists|playlist"_s,
                .type = u"PLAYLIST"_s}));
        QVERIFY(items.value);
        QCOMPARE(qzIds(*items.value), (QStringList{u"1"_s, u"2"_s}));
        for (const ContentItem &item : *items.value) {
            QCOMPARE(item.kind, ContentItemKind::playlist);
            // The default is false, so an item without the mark fails here.
            QVERIFY(item.raw.value("_qobuzMyPlaylist", false));
        }
        const TestHttpRequest asked = s.r.qobuz.requestsTo(u"/playlist/getUserPlaylists"_s).first();
        QCOMPARE(queryOf(asked),
            (QStringList{u"order=desc"_s, u"sort=updated_at"_s, u"limit=50"_s, u"offset=0"_s}));
    }

    // Pages hold two of the three tracks: offset 0 gives new and mid, offset 2 gives old, and
    // offset 3 gives nothing.
    void appearsOnIsCutHereNewestFirst_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("ids");
        QTest::addRow("the first page") << 0 << QStringList{u"new"_s, u"mid"_s};
        QTest::addRow("the rest") << 2 << QStringList{u"old"_s};
        QTest::addRow("past the end: no items, the total") << 3 << QStringList{};
    }
    void appearsOnIsCutHereNewestFirst()
    {
        QFETCH(int, offset);
        QFETCH(QStringList, ids);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // The answer is out of order and each track keeps its date in another form: a plain day,
        // seconds since 1970 inside the album, and a full timestamp. In time they are 2001, 2023
        // and 2015, so the right order needs all three forms read.
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/artist/get"_s, 200,
            qzJson("{'tracks_appears_on': {'items': ["
                   "{'id': 'old', 'release_date_original': '2001-05-01'},"
                   "{'id': 'new', 'album': {'released_at': 1700000000}},"
                   "{'id': 'mid', 'release_date_stream': '2015-01-01T10:00:00Z'}]}}"));
        const Outcome<ContentPage> page = run(s.source.viewAllPage(
            ContentViewAll{.path = u"qobuzappears|9"_s, .type = u"TRACK"_s}, 2, offset));
        QVERIFY(page.value);
        QCOMPARE(qzIds(page.value->items), ids);
        // The total counts the whole list before the cut, so it is 3 even on the page past the
        // end.
        QCOMPARE(page.value->total, std::optional(3));
    }

    // The artist's answer names a playlist, whose tracks are then read from the fake. Embedded
    // tracks have ids starting with "e" and the fake's playlist tracks with "ptop-", so the ids
    // show which source was used.
    void topTracksComeFromTheArtistsPlaylist_data()
    {
        QTest::addColumn<QByteArray>("artist");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("total");
        QTest::addRow("the playlist's page")
            << sq("{'playlists': [{'id': 'top', 'tracks': {'items': [{'id': 'e1'}]}}]}") << 0
            << QStringList{u"ptop-1"_s, u"ptop-2"_s} << 2;
        // The playlist has no tracks and the offset is 0, so the two embedded tracks step in. Its
        // id stands under "playlist_id" and its tracks are a plain array; both forms are read
        // besides "id" and "items".
        QTest::addRow("an empty playlist falls back to the embedded tracks") << sq(
            "{'playlists': [{'playlist_id': 'none', 'tracks': [{'id': 'e1'}, {'id': "
            "'e2'}]}]}") << 0 << QStringList{u"e1"_s, u"e2"_s} << 2;
        // Same answer as above, but from offset 1. Falling back here would give e2 with a total of
        // 2; the playlist's own empty page with a total of 0 is kept instead.
        QTest::addRow("a later page is the playlist's, even empty") << sq(
            "{'playlists': [{'playlist_id': 'none', 'tracks': [{'id': 'e1'}, {'id': "
            "'e2'}]}]}") << 1 << QStringList{} << 0;
        // An id of 0 counts as none, so no playlist is read. The embedded list is cut from offset
        // 1, leaving e2, while the total stays 2.
        QTest::addRow("no playlist id: the embedded tracks, cut here")
            << sq("{'playlists': [{'id': 0, 'tracks': [{'id': 'e1'}, {'id': 'e2'}]}]}") << 1
            << QStringList{u"e2"_s} << 2;
        QTest::addRow("no playlists") << sq("{'playlists': []}") << 0 << QStringList{} << -1;
    }
    void topTracksComeFromTheArtistsPlaylist()
    {
        QFETCH(QByteArray, artist);
        QFETCH(int, offset);
        QFETCH(QStringList, ids);
        QFETCH(int, total);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Both playlists exist in every row, so the artist's answer alone decides which one is
        // read.
        s.r.qobuz.addPlaylist(u"top"_s, 2);
        s.r.qobuz.addPlaylist(u"none"_s, 0);
        s.r.qobuz.answerJson(
            "GET", u"/api.json/0.2/artist/get"_s, 200, parseJson(artist).value_or(Json()));
        const Outcome<ContentPage> page = run(s.source.viewAllPage(
            ContentViewAll{.path = u"qobuztoptracks|9"_s, .type = u"TRACK"_s}, 20, offset));
        QVERIFY(page.value);
        QCOMPARE(qzIds(page.value->items), ids);
        QCOMPARE(page.value->total, total < 0 ? std::nullopt : std::optional(total));
    }

    // A cloud reader may take a path by returning a page, or pass it on by returning nothing; only
    // then do the Qobuz branches get it.
    void theCloudsOwnRowsAreAskedFirst()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // The rig's source answers no cloud path: a source with a cloud reader for "orvia|".
        QobuzSource::Inputs inputs{.busy = s.busy,
            .device = [] { return DeviceConnection{}; },
            .sessionCheck = [](QString) -> QCoro::Task<> { co_return; },
            .currentUser = [&s] { return s.user; },
            .memberToken = [] { return std::optional<QString>(); },
            .services = {.content = s.r.services.qobuzContent,
                .play = s.r.services.qobuzPlay,
                .ziruzIruzPlay = s.r.services.ziruzIruzPlay,
                .device = s.r.services.qobuzDevice,
                .newpipe = s.r.services.newpipe},
            .cloud = {.linkedViewAll
                = [](ContentViewAll link, int, int) -> QCoro::Task<std::optional<ContentPage>> {
                // No value means that the path is not the cloud's; an empty page would count as an
                // answer.
                if (!link.path.startsWith(u"orvia|"_s))
                    co_return std::nullopt;
                co_return ContentPage{.items = {}, .total = 5};
            }}};
        // A second source beside the rig's own, over the same services. Its inputs refer to the
        // rig, so it must not outlive it.
        QobuzSource source(std::move(inputs));
        const Outcome<ContentPage> cloud = run(
            source.viewAllPage(ContentViewAll{.path = u"orvia|recent|QOBUZ"_s, .type = {}}, 20, 0));
        // No Qobuz answer holds this total, so 5 can only come from the cloud reader.
        QCOMPARE(cloud.value->total, std::optional(5));
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/artist/getSimilarArtists"_s, 200,
            qzJson("{'artists': {'items': [{'id': 's1'}]}}"));
        const Outcome<ContentPage> qobuz = run(
            source.viewAllPage(ContentViewAll{.path = u"qobuzsimilar|9"_s, .type = {}}, 20, 0));
        QCOMPARE(qzIds(qobuz.value->items), QStringList{u"s1"_s});
    }

    // The suffix is the last two parts, and it counts only when the sort is a known one; otherwise
    // release_date and desc apply.
    void theSortSuffix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("stripped");
        QTest::addRow("ascending") << u"qobuzreleases|9|album|release_date|asc"_s
                                   << u"release_date"_s << u"asc"_s << u"qobuzreleases|9|album"_s;
        QTest::addRow("descending") << u"qobuzreleases|9|album|release_date|desc"_s
                                    << u"release_date"_s << u"desc"_s << u"qobuzreleases|9|album"_s;
        QTest::addRow("none") << u"qobuzreleases|9|album"_s << u"release_date"_s << u"desc"_s
                              << u"qobuzreleases|9|album"_s;
        // The unknown sort stays in the path: nothing is stripped that was not read as a suffix.
        QTest::addRow("an unknown sort")
            << u"qobuzreleases|9|album|title|asc"_s << u"release_date"_s << u"desc"_s
            << u"qobuzreleases|9|album|title|asc"_s;
        // The whole path is the suffix here, so stripping it would leave nothing.
        QTest::addRow("two parts: read, never stripped")
            << u"release_date|asc"_s << u"release_date"_s << u"asc"_s << u"release_date|asc"_s;
    }
    void theSortSuffix()
    {
        QFETCH(QString, path);
        QFETCH(QString, sort);
        QFETCH(QString, order);
        QFETCH(QString, stripped);
        QCOMPARE(qobuzSortFromPath(path), std::pair(sort, order));
        QCOMPARE(stripQobuzSortSuffix(path), stripped);
    }

    // One row covers several rules: the title comes out of "release", the original date is filled
    // from "dates", and the artist's name object becomes its display text. The stream date stands
    // in both places, and the row's own 2011 wins over the 2010 in "dates".
    void releaseRowsAreNormalised()
    {
        const QList<Json> rows = qobuzReleaseRows(
            qzJson("{'albums': {'items': [{'id': 'x', 'release': {'title': 'Nested'}, 'dates': "
                   "{'original': '1999-03-01', 'stream': '2010-01-01'}, 'release_date_stream': "
                   "'2011-01-01', 'artist': {'id': 4, 'name': {'display': 'Shown'}}}, 'skip']}}"));
        // The bare text 'skip' is no object and is dropped, so one row is left of two entries.
        QCOMPARE(rows.size(), 1);
        const Json &row = rows.first();
        QCOMPARE(memberText(row, "title"), u"Nested"_s);
        QCOMPARE(memberText(row, "release_date_original"), u"1999-03-01"_s);
        QCOMPARE(memberText(row, "release_date_stream"), u"2011-01-01"_s);
        QCOMPARE(memberText(row["artist"], "name"), u"Shown"_s);
        QCOMPARE(memberText(row["artist"], "id"), u"4"_s);
    }

    // Seconds, plain days and timestamps with an offset have to become comparable numbers. An
    // album without a date scores 0 and so comes last when sorting newest first.
    void releasesSortOnOneScale()
    {
        const QList<ContentItem> sorted = qobuzSortByReleaseDateDesc({
            datedAlbum(u"none"_s, "{}"),
            datedAlbum(u"2001"_s, "{'release_date_original': '2001-01-01'}"),
            datedAlbum(u"2023"_s, "{'released_at': 1700000000}"),
            datedAlbum(u"2010"_s, "{'release_date_download': '2010-06-01T00:00:00+02:00'}"),
        });
        QCOMPARE(qzIds(sorted), (QStringList{u"2023"_s, u"2010"_s, u"2001"_s, u"none"_s}));
        // The fraction is cut off, not rounded up: 1700000000.9 gives 1700000000.
        QCOMPARE(qobuzReleaseDateScore(qzJson("{'released_at': 1700000000.9}")), 1700000000);
        // Text that is no date scores the same 0 as a missing date, so such a release sorts with
        // the undated ones.
        QCOMPARE(qobuzReleaseDateScore(qzJson("{'release_date_original': 'soon'}")), 0);
    }
};

} // namespace orvia::test

using orvia::test::QobuzViewAllTest;
// The class with Q_OBJECT is declared in a .cpp file, so the moc file has to be included below; Qt
// Test finds the test slots through it.
ORVIA_TEST(QobuzViewAllTest)
#include "qobuz_view_all_test.moc"
