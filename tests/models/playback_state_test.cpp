/*
 * Checks what a PlaybackState derives from its plain fields. The play type decides the source
 * flags and which controls are offered, title, play type, position and length decide the seek
 * display, and the text list and the JSON text are read on demand. States are built with
 * designated initialisers, so a test names only the fields that matter and leaves the rest at
 * their defaults. The last two slots cover equality and copyWith, through which a changed state is
 * made from an old one.
 */
#include "models/playback_state.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class PlaybackStateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A default state has the play type NONE and no track, yet its toggle, skip and seek are all
    // offered. An offered control therefore does not prove that something is loaded.
    void emptyStateOffersEverythingAndShowsNothing()
    {
        const PlaybackState state;
        QCOMPARE(state.playType, u"NONE"_s);
        QVERIFY(!state.hasTrack());
        QVERIFY(!state.isOutsideQueue());
        QVERIFY(state.supportsPlaybackToggle());
        QVERIFY(state.supportsTrackSkip());
        QVERIFY(state.supportsSeek());
        QCOMPARE(state.seekDisplaySec(), 0);
        QCOMPARE(state.streamTitle(), QString());
        QVERIFY(!state.hasSubAppJson());
    }

    // Columns: outside queue, CD, input, radio, Spotify, Libre, HQPlayer, toggle, skip, seek.
    void playTypeRules_data()
    {
        // Flags holds ten characters, one for each column named above, with a dot for "no". The
        // input row "o.i......s" reads: outside the queue, an input, seek offered, but neither
        // toggle nor skip.
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("flags");

        QTest::addRow("input in lower case with blanks") << u"  inout "_s << u"o.i......s"_s;
        QTest::addRow("HQ player with a hyphen") << u"hq-player"_s << u"......h..."_s;
        QTest::addRow("HQPLAYER") << u"HQPLAYER"_s << u"......h..."_s;
        // The underscore matters for one rule only: all three spellings count as HQ player, but
        // just this one is outside the queue.
        QTest::addRow("HQ_PLAYER is outside the queue") << u"HQ_PLAYER"_s << u"o.....h..."_s;
        QTest::addRow("Spotify Connect in lower case") << u"spotify_connect"_s << u"o...S..t.."_s;
        // The one row that offers toggle and seek without skip, while still counting as part of
        // the queue.
        QTest::addRow("Rerovove") << u"REROVOVE"_s << u".......t.s"_s;
        QTest::addRow("CD play in lower case") << u"cd_play"_s << u"oc.....tks"_s;
        // The rules differ in how they treat blanks. The outside-queue check ignores them, while
        // isCd compares the text as it stands, so " CD " passes the first and fails the second.
        QTest::addRow("CD with blanks: outside, not a CD") << u" CD "_s << u"o......tks"_s;
        QTest::addRow("FM tuner") << u"FM_TUNER"_s << u"o..r...tks"_s;
        QTest::addRow("Libre with blanks") << u" libre"_s << u"o....l.tks"_s;
        // Same split as for the CD: isRadio does not trim, whereas isLibre in the row above does.
        QTest::addRow("radio with blanks is not radio") << u"RADIO "_s << u"o......tks"_s;
        QTest::addRow("queue source") << u"TIDAL"_s << u".......tks"_s;
    }

    void playTypeRules()
    {
        QFETCH(QString, playType);
        QFETCH(QString, flags);
        const PlaybackState state{.title = u"Song"_s, .playType = playType};
        // Built in the column order, so one compare covers ten answers and the differing position
        // tells which failed. The first term must be a QString: adding two char16_t values would
        // be integer arithmetic.
        const QString actual = QString(state.isOutsideQueue() ? u'o' : u'.')
            + (state.isCd() ? u'c' : u'.') + (state.isInout() ? u'i' : u'.')
            + (state.isRadio() ? u'r' : u'.') + (state.isSpotify() ? u'S' : u'.')
            + (state.isLibre() ? u'l' : u'.') + (state.isHqPlayer() ? u'h' : u'.')
            + (state.supportsPlaybackToggle() ? u't' : u'.')
            + (state.supportsTrackSkip() ? u'k' : u'.') + (state.supportsSeek() ? u's' : u'.');
        QCOMPARE(actual, flags);
    }

    void seekDisplay_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("positionSec");
        QTest::addColumn<int>("durationSec");
        QTest::addColumn<int>("shown");

        QTest::addRow("within the track") << u"MUSIC"_s << u"Song"_s << 30 << 240 << 30;
        // The end itself still belongs to the track: 240 of 240 is shown as 240.
        QTest::addRow("at the very end") << u"MUSIC"_s << u"Song"_s << 240 << 240 << 240;
        // A position past the end falls back to 0; it is not clamped to the length of 240.
        QTest::addRow("past the end") << u"MUSIC"_s << u"Song"_s << 300 << 240 << 0;
        // A length of 0 means unknown, so no position can be placed in it and 0 is shown.
        QTest::addRow("unknown length") << u"MUSIC"_s << u"Song"_s << 30 << 0 << 0;
        QTest::addRow("negative position") << u"MUSIC"_s << u"Song"_s << -1 << 240 << 0;
        QTest::addRow("no title") << u"MUSIC"_s << QString() << 30 << 240 << 0;
        QTest::addRow("nothing loaded") << u"NONE"_s << u"Song"_s << 30 << 240 << 0;
        // Only the exact text NONE means nothing loaded. This check respects case, unlike several
        // of the play type rules above.
        QTest::addRow("none in lower case counts as loaded")
            << u"none"_s << u"Song"_s << 30 << 240 << 30;
    }

    void seekDisplay()
    {
        QFETCH(QString, playType);
        QFETCH(QString, title);
        QFETCH(int, positionSec);
        QFETCH(int, durationSec);
        QFETCH(int, shown);
        const PlaybackState state{.title = title,
            .positionSec = positionSec,
            .durationSec = durationSec,
            .playType = playType};
        QCOMPARE(state.seekDisplaySec(), shown);
    }

    void tempMapSplitsAtTheFirstColon()
    {
        // Five entries become three pairs. The first splits into stream_title and "Live: Berlin
        // 1989", keeping its second colon; the entry without a colon is dropped; the later
        // bitrate, 320, replaces 128; and an entry that starts with a colon is kept under an empty
        // key.
        const PlaybackState state{.tempArr = {u"stream_title:Live: Berlin 1989"_s, u"no colon"_s,
                                      u"bitrate:128"_s, u"bitrate:320"_s, u":empty key"_s}};
        const QHash<QString, QString> expected{{u"stream_title"_s, u"Live: Berlin 1989"_s},
            {u"bitrate"_s, u"320"_s}, {QString(), u"empty key"_s}};
        QCOMPARE(state.tempMap(), expected);
        QCOMPARE(state.streamTitle(), u"Live: Berlin 1989"_s);
    }

    void subAppData_data()
    {
        QTest::addColumn<QString>("subAppJson");
        QTest::addColumn<bool>("hasObject");
        QTest::addColumn<bool>("live");

        // Blanks around the object do no harm.
        QTest::addRow("live stream") << uR"( {"id":"9","isLiveStream":true} )"_s << true << true;
        // Only a JSON true makes a live stream. The text "true" and the number 1 are not
        // converted, though the object around them is still recognised.
        QTest::addRow("live as text") << uR"({"isLiveStream":"true"})"_s << true << false;
        QTest::addRow("live as number") << uR"({"isLiveStream":1})"_s << true << false;
        QTest::addRow("not live") << uR"({"title":"x"})"_s << true << false;
        // Valid JSON, but an array is not an object, and the flag inside it is not looked for.
        QTest::addRow("array") << uR"([{"isLiveStream":true}])"_s << false << false;
        QTest::addRow("not JSON") << u"isLiveStream:true"_s << false << false;
        QTest::addRow("blank") << u"   "_s << false << false;
    }

    void subAppData()
    {
        QFETCH(QString, subAppJson);
        QFETCH(bool, hasObject);
        QFETCH(bool, live);
        const PlaybackState state{.subAppJson = subAppJson};
        QCOMPARE(state.hasSubAppJson(), hasObject);
        QCOMPARE(state.isLiveStream(), live);
    }

    // Tries volume, muted and the text list, one change at a time. The last line shows the
    // reverse: setting volume to the 20 it already has gives an equal state.
    void everyFieldTakesPartInEquality()
    {
        const PlaybackState state{.title = u"Song"_s, .volume = 20};
        QVERIFY(state.copyWith({.volume = 21}) != state);
        QVERIFY(state.copyWith({.muted = true}) != state);
        PlaybackState other = state;
        other.tempArr = {u"a:b"_s};
        QVERIFY(other != state);
        QCOMPARE(state.copyWith({.volume = 20}), state);
    }

    void copyWithSetsOnlyWhatIsGiven()
    {
        const PlaybackState state{.title = u"Song"_s,
            .artistId = u"a1"_s,
            .artUrl = u"http://10.0.0.5:8080/art.jpg"_s,
            .durationSec = 240};
        // A nullopt counts as not given, so artUrl keeps its old value and cannot be cleared this
        // way. The two positions are separate fields: 61500 ms does not set 61 s, so both are
        // passed.
        const PlaybackState patched = state.copyWith({.artUrl = std::nullopt,
            .positionMs = 61500,
            .positionSec = 61,
            .qualityText = u"FLAC 96kHz/24bit"_s});
        QCOMPARE(patched.artUrl, state.artUrl);
        QCOMPARE(patched.artistId, state.artistId);
        QCOMPARE(patched.positionSec, 61);
        QCOMPARE(patched.positionMs, 61500);
        QCOMPARE(patched.qualityText, u"FLAC 96kHz/24bit"_s);
        QCOMPARE(patched.durationSec, 240);
        QCOMPARE(patched.title, u"Song"_s);
        const QList<PlaybackArtist> artists{{.id = u"7"_s, .name = u"Nils Frahm"_s}};
        // Starts from the unpatched state again; a given list replaces the old one as a whole.
        QCOMPARE(state.copyWith({.artists = artists}).artists, artists);
    }
};

} // namespace orvia::test

using orvia::test::PlaybackStateTest;
ORVIA_TEST(PlaybackStateTest)
#include "playback_state_test.moc"
