/*
 * Feeds small JSON records to the functions that pick Tidal, Qobuz and Bugs track ids, find the
 * linked service playlist, tell own playlists apart and read the user id from a Tidal token. No
 * service or rig is involved: the _data slots hold raw records with the expected result, and the
 * slot of the same name wraps them in ContentItems and compares. The rows mainly fix which key
 * wins when a record holds several, and what happens to blank, mistyped or missing values.
 */
#include "test_registry.h"

#include "usecases/playlist/playlist_service_ids.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The id field is a fixed text that no row expects, so an id taken from the field instead of the
// raw record makes the comparison fail. Tests about videos and playlists pass their own kind.
ContentItem itemWith(const QByteArray &raw, ContentItemKind kind = ContentItemKind::track)
{
    return ContentItem{.kind = kind,
        .id = u"item-id"_s,
        .title = {},
        .subtitle = {},
        .imageUrl = {},
        .raw = Json::parse(raw.toStdString())};
}

QList<ContentItem> itemsWith(const QList<QByteArray> &raws)
{
    QList<ContentItem> items;
    for (const QByteArray &raw : raws)
        items.append(itemWith(raw));
    return items;
}

// A token whose payload is `claims`, as Tidal's access tokens carry the user id.
QString tokenWith(const QByteArray &claims)
{
    // The header and signature are plain words, so the user id can be read only if the middle part
    // is decoded on its own. The payload uses the URL alphabet without padding, the form JSON web
    // tokens have.
    return u"header."_s
        + QString::fromLatin1(
            claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
        + u".signature"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Which service ids the tracks of a playlist give, and which service playlist a cloud playlist
// is linked to.
class PlaylistServiceIdsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tidalIdsComeFromTheRecordsInOrder_data()
    {
        QTest::addColumn<QList<QByteArray>>("raws");
        QTest::addColumn<QStringList>("ids");
        // The later records drop the leading key one after the other, so the ids 1, 2, 3, 4 show
        // the whole order of precedence.
        QTest::addRow("data before item before id before clientKey") << QList<QByteArray>{
            R"({"data":{"id":1},"item":{"id":2},"id":3})"_ba,
            R"({"item":{"id":2},"id":3,"clientKey":"4"})"_ba, R"({"id":3,"clientKey":"4"})"_ba,
            R"({"clientKey":"4"})"_ba} << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s};
        QTest::addRow("a whole real is written without its fraction")
            << QList<QByteArray>{R"({"id":77.0})"_ba} << QStringList{u"77"_s};
        // The text "null" counts as missing just like a blank. Here data gives " " and item gives
        // "null", so the outer id 9 is used.
        QTest::addRow("blank and null texts fall through to the next key") << QList<QByteArray>{
            R"({"data":{"id":" "},"item":{"id":"null"},"id":"9"})"_ba} << QStringList{u"9"_s};
        // Looking up a member inside a text must neither fail nor stop the search; the outer id is
        // still found.
        QTest::addRow("a data text is not a record")
            << QList<QByteArray>{R"({"data":"x","id":5})"_ba} << QStringList{u"5"_s};
        // The same track may stand in a Tidal list twice, so unlike the Qobuz ids these are not
        // made distinct.
        QTest::addRow("tracks without an id are skipped, repeats stay")
            << QList<QByteArray>{R"({"id":1})"_ba, R"({"title":"none"})"_ba, R"({"id":1})"_ba}
            << QStringList{u"1"_s, u"1"_s};
    }
    void tidalIdsComeFromTheRecordsInOrder()
    {
        QFETCH(QList<QByteArray>, raws);
        QFETCH(QStringList, ids);
        QCOMPARE(tidalItemIds(itemsWith(raws)), ids);
    }

    void qobuzIdsKeepSyncableTracksOnce_data()
    {
        QTest::addColumn<QList<QByteArray>>("raws");
        QTest::addColumn<QStringList>("ids");
        // In the second record the clientKey inside item also goes before the outer id, so c2 is
        // taken and not i2.
        QTest::addRow("a Qobuz tag in any case, clientKey first")
            << QList<QByteArray>{R"({"type":"qobuz","clientKey":"c1","id":"i1"})"_ba,
                   R"({"source":"QOBUZ","item":{"clientKey":"c2"},"id":"i2"})"_ba}
            << QStringList{u"c1"_s, u"c2"_s};
        // The tag may also stand under PLAY_TAG. The Tidal track has a usable id, but its tag
        // alone rules it out.
        QTest::addRow("another service's track is left out") << QList<QByteArray>{
            R"({"type":"TIDAL","id":"t1"})"_ba,
            R"({"PLAY_TAG":"QOBUZ","id":"q1"})"_ba} << QStringList{u"q1"_s};
        // Once a type is present the source is not consulted, so a MUSIC track is left out
        // although its source says QOBUZ.
        QTest::addRow("the type decides before the source")
            << QList<QByteArray>{R"({"type":"MUSIC","source":"QOBUZ","id":"m1"})"_ba}
            << QStringList{};
        QTest::addRow("an untagged track counts when it has a key") << QList<QByteArray>{
            R"({"id":"u1"})"_ba, R"({"title":"no key"})"_ba} << QStringList{u"u1"_s};
        // The first and third record give the same id through different keys. Repeats are found by
        // the id that results, so the third is dropped and the order a, b stays.
        QTest::addRow("repeats are dropped, the first kept")
            << QList<QByteArray>{R"({"id":"a"})"_ba, R"({"id":"b"})"_ba, R"({"clientKey":"a"})"_ba}
            << QStringList{u"a"_s, u"b"_s};
    }
    void qobuzIdsKeepSyncableTracksOnce()
    {
        QFETCH(QList<QByteArray>, raws);
        QFETCH(QStringList, ids);
        QCOMPARE(qobuzIds(itemsWith(raws)), ids);
    }

    void bugsIdsLeaveOutVideos_data()
    {
        QTest::addColumn<QList<QByteArray>>("raws");
        QTest::addColumn<QList<qint64>>("ids");
        // Text ids are turned into numbers, and the nested track_id 11 wins over the outer 12.
        QTest::addRow("data track_id, then track_id, then clientKey")
            << QList<QByteArray>{R"({"data":{"track_id":11},"track_id":12})"_ba,
                   R"({"track_id":"12","clientKey":"13"})"_ba, R"({"clientKey":"13"})"_ba}
            << QList<qint64>{11, 12, 13};
        // A video tag outweighs a track_id: 1 and 2 are left out though both are valid numbers.
        QTest::addRow("videos by tag, in any case") << QList<QByteArray>{
            R"({"type":"bugs_mv","track_id":1})"_ba, R"({"source":"BUGS_VIDEO","track_id":2})"_ba,
            R"({"track_id":3})"_ba} << QList<qint64>{3};
        // In the first two records clientKey repeats the video id, so falling back on it would
        // pass 7 and 8 off as tracks. The third has a nested track_id, which makes it track 90 in
        // spite of its mv_id.
        QTest::addRow("a video id without a track id is a video") << QList<QByteArray>{
            R"({"mv_id":"7","clientKey":"7"})"_ba, R"({"data":{"mv_id":8},"clientKey":"8"})"_ba,
            R"({"mv_id":"9","data":{"track_id":90}})"_ba} << QList<qint64>{90};
        QTest::addRow("ids that are not numbers are skipped, repeats stay") << QList<QByteArray>{
            R"({"track_id":"abc"})"_ba, R"({"track_id":4})"_ba,
            R"({"track_id":4})"_ba} << QList<qint64>{4, 4};
    }
    void bugsIdsLeaveOutVideos()
    {
        QFETCH(QList<QByteArray>, raws);
        QFETCH(QList<qint64>, ids);
        QCOMPARE(bugsTrackIds(itemsWith(raws)), ids);
    }

    void aVideoItemIsNeverABugsTrack()
    {
        // The kind alone makes it a video; the same record as a track is not one.
        QVERIFY(isBugsVideo(itemWith(R"({"track_id":5})"_ba, ContentItemKind::video)));
        QVERIFY(!isBugsVideo(itemWith(R"({"track_id":5})"_ba)));
    }

    void linkedPlaylistsAreFound_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("clientKey");
        QTest::addColumn<QString>("tidalId");
        // A client key that is not a number serves as the Tidal playlist id as well.
        QTest::addRow("a service id as client key")
            << R"({"clientKey":"abc-123"})"_ba << u"abc-123"_s << u"abc-123"_s;
        // An all-digit client key is no Tidal id, so the uuid of the nested playlist is used for
        // Tidal while the key itself stays as it is, written as text.
        QTest::addRow("a numeric client key and the uuid inside the nested playlist")
            << R"({"clientKey":1700000000000,"playlist":{"uuid":"u-1"}})"_ba << u"1700000000000"_s
            << u"u-1"_s;
        QTest::addRow("the record's own uuid comes first")
            << R"({"uuid":"u-0","clientKey":"k"})"_ba << u"k"_s << u"u-0"_s;
        // The nested id 42 stands in for the blank client key, but being a number it gives no
        // Tidal id.
        QTest::addRow("a blank client key falls back on the nested playlist")
            << R"({"clientKey":" ","playlist":{"id":42}})"_ba << u"42"_s << QString();
        QTest::addRow("a nested playlist that is text is no record")
            << "{\"playlist\":\"{\\\"id\\\":1}\"}"_ba << QString() << QString();
        QTest::addRow("nothing to go by") << R"({"title":"x"})"_ba << QString() << QString();
    }
    void linkedPlaylistsAreFound()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, clientKey);
        QFETCH(QString, tidalId);
        const ContentItem playlist = itemWith(raw, ContentItemKind::playlist);
        QCOMPARE(syncedClientKey(playlist), clientKey);
        QCOMPARE(tidalSyncedPlaylistId(playlist), tidalId);
    }

    void ownServicePlaylistsAreToldApart_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("tidal");
        QTest::addColumn<bool>("qobuz");
        QTest::addRow("marked Tidal playlist")
            << R"({"source":"tidal","_tidalMyPlaylist":true})"_ba << true << false;
        // A Tidal source alone does not prove that the playlist is the member's own, while a Qobuz
        // source does, as the Qobuz row below shows.
        QTest::addRow("Tidal without the mark") << R"({"source":"TIDAL"})"_ba << false << false;
        QTest::addRow("a cloud copy is never own")
            << R"({"source":"TIDAL","_tidalMyPlaylist":true,"isOrvia":true})"_ba << false << false;
        QTest::addRow("Qobuz playlist") << R"({"source":"QOBUZ"})"_ba << false << true;
        // isOrvia given as the text "true" has to count like the boolean.
        QTest::addRow("Qobuz cloud playlist")
            << R"({"source":"QOBUZ","isOrvia":"true"})"_ba << false << false;
    }
    void ownServicePlaylistsAreToldApart()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, tidal);
        QFETCH(bool, qobuz);
        const ContentItem playlist = itemWith(raw, ContentItemKind::playlist);
        // Both checks run on each row, so a playlist of one service that the other check also
        // claims is caught.
        QCOMPARE(isOwnTidalPlaylist(playlist), tidal);
        QCOMPARE(isOwnQobuzPlaylist(playlist), qobuz);
    }

    void theTidalUserIdIsReadFromTheToken_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<qint64>("userId");
        QTest::addRow("uid as a number") << tokenWith(R"({"uid":123})"_ba) << qint64(123);
        QTest::addRow("uid as text") << tokenWith(R"({"uid":"456"})"_ba) << qint64(456);
        // The fraction is cut off, not rounded: 78.9 gives 78.
        QTest::addRow("a real number is cut") << tokenWith(R"({"uid":78.9})"_ba) << qint64(78);
        QTest::addRow("userId when uid is absent") << tokenWith(R"({"userId":9})"_ba) << qint64(9);
        // 0 stands for no user id, both when the claim is absent and when the text is no token at
        // all. Neither case may throw.
        QTest::addRow("no such claim") << tokenWith(R"({"sub":"x"})"_ba) << qint64(0);
        QTest::addRow("not a token") << u"opaque-token"_s << qint64(0);
    }
    void theTidalUserIdIsReadFromTheToken()
    {
        QFETCH(QString, token);
        QFETCH(qint64, userId);
        QCOMPARE(tidalUserIdFromToken(token), userId);
    }
};

ORVIA_TEST(PlaylistServiceIdsTest)

} // namespace orvia::test

#include "playlist_service_ids_test.moc"
