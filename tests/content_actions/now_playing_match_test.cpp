/*
 * Checks whether a content item counts as the one the streamer is playing, and what a card may
 * then show of it. The match table pairs a raw item record with a PlaybackState built by playback
 * and asks isCurrentPlayingItem; its rows differ in play type, library index, identities and
 * paths, so each shows which piece of evidence decides. The selection table keeps an item that
 * fits and varies the player state instead, to test the conditions currentPlayingSelection adds on
 * top. Both tables build their items with cardItem.
 */
#include "card_items.h"
#include "orvia_one/shared/content/cards/now_playing_match.h"
#include "orvia_one/shared/player/player_bloc_state.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The default title "Now" equals no item title in the match table, so a row that leaves it out
// cannot match by title. The sub-app text goes through jsonText before it is stored, which lets
// the rows write their JSON with single quotes.
PlaybackState playback(const QString &playType, const QString &trackId, const QString &path = {},
    const QString &subApp = {}, const QString &title = u"Now"_s)
{
    PlaybackState state;
    state.playType = playType;
    state.trackId = trackId;
    state.path = path;
    state.subAppJson = QString::fromUtf8(jsonText(subApp.toUtf8()));
    state.title = title;
    return state;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Paths are compared after tidying: spaces around them, doubled and trailing slashes are dropped,
// and /mnt/media_rw/ reads as /storage/. So "/storage//usb/x.flac/" and "
// /mnt/media_rw/usb/x.flac" are one file.
class NowPlayingMatchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void match_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<PlaybackState>("playing");
        QTest::addColumn<bool>("current");

        // The kind travels through the table as an int and is cast back in match().
        const int track = int(ContentItemKind::track);
        const int video = int(ContentItemKind::video);

        // Play types.
        QTest::addRow("a Tidal video plays as TIDAL_VIDEO")
            << video << "{'source':'TIDAL','id':'v1'}"_ba << u"v1"_s << u"V"_s
            << playback(u" tidal_video "_s, u"v1"_s) << true;
        // The play type can differ from the source's own name. The item's id is "x", so the match
        // on "abc" has to come from the videoId in the record.
        QTest::addRow("a ZiruzIruz item plays as YOUTUBE")
            << video << "{'source':'ZIRUZIRUZ','videoId':'abc'}"_ba << u"x"_s << u"V"_s
            << playback(u"YOUTUBE"_s, u"abc"_s) << true;
        // The record's track_id is the evidence here; the item id "x" would not match 77.
        QTest::addRow("a Bugs music video plays as BUGS")
            << video << "{'source':'BUGS_MV','track_id':'77'}"_ba << u"x"_s << u"V"_s
            << playback(u"BUGS"_s, u"77"_s) << true;
        // This source sets no condition on the play type, so the equal ids decide. An item without
        // a source behaves the same in the next row.
        QTest::addRow("a combined-library item fits any play type")
            << track << "{'source':'UNITED'}"_ba << u"9"_s << u"T"_s << playback(u"QOBUZ"_s, u"9"_s)
            << true;
        QTest::addRow("an untagged item fits any play type")
            << track << "{}"_ba << u"9"_s << u"T"_s << playback(u"KUGOU"_s, u"9"_s) << true;
        // NONE is refused before the ids are of use, even for an item that fits other play types.
        QTest::addRow("but not NONE") << track << "{'source':'UNITED'}"_ba << u"9"_s << u"T"_s
                                      << playback(u"NONE"_s, u"9"_s) << false;
        // Both ids are "1", but ids of different services have nothing to do with each other, so
        // the play type has to agree first.
        QTest::addRow("another service's play type")
            << track << "{'source':'TIDAL','id':'1'}"_ba << u"1"_s << u"T"_s
            << playback(u"QOBUZ"_s, u"1"_s) << false;

        // The streamer's library by index.
        QTest::addRow("library index differs, paths agree: not current")
            << track << "{'source':'MUSIC','#idx':'5','#pat':'/a/b.flac'}"_ba << u"5"_s << u"T"_s
            << playback(u"MUSIC"_s, u"6"_s, u"/a/b.flac"_s) << false;
        // The index is compared as trimmed text, so the number 5 equals " 5 ".
        QTest::addRow("library index equal") << track << "{'source':'MUSIC','#idx':5}"_ba << u"x"_s
                                             << u"T"_s << playback(u"MUSIC"_s, u" 5 "_s) << true;
        // Differing indexes 5 and 6 do not end the search: the file key f9 found inside
        // mDirectFileInfo still identifies the track.
        QTest::addRow("library file key among the sub-app identities")
            << track << "{'source':'MUSIC','#idx':'5','#fii':'f9'}"_ba << u"5"_s << u"T"_s
            << playback(u"MUSIC"_s, u"6"_s, {}, u"{'mDirectFileInfo':{'#fii':'f9'}}"_s) << true;
        // Once the item has a file key and the sub-app an identity, they decide, and the equal
        // paths are not consulted. Falling back to the path would make this row true.
        QTest::addRow("library identities exclude the path fallback")
            << track << "{'source':'MUSIC','#fii':'f1','#pat':'/a.flac'}"_ba << u"x"_s << u"T"_s
            << playback(u"MUSIC"_s, {}, u"/a.flac"_s, u"{'id':'other'}"_s) << false;
        // With neither index nor file key the path is what remains, and it matches although the
        // sub-app names another id.
        QTest::addRow("a library track without index or key by its path")
            << track << "{'source':'MUSIC','path':'/a.flac'}"_ba << u"x"_s << u"T"_s
            << playback(u"MUSIC"_s, {}, u"/a.flac"_s, u"{'id':'other'}"_s) << true;

        // Device videos.
        QTest::addRow("a video with another index whose path overlaps")
            << video << "{'source':'VIDEO','#idx':'5','#pat':'/storage/usb/Movies/Film.mkv'}"_ba
            << u"x"_s << u"Film"_s
            << playback(u"VIDEO"_s, u"6"_s, u"/mnt/media_rw/usb/movies/film.mkv"_s) << true;
        // For a video a different index is not final, and path or title may still match. The
        // sub-app here is JSON text inside a JSON string, so it must be decoded twice before its
        // path can be compared with the end of uiPath. Titles A and B differ to rule out a match
        // by title.
        QTest::addRow("a video path ending in the sub-app's path")
            << video << "{'source':'VIDEO','#idx':'5','uiPath':'/usb/clips/holiday.mp4'}"_ba
            << u"x"_s << u"A"_s
            << playback(u"VIDEO"_s, u"6"_s, {}, u"\"{\\\"path\\\":\\\"clips/holiday.mp4\\\"}\""_s,
                   u"B"_s)
            << true;
        // Title comparison trims, ignores case and drops the extension: " Holiday.MP4" becomes
        // "holiday".
        QTest::addRow("a video title without its extension")
            << video << "{'source':'VIDEO','#idx':'5'}"_ba << u"x"_s << u" Holiday.MP4"_s
            << playback(u"VIDEO"_s, u"6"_s, u"/x"_s, {}, u"holiday"_s) << true;
        // "/b/a.mkv" does end in "a.mkv", but so short a path could belong to many files, so the
        // overlap does not count.
        QTest::addRow("short paths do not overlap")
            << video << "{'source':'VIDEO','#idx':'5','#pat':'a.mkv'}"_ba << u"x"_s << u"X"_s
            << playback(u"VIDEO"_s, u"6"_s, u"/b/a.mkv"_s, {}, u"Y"_s) << false;
        // The equal index is enough for isCurrentPlayingItem. The selection below is stricter and
        // shows nothing while the title is empty.
        QTest::addRow("a device video matches while the streamer reports no title")
            << video << "{'source':'VIDEO','#idx':'5'}"_ba << u"x"_s << u"X"_s
            << playback(u"VIDEO"_s, u"5"_s, {}, {}, {}) << true;

        // Identities and paths of the services.
        QTest::addRow("a media_rw path equals its storage path")
            << track << "{'source':'QOBUZ','path':'/storage//usb/x.flac/'}"_ba << u"q"_s << u"T"_s
            << playback(u"QOBUZ"_s, u"z"_s, u" /mnt/media_rw/usb/x.flac"_s) << true;
        // An id of 0 is a placeholder for none, so two equal zeros must not mark an item; the word
        // null is treated alike in the next row.
        QTest::addRow("a track id of 0 matches nothing")
            << track << "{'source':'TIDAL','id':'0'}"_ba << u"0"_s << u"T"_s
            << playback(u"TIDAL"_s, u"0"_s) << false;
        QTest::addRow("a track id of null matches nothing")
            << track << "{'source':'TIDAL','id':'null'}"_ba << u"null"_s << u"T"_s
            << playback(u"TIDAL"_s, u"null"_s) << false;
        // Neither "l.1" nor "zzz" matches. The link is the catalogue id 555, which the item keeps
        // under attributes and the sub-app at its top level.
        QTest::addRow("an Apple Music catalogue id in the sub-app's play parameters")
            << track
            << "{'source':'APPLE_MUSIC','id':'l.1','attributes':{'playParams':{'catalogId':'555'}}}"_ba
            << u"l.1"_s << u"T"_s
            << playback(u"APPLE_MUSIC"_s, u"zzz"_s, {}, u"{'playParams':{'catalogId':'555'}}"_s)
            << true;
        // The catalogue id may also come from the first entry of the catalog relationship, here
        // 777, and meet the plain id in the sub-app's play parameters.
        QTest::addRow("an Apple Music catalogue relationship")
            << track
            << "{'source':'APPLE_MUSIC','relationships':{'catalog':{'data':[{'id':'777'}]}}}"_ba
            << u"l.2"_s << u"T"_s
            << playback(
                   u"APPLE_MUSIC"_s, u"zzz"_s, {}, u"{'attributes':{'playParams':{'id':'777'}}}"_s)
            << true;
        QTest::addRow("Kugou by its song id in the player's song info")
            << track << "{'source':'KUGOU','song_id':'k8'}"_ba << u"x"_s << u"T"_s
            << playback(u"KUGOU"_s, u"1"_s, {}, u"{'mMusicSongInfo':{'id':'k8'}}"_s) << true;
        // Broken sub-app text has to count as no evidence and must not end in an error; ids 1 and
        // 2 then differ.
        QTest::addRow("sub-app data that does not decode is ignored")
            << track << "{'source':'TIDAL','id':'1'}"_ba << u"1"_s << u"T"_s
            << playback(u"TIDAL"_s, u"2"_s, {}, u"{not json"_s) << false;
        // The match is on the id nested under "item", the number 2 against the text "2".
        QTest::addRow("the track id still matches beside bad sub-app data")
            << track << "{'source':'TIDAL','item':{'id':2}}"_ba << u"1"_s << u"T"_s
            << playback(u"TIDAL"_s, u"2"_s, {}, u"{not json"_s) << true;
        // Two missing values are not equal evidence: without this rule an item with no id would
        // match a player that reports none.
        QTest::addRow("no identity and no path") << track << "{'source':'TIDAL'}"_ba << u""_s
                                                 << u"T"_s << playback(u"TIDAL"_s, {}, {}) << false;
    }
    void match()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(PlaybackState, playing);
        const ContentItem item = cardItem(ContentItemKind(kind), raw, id, title);
        QFETCH(bool, current);
        QCOMPARE(isCurrentPlayingItem(item, playing), current);
    }

    void selection_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("isPlaying");
        // The answer as words: "current" and "playing" for the two flags, or an empty text for
        // neither.
        QTest::addColumn<QString>("pair");
        QTest::addRow("playing") << true << true << u"TIDAL"_s << u"T"_s << true
                                 << u"current playing"_s;
        // Pausing keeps the item current and takes away just the playing flag.
        QTest::addRow("paused") << true << true << u"TIDAL"_s << u"T"_s << false << u"current"_s;
        QTest::addRow("the preference off")
            << true << false << u"TIDAL"_s << u"T"_s << true << u""_s;
        QTest::addRow("before the first state")
            << false << true << u"TIDAL"_s << u"T"_s << true << u""_s;
        QTest::addRow("the radio plays") << true << true << u"RADIO"_s << u"T"_s << true << u""_s;
        // The play type is trimmed and compared without regard to case here too, so " inout " is
        // recognised as an input.
        QTest::addRow("an input plays") << true << true << u" inout "_s << u"T"_s << true << u""_s;
        QTest::addRow("a CD plays") << true << true << u"CD_PLAY"_s << u"T"_s << true << u""_s;
        // The item would match by id and play type, so the empty title alone holds the selection
        // back.
        QTest::addRow("nothing loaded: no title")
            << true << true << u"TIDAL"_s << u""_s << true << u""_s;
    }
    void selection()
    {
        QFETCH(QString, playType);
        QFETCH(QString, title);
        PlayerBlocState player;
        QFETCH(bool, loaded);
        player.isLoaded = loaded;
        player.playback = playback(playType, u"1"_s, {}, {}, title);
        QFETCH(bool, isPlaying);
        // This has to follow the assignment of playback, which replaces the whole state and would
        // reset the flag.
        player.playback.isPlaying = isPlaying;
        // A combined-library item fits every play type, so only the selection rules decide.
        const ContentItem item
            = cardItem(ContentItemKind::track, "{'source':'UNITED','id':'1'}"_ba);
        QFETCH(bool, show);
        QFETCH(QString, pair);
        const NowPlayingSelection selected = currentPlayingSelection(item, player, show);
        // The flags are collected independently, so a selection that is playing but not current
        // would read "playing" and fail in every row.
        QStringList words;
        if (selected.isCurrent)
            words << u"current"_s;
        if (selected.isPlaying)
            words << u"playing"_s;
        QCOMPARE(words.join(u' '), pair);
    }
};

ORVIA_TEST(NowPlayingMatchTest)

} // namespace orvia::test
#include "now_playing_match_test.moc"
