/*
 * Feeds short JSON records to the tidal_identity functions and compares the ids, types and
 * playlist rules they derive. Each _data method fills the rows for the test of the same name, and
 * QFETCH there must use the column's exact name and type. The records reach the functions as
 * ContentItems built by identityItem, which leaves title, subtitle and image empty, so a result
 * comes from the kind, the id or the raw record.
 */
#include "test_registry.h"

#include "sources/tidal/tidal_identity.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

ContentItem identityItem(ContentItemKind kind, const QString &id, const QByteArray &raw)
{
    return ContentItem{.kind = kind,
        .id = id,
        .title = {},
        .subtitle = {},
        .imageUrl = {},
        .raw = Json::parse(raw.toStdString())};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Where the Tidal identity of an item hides in records of every shape.
class TidalIdentityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void favouritesFindTheCatalogueId_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        const int track = int(ContentItemKind::track);
        QTest::addRow("a track wrapped in its entry")
            << track
            << R"({"id":"w","item":{"id":81,"title":"T","album":{"id":1},"artists":[]}})"_ba
            << u"track"_s << u"81"_s;
        // The entry overrules the item's kind: a track whose record says music video becomes a
        // video, and the inner 905 wins over the entry's feed-1.
        QTest::addRow("a feed entry holding a music video")
            << track
            << R"({"id":"feed-1","type":"MUSIC VIDEO","data":{"id":"905","type":"Music Video"}})"_ba
            << u"video"_s << u"905"_s;
        // The kind says playlist, yet realType decides, and the uuid serves as the id because the
        // record has no other.
        QTest::addRow("a mix shown as a playlist, any case")
            << int(ContentItemKind::playlist) << R"({"realType":"Video_Mix","uuid":"m-7"})"_ba
            << u"mix"_s << u"m-7"_s;
        QTest::addRow("the real type inside its data record")
            << int(ContentItemKind::album) << R"({"data":{"realType":"mix"},"clientKey":"m-8"})"_ba
            << u"mix"_s << u"m-8"_s;
        // Both values are 55, so the client key says no more than the wrapper's id, and the search
        // goes on to tidal_id.
        QTest::addRow("a client key equal to the wrapper's id is skipped")
            << int(ContentItemKind::album)
            << R"({"id":"55","data":{"clientKey":"55"},"tidal_id":"77"})"_ba << u"album"_s
            << u"77"_s;
        // The text NULL counts as no id, so track_id is taken although the item is an artist.
        QTest::addRow("a null candidate is skipped")
            << int(ContentItemKind::artist) << R"({"clientKey":"NULL","track_id":"12"})"_ba
            << u"artist"_s << u"12"_s;
        QTest::addRow("nothing in the record: the item's id")
            << int(ContentItemKind::video) << R"({})"_ba << u"video"_s << u"item-id"_s;
        QTest::addRow("a composer has no favourites")
            << int(ContentItemKind::composer) << R"({})"_ba << u""_s << u"item-id"_s;
        // Seven item records enclose the id 1. The search gives up before it gets there and falls
        // back to the item's own id, so deep nesting in the data cannot drive it on without end.
        QTest::addRow("a self-nested record stops at its depth")
            << track
            << R"({"item":{"item":{"item":{"item":{"item":{"item":{"item":{"id":1,"title":"T","album":{},"artists":[]}}}}}}}})"_ba
            << u"track"_s << u"item-id"_s;
    }
    void favouritesFindTheCatalogueId()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(QString, type);
        QFETCH(QString, id);
        const ContentItem item = identityItem(ContentItemKind(kind), u"item-id"_s, raw);
        // A missing type becomes a null QString, which compares equal to the empty text that the
        // composer row expects.
        QCOMPARE(tidal_identity::favoriteApiType(item).value_or(QString()), type);
        QCOMPARE(tidal_identity::favoriteItemId(item), id);
    }

    void sharedPlaylistsNameTheirUuid_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("shareId");
        QTest::addColumn<QString>("nativeId");
        QTest::addRow("a numeric id and the uuid in its playlist record")
            << u"123"_s << R"({"id":123,"playlist":{"uuid":"u-1"}})"_ba << u"u-1"_s << u"u-1"_s;
        // For sharing, both null texts are passed over and the item's own id u-2 is left; it may
        // be shared because it is not a plain number.
        QTest::addRow("null candidates in any case are skipped")
            << u"u-2"_s << R"({"uuid":"Null","item":{"uuid":"null"}})"_ba << u"u-2"_s << u"Null"_s;
        // The client key is trimmed to ck for the native id, while the share id ignores it and
        // takes the uuid.
        QTest::addRow("a client key comes first for Tidal's own requests")
            << u"u-3"_s << R"({"clientKey":" ck ","uuid":"u-9"})"_ba << u"u-9"_s << u"ck"_s;
        // 5, 6 and 7 are all numeric, so the share id is empty. The native id still needs a value
        // and takes the item's 5 over the record's 6.
        QTest::addRow("only numbers: nothing to share")
            << u"5"_s << R"({"id":"6","item":{"id":7}})"_ba << u""_s << u"5"_s;
    }
    void sharedPlaylistsNameTheirUuid()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(QString, shareId);
        QFETCH(QString, nativeId);
        const ContentItem playlist = identityItem(ContentItemKind::playlist, id, raw);
        QCOMPARE(tidal_identity::shareId(playlist), shareId);
        QCOMPARE(tidal_identity::nativePlaylistId(playlist), nativeId);
    }

    void playlistUuids_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("uuid");
        QTest::addRow("lower case") << u"0a1b2c3d-0000-4000-8000-00000000abcd"_s << true;
        QTest::addRow("upper case, padded") << u" 0A1B2C3D-0000-4000-8000-00000000ABCD "_s << true;
        QTest::addRow("numeric cloud id") << u"12345"_s << false;
        // The last group has eleven digits where the rows above have twelve.
        QTest::addRow("one digit short") << u"0a1b2c3d-0000-4000-8000-00000000abc"_s << false;
    }
    void playlistUuids()
    {
        QFETCH(QString, text);
        QFETCH(bool, uuid);
        QCOMPARE(tidal_identity::looksLikeTidalPlaylistUuid(text), uuid);
    }

    void cloudPlaylistRules_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("cloudFirst");
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("mediaTypes");
        // The isOrvia flag alone puts the cloud first; it does not make the playlist a member
        // playlist.
        QTest::addRow("the cloud's own copy")
            << R"({"playlist":{"isOrvia":true},"type":"TIDAL"})"_ba << true << false << u"TIDAL"_s;
        // Without a type in the record the media types fall back to UNITED.
        QTest::addRow("a united cloud playlist")
            << R"({"source":"ORVIA","id":9})"_ba << true << true << u"UNITED"_s;
        QTest::addRow("a Tidal playlist")
            << R"({"type":"TIDAL","clientKey":"u"})"_ba << false << false << u"TIDAL"_s;
        // The number may also come as text. It puts the cloud first, but without the ORVIA source
        // the playlist is no member playlist.
        QTest::addRow("a numeric member id without a client key")
            << R"({"id":"42","type":"USER"})"_ba << true << false << u"USER"_s;
    }
    void cloudPlaylistRules()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, cloudFirst);
        QFETCH(bool, member);
        QFETCH(QString, mediaTypes);
        const ContentItem playlist = identityItem(ContentItemKind::playlist, u"p"_s, raw);
        QCOMPARE(tidal_identity::useOrviaMemberPlaylistTracks(playlist), cloudFirst);
        QCOMPARE(tidal_identity::isOrviaMemberPlaylist(playlist), member);
        QCOMPARE(tidal_identity::orviaPlaylistTracksMediaTypes(playlist), mediaTypes);
        // The same record on an album must be refused in every row, since the rule holds for
        // playlists alone.
        QVERIFY(!tidal_identity::useOrviaMemberPlaylistTracks(
            identityItem(ContentItemKind::album, u"p"_s, raw)));
    }
};

ORVIA_TEST(TidalIdentityTest)

} // namespace orvia::test

#include "tidal_identity_test.moc"
