/*
 * Checks what a playback state is turned into when the app opens something from the playing track:
 * the content item, the video service channel, the artist and album routes, the detail arguments
 * and the artists on offer. The table-driven tests build a state with playing(), set the optional
 * ids only when a row gives one, and compare the playing_identity result with the row. Routes go
 * through route(), which gives a missing route a printable form. The last two tests build their
 * states by hand because they compare whole records and lists.
 */
#include "orvia_one/features/now_playing/bloc/playing_track_identity.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Arguments left out are assigned as empty strings, so a row names only the fields that its case
// depends on.
PlaybackState playing(QString playType, QString subApp = {}, QString trackId = {},
    QString path = {}, QString title = {})
{
    PlaybackState playback;
    playback.playType = std::move(playType);
    playback.subAppJson = std::move(subApp);
    playback.trackId = std::move(trackId);
    playback.path = std::move(path);
    playback.title = std::move(title);
    return playback;
}

// A missing route becomes "-", which keeps it distinct from a route that is present but empty.
QString route(const std::optional<QString> &value)
{
    return value.value_or(u"-"_s);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs a slot once per row of the slot with the same name plus _data, and QFETCH finds the
// columns by name and type, so the two must be changed together. Q_OBJECT in a .cpp file is also
// why the .moc include at the end is needed.
class PlayingIdentityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void currentTrackItem_data()
    {
        QTest::addColumn<PlaybackState>("playback");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("video");
        // Entries the item's raw record must carry (key=value, values as JSON text).
        QTest::addColumn<QStringList>("raw");

        // The 0 in song_id counts as missing, so the record is expected to carry the chosen id
        // there, as the text "k-77".
        QTest::addRow("kugou: id first, song_id 0 never qualifies")
            << playing(u"KUGOU"_s, u"{\"id\":\"k-77\",\"song_id\":0}"_s) << u"k-77"_s << false
            << QStringList{u"source=\"KUGOU\""_s, u"song_id=\"k-77\""_s};
        // The text "0", a null and a blank path are all passed over. With no title either, the
        // upper-cased play type is the last resort: tidal gives TIDAL.
        QTest::addRow("every candidate empty, 0 or null: the play type")
            << playing(u"tidal"_s, u"{\"id\":\"0\",\"track_id\":null,\"path\":\" \"}"_s)
            << u"TIDAL"_s << false << QStringList{u"source=\"TIDAL\""_s};
        // BUGS_MV splits into the source BUGS and the video kind. The number 501 is expected as
        // text, both as the item's id and as the added mv_id.
        QTest::addRow("bugs video without mv_id gets its identity")
            << playing(u"BUGS_MV"_s, u"{\"track_id\":501}"_s) << u"501"_s << true
            << QStringList{u"source=\"BUGS\""_s, u"mv_id=\"501\""_s};
        // An mv_id already in the record is not overwritten, and it does not become the item's id
        // either, which still comes from track_id.
        QTest::addRow("bugs video keeps its own mv_id")
            << playing(u"BUGS_MV"_s, u"{\"track_id\":501,\"mv_id\":\"m9\"}"_s) << u"501"_s << true
            << QStringList{u"mv_id=\"m9\""_s};
        // The index sits one level down, inside mMusicSongInfo, and the number 12 becomes the text
        // "12".
        QTest::addRow("library track: the song's index")
            << playing(u"MUSIC"_s, u"{\"mMusicSongInfo\":{\"#idx\":12}}"_s) << u"12"_s << false
            << QStringList{u"source=\"MUSIC\""_s};
        QTest::addRow("usb file: its path, also in the record")
            << playing(u"MUSIC"_s, {}, {}, u"/mnt/usb1/So What.flac"_s)
            << u"/mnt/usb1/So What.flac"_s << false
            << QStringList{u"path=\"/mnt/usb1/So What.flac\""_s};
        // The id " 42 " loses its spaces and beats the record's "x", while the record itself keeps
        // "x".
        QTest::addRow("track id wins over the record, trimmed") << playing(u"QOBUZ"_s,
            u"{\"id\":\"x\"}"_s, u" 42 "_s) << u"42"_s << false << QStringList{u"id=\"x\""_s};
        // Text that does not parse still yields a record with the source filled in, and the id
        // falls through to the title.
        QTest::addRow("not json: an empty record, the title") << playing(u"RADIO"_s, u"{oops"_s, {},
            {}, u"Jazz FM"_s) << u"Jazz FM"_s << false << QStringList{u"source=\"RADIO\""_s};
        // The list parses as JSON but has no members to read, so it ends like unreadable text: a
        // record with the source, and the title as id.
        QTest::addRow("json list is no record") << playing(u"TIDAL_VIDEO"_s, u"[1,2]"_s, {}, {},
            u"Clip"_s) << u"Clip"_s << true << QStringList{u"source=\"TIDAL\""_s};
    }
    void currentTrackItem()
    {
        QFETCH(PlaybackState, playback);
        QFETCH(QString, id);
        QFETCH(bool, video);
        QFETCH(QStringList, raw);

        const ContentItem item = playing_identity::currentTrackItem(playback);
        QCOMPARE(item.id, id);
        QCOMPARE(item.kind == ContentItemKind::video, video);
        for (const QString &entry : raw) {
            // The entry is cut at its first equals sign only, so a value may contain more of them.
            // For source="TIDAL" the key is source and the rest is "TIDAL" with its quotes, which
            // makes the text "501" differ from the number 501.
            const QString key = entry.section(u'=', 0, 0);
            const Json *value = member(item.raw, key.toStdString());
            // This stops the row before the null pointer is read, and names the missing key.
            QVERIFY2(value, qPrintable(key));
            QCOMPARE(toJsonText(*value), entry.section(u'=', 1));
        }
    }

    void channelId_data()
    {
        QTest::addColumn<QString>("artistId");
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("channel");

        // Both ids are given, so this row fixes the order: the preferred one wins over the
        // artist's, and its spaces are trimmed.
        QTest::addRow("preferred first") << u"UCa"_s << QString() << u" UCp "_s << u"UCp"_s;
        QTest::addRow("artist id") << u" UCa "_s << QString() << QString() << u"UCa"_s;
        QTest::addRow("snippet") << QString()
                                 << u"{\"data\":{\"snippet\":{\"channelId\":\"UCs\"}}}"_s
                                 << QString() << u"UCs"_s;
        QTest::addRow("a handle is no channel")
            << QString() << u"{\"channelId\":\"@jazz\"}"_s << QString() << QString();
        // The handle is skipped rather than ending the search. The id is the path segment after
        // /channel/, so /x/channel/UCu1/videos gives UCu1.
        QTest::addRow("handle, then the uploader's channel path")
            << QString()
            << u"{\"channelId\":\"@jazz\",\"uploaderUrl\":\"https://host/x/channel/UCu1/videos\"}"_s
            << QString() << u"UCu1"_s;
        QTest::addRow("full channel address")
            << QString() << u"{\"uploaderUrl\":\"https://www.youtube.com/channel/UCf/featured\"}"_s
            << QString() << u"UCf"_s;
        QTest::addRow("uploader without a channel path")
            << QString() << u"{\"uploaderUrl\":\"https://host/user/jazz\"}"_s << QString()
            << QString();
    }
    void channelId()
    {
        QFETCH(QString, artistId);
        QFETCH(QString, subApp);
        QFETCH(QString, preferred);
        QFETCH(QString, channel);

        PlaybackState playback = playing(u"YOUTUBE"_s, subApp);
        // A row without an artist id leaves the field at its default instead of storing an empty
        // string.
        if (!artistId.isEmpty())
            playback.artistId = artistId;
        QCOMPARE(playing_identity::ziruzIruzChannelId(playback, preferred), channel);
    }

    // Where the artist line and the album lead, per source.
    void routes_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QList<PlaybackArtist>>("artists");
        QTest::addColumn<QString>("albumId");
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<QString>("artistRoute");
        QTest::addColumn<QString>("albumRoute");

        // One artist with an id and one without: the pair shows that the id, not the name, decides
        // whether the artist line leads anywhere.
        const QList<PlaybackArtist> one{{u"7"_s, u"Miles Davis"_s}};
        const QList<PlaybackArtist> noIds{{QString(), u"Miles Davis"_s}};
        QTest::addRow("library track") << u"MUSIC"_s << one << u"34"_s << QString()
                                       << u"/music/detail"_s << u"/music/detail"_s;
        QTest::addRow("usb file: nothing to open")
            << u"MUSIC"_s << QList<PlaybackArtist>{} << QString() << QString() << u"-"_s << u"-"_s;
        QTest::addRow("tidal track") << u"TIDAL"_s << one << u"77"_s << QString()
                                     << u"/content/detail"_s << u"/content/detail"_s;
        // The play type is in lower case on purpose: it must lead to the same place as the
        // upper-case form.
        QTest::addRow("tidal video") << u"tidal_video"_s << one << u"77"_s << QString()
                                     << u"/content/detail"_s << u"/content/detail"_s;
        QTest::addRow("bugs music video")
            << u"BUGS_MV"_s << one << u"5"_s << QString() << u"/bugs/detail"_s << u"/bugs/detail"_s;
        QTest::addRow("orvia home")
            << u"UNITED"_s << one << u"5"_s << QString() << u"/home/detail"_s << u"/home/detail"_s;
        // The ids are present here and in the next two rows, so it is the source alone that rules
        // the routes out.
        QTest::addRow("radio with artist ids: never")
            << u"RADIO"_s << one << u"5"_s << QString() << u"-"_s << u"-"_s;
        QTest::addRow("cd: never") << u"CD"_s << one << u"5"_s << QString() << u"-"_s << u"-"_s;
        QTest::addRow("spotify: never")
            << u"SPOTIFY"_s << one << u"5"_s << QString() << u"-"_s << u"-"_s;
        // Artist and album are judged separately: a missing artist id does not take the album's
        // route away.
        QTest::addRow("artists without ids: no artist")
            << u"QOBUZ"_s << noIds << u"5"_s << QString() << u"-"_s << u"/qobuz/detail"_s;
        // The artist route comes from the channel id in the sub app record, with no artist listed.
        // The album id 5 is set and still gives no route.
        QTest::addRow("video service channel, album never")
            << u"YOUTUBE"_s << QList<PlaybackArtist>{} << u"5"_s << u"{\"channelId\":\"UCx\"}"_s
            << u"/orvia_tube/channel"_s << u"-"_s;
        QTest::addRow("video service without channel")
            << u"ZIRUZIRUZ"_s << QList<PlaybackArtist>{} << QString() << QString() << u"-"_s
            << u"-"_s;
    }
    void routes()
    {
        QFETCH(QString, playType);
        QFETCH(QList<PlaybackArtist>, artists);
        QFETCH(QString, albumId);
        QFETCH(QString, subApp);
        QFETCH(QString, artistRoute);
        QFETCH(QString, albumRoute);

        PlaybackState playback = playing(playType, subApp);
        playback.artists = artists;
        if (!albumId.isEmpty())
            playback.albumId = albumId;
        QCOMPARE(route(playing_identity::artistRoute(playback)), artistRoute);
        QCOMPARE(route(playing_identity::albumRoute(playback)), albumRoute);
    }

    void detailItems()
    {
        PlaybackState playback = playing(u"TIDAL_VIDEO"_s);
        playback.artist = u"Miles Davis"_s;
        playback.album = u"Kind of Blue"_s;
        playback.albumId = u"77"_s;
        playback.artUrl = u"http://127.0.0.2/a.jpg"_s;

        // An artist without a name takes the playback's artist text; the album travels along.
        const ContentDetailRouteArgs artist
            = playing_identity::artistDetail(playback, {u"3"_s, QString()});
        QCOMPARE(artist.source, u"TIDAL"_s);
        QCOMPARE(artist.item.kind, ContentItemKind::artist);
        QCOMPARE(artist.item.title, u"Miles Davis"_s);
        // Comparing the whole text also fixes the order of the keys, and that the album id sits in
        // a list as text.
        QCOMPARE(toJsonText(artist.item.raw),
            u"{\"source\":\"TIDAL\",\"_refreshArtistImage\":true,\"#aml\":[\"77\"]}"_s);

        // The album opens with the play type as played.
        const auto album = playing_identity::albumDetail(playback);
        QVERIFY(album);
        // Unlike the artist's source above, which is shortened to TIDAL, the album keeps
        // TIDAL_VIDEO in both the arguments and the record.
        QCOMPARE(album->source, u"TIDAL_VIDEO"_s);
        QCOMPARE(album->item.id, u"77"_s);
        QCOMPARE(album->item.imageUrl, playback.artUrl);
        QCOMPARE(toJsonText(album->item.raw), u"{\"source\":\"TIDAL_VIDEO\",\"#abi\":\"77\"}"_s);

        // Without an album id there is no album detail at all, even though the album's name is
        // still set.
        playback.albumId.reset();
        QVERIFY(!playing_identity::albumDetail(playback));
    }

    void artistChoices()
    {
        // Only artists with an id are offered.
        PlaybackState playback = playing(u"TIDAL"_s);
        playback.artists = {{QString(), u"A"_s}, {u"2"_s, u"B"_s}};
        // The list stands in its own parentheses because the preprocessor would otherwise split
        // the macro's arguments at the commas inside the braces.
        QCOMPARE(
            playing_identity::artistChoices(playback), (QList<PlaybackArtist>{{u"2"_s, u"B"_s}}));

        // The video service without listed artists offers its channel.
        PlaybackState video = playing(u"YOUTUBE"_s, u"{\"channelId\":\"UCx\"}"_s);
        // The channel id becomes the artist's id, and the playback's artist text becomes the name
        // shown with it.
        video.artist = u"Jazz Channel"_s;
        QCOMPARE(playing_identity::artistChoices(video),
            (QList<PlaybackArtist>{{u"UCx"_s, u"Jazz Channel"_s}}));
    }
};

ORVIA_TEST(PlayingIdentityTest)

} // namespace orvia::test
#include "playing_identity_test.moc"
