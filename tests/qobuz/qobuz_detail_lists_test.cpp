/*
 * Runs the detail calls of a QobuzSource against a fake Qobuz and checks both what comes back and
 * which requests were sent, so a right result reached by the wrong request still fails. Tests that
 * need a source build their own QobuzSourceRig, so recorded requests start afresh in each run. The
 * answers of the fake and of the cloud page are set up before the call, and the recorded requests
 * are read after it. Slots paired with a _data function run once per row, with the row's columns
 * holding the input and the expected outcome.
 */
#include "app_error_key.h"
#include "qobuz_source_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

namespace {
namespace ORVIA_UNIT {

// An empty result means no request reached the path, and a single entry means exactly one did. A
// request without a limit would show up as 0, because toInt gives 0 for an empty string.
QList<int> limitsAsked(const FakeQobuz &qobuz, const QString &path)
{
    QList<int> limits;
    for (const TestHttpRequest &request : qobuz.requestsTo(path))
        limits.append(request.query.queryItemValue(u"limit"_s).toInt());
    return limits;
}

// Repeats are kept, so comparing with {first, second} also proves that neither id was asked twice.
QStringList albumIdsAsked(const FakeQobuz &qobuz)
{
    QStringList ids;
    for (const TestHttpRequest &request : qobuz.requestsTo(u"/album/get"_s))
        ids.append(request.query.queryItemValue(u"album_id"_s));
    return ids;
}

// The title and image are set on the item alone and are absent from the default raw map, so a
// track that shows the image must have got it from the item. The raw text is JSON written with
// single quotes, which spares the escaping.
ContentItem albumOf(const QString &id, const char *raw = "{}")
{
    ContentItem album = qzItem(ContentItemKind::album, id, qzJson(raw));
    album.title = u"The Album"_s;
    album.imageUrl = u"https://img.invalid/album.jpg"_s;
    return album;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The detail pages of Qobuz albums, playlists, artists and radios, and the completed records
// of albums and playlists.
class QobuzDetailListsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // All 120 tracks fit under the limit of 500. If detailItems fetched the album in pages, the
    // list of limits would have more than one entry and the comparison would fail.
    void aLongAlbumIsWholeInOneRequest()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.addAlbum(u"long"_s, 120);
        // The label exists only in Qobuz's answer, since the item's raw map is empty. Finding it
        // in a track's album below shows that the answer is merged into the album attached to the
        // track.
        s.r.qobuz.setAlbumFields(u"long"_s, qzJson("{'label': {'id': 5, 'name': 'Label'}}"));
        const Outcome<QList<ContentItem>> tracks = run(s.source.detailItems(albumOf(u"long"_s)));
        // A failing QVERIFY returns from the slot, so the dereferences after it never touch an
        // empty optional.
        QVERIFY(tracks.value);
        QCOMPARE(tracks.value->size(), 120);
        QCOMPARE(limitsAsked(s.r.qobuz, u"/album/get"_s), QList<int>{500});
        const ContentItem &first = tracks.value->first();
        QCOMPARE(first.kind, ContentItemKind::track);
        QCOMPARE(first.imageUrl, std::optional(u"https://img.invalid/album.jpg"_s));
        const Json &album = first.raw["album"];
        QCOMPARE(memberText(album, "id"), u"long"_s);
        QCOMPARE(memberText(album, "title"), u"The Album"_s);
        QCOMPARE(memberText(album, "source"), u"QOBUZ"_s);
        QCOMPARE(memberText(album["label"], "name"), u"Label"_s);
    }

    // The fake holds 3 tracks for the album, which tells the sources apart: a count of 12 means
    // the embedded rows were used, and 3 means they were fetched.
    void anAlbumsFirstPage_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QList<int>>("limits");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        // These rows form a bare array and each has an isrc. The cloud row further down sits under
        // items and has no isrc.
        const QByteArray twelve = sq("[{'id': 'e1', 'isrc': 'X'}, {'id': 'e2', 'isrc': 'X'}, "
                                     "{'id': 'e3', 'isrc': 'X'}, {'id': 'e4', 'isrc': 'X'}, "
                                     "{'id': 'e5', 'isrc': 'X'}, {'id': 'e6', 'isrc': 'X'}, "
                                     "{'id': 'e7', 'isrc': 'X'}, {'id': 'e8', 'isrc': 'X'}, "
                                     "{'id': 'e9', 'isrc': 'X'}, {'id': 'e10', 'isrc': 'X'}, "
                                     "{'id': 'e11', 'isrc': 'X'}, {'id': 'e12', 'isrc': 'X'}]");
        // The count of 12 equals the number of embedded rows, so the list is complete and is
        // served without asking Qobuz.
        QTest::addRow("12 embedded catalogue rows of 12: no request")
            << "{\"tracks\": " + twelve + ", \"tracks_count\": 12}" << QList<int>{} << 12 << 12;
        // With 12 rows of 14 the embedded list is partial. The result is 3 and not 15, so fetched
        // tracks replace the embedded rows instead of being appended to them.
        QTest::addRow("12 embedded rows of 14: fetched with 500")
            << "{\"tracks\": " + twelve + ", \"tracks_count\": 14}" << QList<int>{500} << 3 << 3;
        // One row with a total of 1 looks complete, yet it must still be fetched.
        QTest::addRow("embedded cloud rows are always fetched")
            << sq("{'tracks': {'items': [{'id': 'c1'}], 'total': 1}}") << QList<int>{500} << 3 << 3;
        QTest::addRow("no embedded rows") << QByteArray("{}") << QList<int>{500} << 3 << 3;
    }
    void anAlbumsFirstPage()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QList<int>, limits);
        QFETCH(int, count);
        QFETCH(int, total);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.addAlbum(u"al"_s, 3);
        // A row whose JSON does not parse turns into an empty object and would behave like the row
        // without embedded tracks, so a typo in the table does not show up as a parse error.
        const ContentItem album
            = qzItem(ContentItemKind::album, u"al"_s, parseJson(raw).value_or(Json::object()));
        const Outcome<ContentPage> page = run(s.source.detailItemsPage(album));
        QVERIFY(page.value);
        QCOMPARE(page.value->items.size(), count);
        QCOMPARE(page.value->total, std::optional(total));
        QCOMPARE(limitsAsked(s.r.qobuz, u"/album/get"_s), limits);
        // Embedded and fetched tracks alike must carry their album.
        for (const ContentItem &track : page.value->items)
            QVERIFY(track.raw.contains("album"));
    }

    void aCloudAlbumTriesTheIdsQobuzKnowsItBy()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // The first id names an album Qobuz answers without tracks; the second has them.
        s.r.qobuz.addAlbum(u"first"_s, 0);
        s.r.qobuz.addAlbum(u"second"_s, 2);
        // The data member is a string that itself holds JSON: once unescaped it reads {"qobuz_id":
        // "second"}. The second id is found only if that text is parsed.
        const ContentItem album = qzItem(ContentItemKind::album, u"first"_s,
            qzJson("{'id': 'first', 'data': '{\\\"qobuz_id\\\": \\\"second\\\"}'}"));
        const Outcome<ContentPage> page = run(s.source.detailItemsPage(album));
        QVERIFY(page.value);
        // An answer without tracks does not end the search, and the order of the ids is part of
        // the check: the item's own id comes before the one from data.
        QCOMPARE(albumIdsAsked(s.r.qobuz), (QStringList{u"first"_s, u"second"_s}));
        QCOMPARE(qzIds(page.value->items), (QStringList{u"second-1"_s, u"second-2"_s}));
        QCOMPARE(page.value->total, std::optional(2));
    }

    void anAlbumQobuzDoesNotKnowComesFromTheCloudsCopy_data()
    {
        QTest::addColumn<int>("cloudTracks");
        QTest::addRow("the cloud has the tracks") << 2;
        QTest::addRow("the cloud has none either") << 0;
    }
    void anAlbumQobuzDoesNotKnowComesFromTheCloudsCopy()
    {
        QFETCH(int, cloudTracks);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // With cloudTracks at 0 nothing is appended, so the cloud answers with an empty page and a
        // total of 0.
        for (int i = 1; i <= cloudTracks; ++i)
            s.cloudPage.items.append(qzTrack(u"c"_s + QString::number(i), Json::object()));
        s.cloudPage.total = cloudTracks;
        // The fake has no album called gone, so the only lookup fails. The number 88 is the
        // cloud's record id and must not be sent to Qobuz.
        const ContentItem album
            = qzItem(ContentItemKind::album, u"88"_s, qzJson("{'id': 88, 'clientKey': 'gone'}"));
        const Outcome<ContentPage> page = run(s.source.detailItemsPage(album));
        QVERIFY(page.value);
        QCOMPARE(albumIdsAsked(s.r.qobuz), QStringList{u"gone"_s});
        // One cloud call with a page size of 300 is expected, although the test passes no size.
        // This check also guards the two calls to first() below, which need a list that is not
        // empty.
        QCOMPARE(s.cloudAlbumPageSizes, QList<int>{300});
        // The cloud must be asked by its own record id, in both members, and not by the clientKey
        // that Qobuz refused.
        QCOMPARE(memberText(s.cloudAlbums.first().raw, "id"), u"88"_s);
        QCOMPARE(memberText(s.cloudAlbums.first().raw, "_orviaAlbumId"), u"88"_s);
        if (cloudTracks) {
            QCOMPARE(page.value->items.size(), cloudTracks);
            QCOMPARE(page.value->total, std::optional(cloudTracks));
        } else {
            QCOMPARE(*page.value, ContentPage{});
        }
    }

    // The expected lists are in lookup order, so a row fails when the right ids come in the wrong
    // order.
    void theIdsAnAlbumMayBeKnownBy_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QStringList>("ids");
        // The item id and the raw id are the same here, and the id is listed once.
        QTest::addRow("a Qobuz album") << u"q1"_s << sq("{'id': 'q1'}") << QStringList{u"q1"_s};
        // The clientKey stands before qobuz_id in the map, but qobuz_id is tried first. The record
        // id 88 is left out although it is also the item id.
        QTest::addRow("a cloud record: its record id is never asked")
            << u"88"_s << sq("{'id': 88, 'clientKey': 'ck', 'qobuz_id': 'qz'}")
            << QStringList{u"qz"_s, u"ck"_s};
        QTest::addRow("the catalogue data given as text")
            << u"88"_s
            << sq("{'id': 88, 'data': '{\\\"id\\\": \\\"d1\\\", \\\"qobuz_id\\\": \\\"d2\\\"}'}")
            << QStringList{u"d1"_s, u"d2"_s};
        // The item id equals applemusic_id, so it is dropped and qz alone remains.
        QTest::addRow("the Apple Music id is never asked, even as the item id")
            << u"am"_s << sq("{'applemusic_id': 'am', 'qobuz_id': 'qz'}") << QStringList{u"qz"_s};
        // The item id 0 is dropped, NULL counts as no id even in capitals, and the spaces around
        // q7 are trimmed.
        QTest::addRow("0 and null are no ids")
            << u"0"_s << sq("{'clientKey': 'NULL', 'qobuz_id': ' q7 '}") << QStringList{u"q7"_s};
    }
    void theIdsAnAlbumMayBeKnownBy()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(QStringList, ids);
        const ContentItem album
            = qzItem(ContentItemKind::album, id, parseJson(raw).value_or(Json::object()));
        QCOMPARE(QobuzSource::qobuzAlbumLookupIds(album), ids);
    }

    // A total of -1 means that the page must have no total, which an int column cannot express
    // otherwise. The requests column counts calls to Qobuz on any path, not only to one.
    void laterPagesAndFeedPosts_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("requests");
        QTest::addRow("an album's later page: nothing, no request")
            << u"album"_s << 100 << QStringList{} << -1 << 0;
        QTest::addRow("a feed post's Qobuz track")
            << u"external"_s << 0 << QStringList{u"tk"_s} << 1 << 1;
        // A post holds one track, so offset 1 is already past the end. The total stays 1 and Qobuz
        // is not asked.
        QTest::addRow("a feed post's Qobuz track, later page")
            << u"external"_s << 1 << QStringList{} << 1 << 0;
        QTest::addRow("a feed post Qobuz does not know")
            << u"external unknown"_s << 0 << QStringList{} << 0 << 1;
        QTest::addRow("a feed post's cloud tracks")
            << u"cloud post"_s << 0 << QStringList{} << 0 << 0;
    }
    void laterPagesAndFeedPosts()
    {
        QFETCH(QString, setup);
        QFETCH(int, offset);
        QFETCH(QStringList, ids);
        QFETCH(int, total);
        QFETCH(int, requests);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.setTrack(u"tk"_s, qzJson("{'id': 'tk', 'title': 'Posted'}"));
        // The explicit total of 0 is what the cloud post row expects to get back.
        s.cloudPage = ContentPage{.items = {}, .total = 0};
        ContentItem item;
        // The setup text picks the item. The last branch takes whatever matches none of the names,
        // which in this table is the cloud post.
        if (setup == u"album"_s)
            item = albumOf(u"al"_s);
        else if (setup == u"external"_s)
            item = qzItem(ContentItemKind::track, u"501"_s,
                qzJson("{'dataType': 'EXTERNAL_TRACK', 'clientKey': 'tk'}"));
        else if (setup == u"external unknown"_s)
            item = qzItem(ContentItemKind::track, u"502"_s,
                qzJson("{'dataType': 'EXTERNAL_TRACK', 'clientKey': 'nope'}"));
        else
            item = qzItem(ContentItemKind::track, u"503"_s, qzJson("{'dataType': 'TRACK'}"));
        // Clearing comes after the setup and just before the call, so that only requests of the
        // detail call are counted.
        s.r.qobuz.clearRequests();
        const Outcome<ContentPage> page = run(s.source.detailItemsPage(item, 50, offset));
        QVERIFY(page.value);
        QCOMPARE(qzIds(page.value->items), ids);
        QCOMPARE(page.value->total, total < 0 ? std::nullopt : std::optional(total));
        QCOMPARE(int(s.r.qobuz.requests().size()), requests);
        // The cloud is asked for the cloud post alone. Even a track that Qobuz does not know must
        // not fall through to it.
        QCOMPARE(s.cloudFeedEntries.size(), setup == u"cloud post"_s ? 1 : 0);
    }

    void detailListsNeedTheLogin()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // The exact error key is compared and not just the failure, because the album is not in
        // the fake either and another error could pass for the expected one.
        s.user.reset();
        QCOMPARE(appErrorKey(run(s.source.detailItemsPage(albumOf(u"al"_s))).error),
            u"qobuz_login_required"_s);
        QCOMPARE(appErrorKey(run(s.source.detailItems(albumOf(u"al"_s))).error),
            u"qobuz_login_required"_s);
        QCOMPARE(appErrorKey(run(s.source.trackDetails(qzTrack(u"t"_s, Json::object()))).error),
            u"qobuz_login_required"_s);
        // The completed record falls back to the item instead.
        const Outcome<ContentItem> album = run(s.source.albumDetail(albumOf(u"al"_s)));
        QVERIFY(album.value);
        QCOMPARE(album.value->id, u"al"_s);
    }

    void anArtistPageListsItsAlbums()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Answers are registered under the full path with /api.json/0.2, whereas requestsTo takes
        // the path without that prefix.
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/artist/get"_s, 200,
            qzJson("{'albums': {'items': [{'id': 'a1', 'title': 'One'}, {'id': 'a2', 'title': "
                   "'Two'}]}}"));
        const Outcome<ContentPage> page
            = run(s.source.detailItemsPage(qzItem(ContentItemKind::artist, u"ar"_s)));
        QVERIFY(page.value);
        QCOMPARE(qzIds(page.value->items), (QStringList{u"a1"_s, u"a2"_s}));
        QCOMPARE(page.value->items.first().kind, ContentItemKind::album);
        // The answer states no total, so the 2 comes from the number of albums in it.
        QCOMPARE(page.value->total, std::optional(2));
        QCOMPARE(s.r.qobuz.lastRequest()->query.queryItemValue(u"extra"_s), u"albums"_s);
    }

    // Each row gives the value of _radio, the path it must lead to and the query key that must
    // carry the seed id.
    void aRadioIsOnePage_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("idKey");
        QTest::addRow("a track's radio") << u"track"_s << u"/radio/track"_s << u"track_id"_s;
        QTest::addRow("an album's radio") << u"album"_s << u"/radio/album"_s << u"album_id"_s;
        QTest::addRow("an artist's radio") << u"artist"_s << u"/radio/artist"_s << u"artist_id"_s;
    }
    void aRadioIsOnePage()
    {
        QFETCH(QString, radio);
        QFETCH(QString, path);
        QFETCH(QString, idKey);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answerJson("GET", u"/api.json/0.2"_s + path, 200,
            qzJson("{'tracks': {'items': [{'id': 'r1'}, {'id': 'r2'}]}}"));
        // The item is a track in every row, so the _radio member decides the path and not the
        // kind.
        const ContentItem item
            = qzItem(ContentItemKind::track, u"seed"_s, Json{{"_radio", toStd(radio)}});
        const Outcome<ContentPage> page = run(s.source.detailItemsPage(item));
        QVERIFY(page.value);
        QCOMPARE(qzIds(page.value->items), (QStringList{u"r1"_s, u"r2"_s}));
        QCOMPARE(page.value->total, std::optional(2));
        QCOMPARE(s.r.qobuz.requestsTo(path).size(), 1);
        QCOMPARE(s.r.qobuz.requestsTo(path).first().query.queryItemValue(idKey), u"seed"_s);
        // Offset 1 lies within the two tracks, yet the result is an empty page: a radio is served
        // whole at offset 0 and is not sliced.
        const Outcome<ContentPage> later = run(s.source.detailItemsPage(item, 50, 1));
        QCOMPARE(*later.value, ContentPage{});
    }

    void theCompletedAlbumKeepsWhatTheListShowed()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.addAlbum(u"qa"_s, 1);
        // The clientKey in the answer differs from the id asked for. The result must keep qa, so a
        // plain copy of the answer's fields would fail.
        s.r.qobuz.setAlbumFields(u"qa"_s,
            qzJson("{'title': 'Qobuz title', 'clientKey': 'other', 'artist': {'name': 'Artist'}, "
                   "'image': {'large': 'https://img.invalid/q.jpg'}}"));
        // Unlike a playlist, an album with isOrvia is still completed from Qobuz. Its id 77 moves
        // to _orviaAlbumId and the item takes the id qa.
        ContentItem album = qzItem(ContentItemKind::album, u"77"_s,
            qzJson("{'id': 77, 'clientKey': 'qa', 'isOrvia': true}"));
        album.title = u"Shown title"_s;
        album.imageUrl = u"https://img.invalid/shown.jpg"_s;
        const Outcome<ContentItem> detailed = run(s.source.albumDetail(album));
        QVERIFY(detailed.value);
        QCOMPARE(detailed.value->id, u"qa"_s);
        // What the item already shows wins over Qobuz's title and image. The subtitle was empty,
        // so it is filled from the artist's name.
        QCOMPARE(detailed.value->title, u"Shown title"_s);
        QCOMPARE(detailed.value->imageUrl, album.imageUrl);
        QCOMPARE(detailed.value->subtitle, u"Artist"_s);
        QCOMPARE(memberText(detailed.value->raw, "clientKey"), u"qa"_s);
        QCOMPARE(memberText(detailed.value->raw, "id"), u"qa"_s);
        QCOMPARE(memberText(detailed.value->raw, "_orviaAlbumId"), u"77"_s);
        QCOMPARE(memberText(detailed.value->raw, "source"), u"QOBUZ"_s);
    }

    void playlistsAreCompletedFromQobuz_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("rawId");
        QTest::addColumn<int>("requests");
        QTest::addRow("a cloud playlist keeps its cloud record id")
            << sq("{'id': 88, 'clientKey': 'qp', '_qobuzMyPlaylist': true}") << u"qp"_s << u"88"_s
            << 1;
        QTest::addRow("a Qobuz playlist") << sq("{'id': 'qp'}") << u"qp"_s << u"qp"_s << 1;
        // Here isOrvia outweighs the clientKey: no request is sent and both ids stay 88.
        QTest::addRow("the cloud's own playlist is left as it is")
            << sq("{'id': 88, 'clientKey': 'qp', 'isOrvia': true}") << u"88"_s << u"88"_s << 0;
    }
    void playlistsAreCompletedFromQobuz()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, id);
        QFETCH(QString, rawId);
        QFETCH(int, requests);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/playlist/get"_s, 200,
            qzJson(
                "{'id': 'qp', 'name': 'From Qobuz', 'images300': ['https://img.invalid/p.jpg']}"));
        // The item id is 88 in every row, so the second row also shows that a completed playlist
        // takes the Qobuz id even when the item had another.
        const ContentItem playlist
            = qzItem(ContentItemKind::playlist, u"88"_s, parseJson(raw).value_or(Json::object()));
        const Outcome<ContentItem> detailed = run(s.source.albumDetail(playlist));
        QVERIFY(detailed.value);
        QCOMPARE(detailed.value->id, id);
        // The item id and the raw id may differ: a cloud playlist is shown as qp while its raw map
        // keeps 88, the id of its cloud record.
        QCOMPARE(memberText(detailed.value->raw, "id"), rawId);
        QCOMPARE(int(s.r.qobuz.requestsTo(u"/playlist/get"_s).size()), requests);
        if (requests) {
            QCOMPARE(memberText(detailed.value->raw, "clientKey"), u"qp"_s);
            QCOMPARE(memberText(detailed.value->raw, "source"), u"QOBUZ"_s);
            // The flag must survive when the playlist had it and must not appear when it did not,
            // since Qobuz's answer lacks it.
            QCOMPARE(member(detailed.value->raw, "_qobuzMyPlaylist") != nullptr,
                playlist.raw.contains("_qobuzMyPlaylist"));
        }
    }
};

} // namespace orvia::test

using orvia::test::QobuzDetailListsTest;
// The registration stands outside the namespace, hence the using declaration before it. The moc
// file is included last because a Q_OBJECT class defined in a .cpp file needs its generated code
// compiled after the definition.
ORVIA_TEST(QobuzDetailListsTest)
#include "qobuz_detail_lists_test.moc"
