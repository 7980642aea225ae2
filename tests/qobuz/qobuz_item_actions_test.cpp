#include "app_error_key.h"
#include "qobuz_source_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

namespace {
namespace ORVIA_UNIT {

// The path is split by '|', and its second field is the Qobuz request that serves the list.
const ContentViewAll FavouriteAlbums{
    .path = u"qobuzmy|favorite/getUserFavorites|albums|albums|ALBUM"_s, .type = u"ALBUM"_s};
const ContentViewAll FavouriteTracks{
    .path = u"qobuzmy|favorite/getUserFavorites|tracks|tracks|TRACK"_s, .type = u"TRACK"_s};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// What the item sheet, the favourite control and the Qobuz settings do to Qobuz items.
class QobuzItemActionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void favouritesMakeTheRoundTrip()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // A cloud record of the album: Qobuz files it under its client key.
        const ContentItem album
            = qzItem(ContentItemKind::album, u"88"_s, qzJson("{'clientKey': ' qa '}"));
        const ContentItem track = qzTrack(u"qt"_s, Json::object());
        // A failed read also comes out as an empty list here, so the isEmpty checks gain their
        // weight from the non-empty comparisons between them, which prove that the lists can be
        // read.
        const auto listed = [&s](const ContentViewAll &list) {
            return qzIds(run(s.source.viewAll(list)).value.value_or(QList<ContentItem>()));
        };
        QVERIFY(listed(FavouriteAlbums).isEmpty());

        QVERIFY(!run(s.source.setFavorite(album, true)).failed());
        QVERIFY(!run(s.source.setFavorite(track, true)).failed());
        // The id is the trimmed client key "qa", not the item's own id "88".
        QCOMPARE(listed(FavouriteAlbums), QStringList{u"qa"_s});
        QCOMPARE(listed(FavouriteTracks), QStringList{u"qt"_s});
        // Two create requests exist by now, the album's and then the track's, so first() picks the
        // album's.
        const TestHttpRequest create = s.r.qobuz.requestsTo(u"/favorite/create"_s).first();
        QCOMPARE(create.query.queryItemValue(u"album_ids"_s), u"qa"_s);
        QVERIFY(!create.query.hasQueryItem(u"artist_ids"_s));
        QVERIFY(!create.query.hasQueryItem(u"track_ids"_s));

        // Removal has to resolve the same client key as adding did: sent with "88", it would leave
        // "qa" in the list. The track list must stay as it was.
        QVERIFY(!run(s.source.setFavorite(album, false)).failed());
        QVERIFY(listed(FavouriteAlbums).isEmpty());
        QCOMPARE(listed(FavouriteTracks), QStringList{u"qt"_s});
    }

    void favouritesByKind_data()
    {
        // An empty request column means that no request at all may go out. It is separate from
        // "supported", because an unsupported item can still cause a request.
        QTest::addColumn<ContentItemKind>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QString>("request");
        QTest::addRow("a playlist is followed")
            << ContentItemKind::playlist << QByteArray("{}") << true << u"/playlist/subscribe"_s;
        // The type counts as weekly despite the capital and the spaces. favoriteSupportedFor then
        // says no, yet setFavorite itself does not check that and still subscribes.
        QTest::addRow("a personalised playlist has no favourite")
            << ContentItemKind::playlist << sq("{'type': ' Weekly '}") << false
            << u"/playlist/subscribe"_s;
        QTest::addRow("an artist")
            << ContentItemKind::artist << QByteArray("{}") << true << u"/favorite/create"_s;
        QTest::addRow("a mix does nothing")
            << ContentItemKind::mix << QByteArray("{}") << false << u""_s;
        QTest::addRow("a video does nothing")
            << ContentItemKind::video << QByteArray("{}") << false << u""_s;
    }
    void favouritesByKind()
    {
        QFETCH(ContentItemKind, kind);
        QFETCH(QByteArray, raw);
        QFETCH(bool, supported);
        QFETCH(QString, request);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        const ContentItem item = qzItem(kind, u"i1"_s, parseJson(raw).value_or(Json::object()));
        QCOMPARE(s.source.favoriteSupportedFor(item), supported);
        // Unsupported kinds succeed as well: for a mix or a video the call is a quiet no-op, not
        // an error.
        QVERIFY(!run(s.source.setFavorite(item, true)).failed());
        if (request.isEmpty()) {
            QVERIFY(s.r.qobuz.requests().isEmpty());
        } else {
            // Counted before the unsubscribe below adds a second request.
            QCOMPARE(s.r.qobuz.requests().size(), 1);
            QCOMPARE(s.r.qobuz.lastRequest()->path, u"/api.json/0.2"_s + request);
        }
        if (kind == ContentItemKind::playlist) {
            QVERIFY(!run(s.source.setFavorite(item, false)).failed());
            QCOMPARE(s.r.qobuz.lastRequest()->path, u"/api.json/0.2/playlist/unsubscribe"_s);
            QCOMPARE(s.r.qobuz.lastRequest()->query.queryItemValue(u"playlist_id"_s), u"i1"_s);
        }
        // Signed out, every row gets the login error, even the mix and the video that did nothing
        // before, so the login check comes ahead of the choice by kind.
        s.user.reset();
        QCOMPARE(
            appErrorKey(run(s.source.setFavorite(item, true)).error), u"qobuz_login_required"_s);
    }

    void ownedPlaylists_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("owned");
        // The rig's user has the id 4711. The JSON holds it as a number while QobuzUser keeps
        // text, and the two must still match.
        QTest::addRow("the user's")
            << sq("{'owner': {'id': 4711, 'name': 'mina'}}") << u""_s << true;
        QTest::addRow("someone else's")
            << sq("{'owner': {'id': 5, 'name': 'x'}}") << u""_s << false;
        // A matching name does not make up for a missing id.
        QTest::addRow("no owner id") << sq("{'owner': {'name': 'mina'}}") << u""_s << false;
        // The owner name is compared trimmed and without regard to case, and it overrules a
        // matching id.
        QTest::addRow("the account qobuz, even with the id")
            << sq("{'owner': {'id': 4711, 'name': ' Qobuz '}}") << u""_s << false;
        QTest::addRow("shown as by qobuz") << sq("{'owner': {'id': 4711}}") << u"QOBUZ"_s << false;
        QTest::addRow("personalised")
            << sq("{'owner': {'id': 4711}, 'tailored': true}") << u""_s << false;
        // Unlike the favourite check above, ownership compares the type exactly: "weekly" rules
        // the playlist out, "Weekly" in the next row does not.
        QTest::addRow("weekly exactly")
            << sq("{'owner': {'id': 4711}, 'type': 'weekly'}") << u""_s << false;
        QTest::addRow("weekly otherwise spelt is no reason")
            << sq("{'owner': {'id': 4711}, 'type': 'Weekly'}") << u""_s << true;
    }
    void ownedPlaylists()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, subtitle);
        QFETCH(bool, owned);
        QobuzSourceRig s;
        ContentItem playlist
            = qzItem(ContentItemKind::playlist, u"p"_s, parseJson(raw).value_or(Json::object()));
        playlist.subtitle = subtitle;
        QCOMPARE(s.source.isOwnedPlaylist(playlist), owned);
        // With no user there is no id to match, so even the rows that were owned turn to false.
        s.user.reset();
        QVERIFY(!s.source.isOwnedPlaylist(playlist));
    }

    void deletingAPlaylist()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Signing out first shows the order of the checks: a blank id is reported as missing even
        // without a login, and only a usable id gets as far as the login error.
        s.user.reset();
        QCOMPARE(appErrorKey(
                     run(s.source.deletePlaylist(qzItem(ContentItemKind::playlist, u" "_s))).error),
            u"qobuz_playlist_id_missing"_s);
        QCOMPARE(
            appErrorKey(
                run(s.source.deletePlaylist(qzItem(ContentItemKind::playlist, u"p9"_s))).error),
            u"qobuz_login_required"_s);
        // Signing in again on the same rig lets the third call through, and its padded id " p9 "
        // must be sent as "p9".
        s.user = QobuzUser{.authToken = MemberToken, .userId = u"4711"_s};
        QVERIFY(
            !run(s.source.deletePlaylist(qzItem(ContentItemKind::playlist, u" p9 "_s))).failed());
        const TestHttpRequest asked = s.r.qobuz.requestsTo(u"/playlist/delete"_s).first();
        QCOMPARE(asked.method, QByteArray("POST"));
        QCOMPARE(asked.query.queryItemValue(u"playlist_id"_s), u"p9"_s);
    }

    void purchasedTracksAreSentToTheStreamersDownloads()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // The format ids sit on the album; t1 has none of its own and t2 has [7], so the two
        // tracks cover inheriting and keeping.
        ContentItem album = qzItem(ContentItemKind::album, u"al"_s,
            qzJson("{'id': 'al', 'downloadable_format_ids': [5, 6]}"));
        album.subtitle = u"The Artist"_s;
        const QList<ContentItem> tracks{
            qzTrack(u"t1"_s, qzJson("{'isrc': 'X', 'album': {'id': 'al', 'title': 'A'}}")),
            qzTrack(
                u"t2"_s, qzJson("{'isrc': 'Y', 'qobuz_id': 99, 'downloadable_format_ids': [7]}"))};
        QVERIFY(!run(s.source.downloadPurchased(album, tracks)).failed());
        const auto sent = s.r.streamer.lastRequestTo(u"/qobuz_download_item"_s);
        QVERIFY(sent);
        const Json body = sent->json().value_or(Json());
        QCOMPARE(body["tracks"].size(), 2u);
        const Json &first = body["tracks"][0];
        // The artist is made from the album's subtitle alone, with zeros for the id and the
        // counts.
        const Json artist{{"albums_count", 0}, {"favCnt", 0}, {"id", 0}, {"name", "The Artist"}};
        QVERIFY(first["album"]["artist"] == artist);
        QVERIFY(first["artist"] == artist);
        QCOMPARE(memberText(first["album"], "title"), u"A"_s);
        // Inherited from the purchased album, since t1 brought no format ids.
        QVERIFY(first["album"]["downloadable_format_ids"] == Json::array({5, 6}));
        // Filled from the item's id as text, because the raw track has no qobuz_id; t2 below keeps
        // its own number 99.
        QCOMPARE(memberText(first, "qobuz_id"), u"t1"_s);
        // The default of -1 tells a field that is missing from one that was sent as 0.
        QCOMPARE(first.value("favCnt", -1), 0);
        QCOMPARE(first.value("playlist_track_id", -1), 0);
        QVERIFY(!first.contains("source"));
        // A track without an album map: only the artist and the format ids.
        const Json &second = body["tracks"][1];
        // Comparing the whole map also proves that no id or title is made up for the album.
        QVERIFY(second["album"]
            == (Json{{"artist", artist}, {"downloadable_format_ids", Json::array({7})}}));
        QCOMPARE(second.value("qobuz_id", 0), 99);
    }

    void downloadsAndQualityNeedTheStreamer()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        const ContentItem album = qzItem(ContentItemKind::album, u"al"_s);
        // Still connected here, so the error comes from the empty track list and not from the
        // device.
        QCOMPARE(
            appErrorKey(run(s.source.downloadPurchased(album, {})).error), u"no_playable_tracks"_s);
        // A default connection stands for no device. From here on the login is still valid, and
        // only the streamer is lacking.
        s.connection = DeviceConnection{};
        QCOMPARE(
            appErrorKey(
                run(s.source.downloadPurchased(album, {qzTrack(u"t"_s, Json::object())})).error),
            u"no_connected_device"_s);
        QCOMPARE(appErrorKey(run(s.source.soundQuality()).error), u"no_connected_device"_s);
        QCOMPARE(appErrorKey(run(s.source.setSoundQuality(1)).error), u"no_connected_device"_s);
        QVERIFY(s.r.streamer.requestsTo(u"/qobuz_download_item"_s).isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::QobuzItemActionsTest;
// The moc include has to stay below the class: Q_OBJECT in a .cpp file needs its generated code
// compiled into the same unit.
ORVIA_TEST(QobuzItemActionsTest)
#include "qobuz_item_actions_test.moc"
