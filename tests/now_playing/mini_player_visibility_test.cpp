/*
 * Checks which parts of the mini player's bar the static predicates of PcMiniPlayerVisibility show
 * for a given playback state. A row's PlaybackState comes from playing, shownParts turns the
 * predicates' answers into a seven-character string, and that string is compared with the row's.
 * One table varies the play type alone, the other also varies the title, the sub-app record and
 * whether playback runs. No state is carried from row to row.
 */
#include "orvia_one/features/now_playing/bloc/pc_mini_player_visibility.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// What the bar shows, in the order seek bar, time labels, live badge, shuffle, repeat,
// previous/next, play/pause; "1" shown, "0" not.
QString shownParts(const PlaybackState &s)
{
    using V = PcMiniPlayerVisibility;
    QString out;
    // hideSeek answers the opposite question to the other six, so it is negated to make 1 mean
    // shown in every place. The order of this list gives each character its meaning: 1100111 is
    // seek bar, times, repeat, previous/next and play/pause, without live badge or shuffle.
    for (bool part : {!V::hideSeek(s), V::showTimeLabels(s), V::showLiveBadge(s), V::showShuffle(s),
             V::showRepeat(s), V::showPrevNext(s), V::showPlayPause(s)})
        out += part ? u'1' : u'0';
    return out;
}

// The default title matters: MUSIC shows its time labels only with a title, so the rows that vary
// the play type alone would lose their second 1 without it.
PlaybackState playing(const QString &playType, const QString &title = u"Song"_s)
{
    PlaybackState s;
    s.playType = playType;
    s.title = title;
    s.isPlaying = true;
    return s;
}

const QString LiveStream = u"{\"isLiveStream\":true}"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class MiniPlayerVisibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before partsPerPlayType and then calls that slot once per row; the column
    // names must match its QFETCH names.
    void partsPerPlayType_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("parts");

        // An unknown type such as SOMETHING_NEW is expected to show the same parts as MUSIC. NONE
        // differs in the second place only: a title alone does not bring its time labels.
        for (const QString &type : {u"NONE"_s, u"MUSIC"_s, u"BUGS"_s, u"TIDAL"_s, u"KUGOU"_s,
                 u"ZIRUZIRUZ"_s, u"YOUTUBE"_s, u"APPLE_MUSIC"_s, u"SOMETHING_NEW"_s})
            QTest::addRow("%s", qPrintable(type))
                << type << (type == u"NONE"_s ? u"1001111"_s : u"1101111"_s);
        QTest::newRow("VIDEO") << u"VIDEO"_s << u"1100111"_s;
        QTest::newRow("RADIO") << u"RADIO"_s << u"0000011"_s;
        QTest::newRow("ORVIA_RADIO") << u"ORVIA_RADIO"_s << u"0000011"_s;
        // The same parts as RADIO, so the case of the type must not matter.
        QTest::newRow("radio in lower case") << u"radio"_s << u"0000011"_s;
        QTest::newRow("FM_TUNER") << u"FM_TUNER"_s << u"0000001"_s;
        QTest::newRow("INOUT") << u"INOUT"_s << u"0000000"_s;
        QTest::newRow("CD") << u"CD"_s << u"1100111"_s;
        QTest::newRow("CD_PLAY") << u"CD_PLAY"_s << u"1100111"_s;
        // One underscore changes the result: CDPLAY keeps shuffle, CD_PLAY does not.
        QTest::newRow("CDPLAY") << u"CDPLAY"_s << u"1101111"_s;
        QTest::newRow("QOBUZ_CONNECT") << u"QOBUZ_CONNECT"_s << u"1101111"_s;
        QTest::newRow("ROON") << u"ROON"_s << u"1101111"_s;
        QTest::newRow("REROVOVE") << u"REROVOVE"_s << u"1100001"_s;
        QTest::newRow("DOVARUDE_VOZEZAV") << u"DOVARUDE_VOZEZAV"_s << u"1100011"_s;
        QTest::newRow("SPOTIFY") << u"SPOTIFY"_s << u"0000001"_s;
        QTest::newRow("SPOTIFY_CONNECT") << u"SPOTIFY_CONNECT"_s << u"0001101"_s;
        QTest::newRow("DLNA") << u"DLNA"_s << u"1100001"_s;
        QTest::newRow("AIRPLAY") << u"AIRPLAY"_s << u"1100000"_s;
        QTest::newRow("HQ_PLAYER") << u"HQ_PLAYER"_s << u"0000000"_s;
        QTest::newRow("HQPLAYER") << u"HQPLAYER"_s << u"0001100"_s;
        QTest::newRow("LIBRE") << u"LIBRE"_s << u"1100011"_s;
    }

    void partsPerPlayType()
    {
        QFETCH(QString, playType);
        QFETCH(QString, parts);
        QCOMPARE(shownParts(playing(playType)), parts);
    }

    void liveStreamsAndTracks_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subAppJson");
        QTest::addColumn<bool>("isPlaying");
        QTest::addColumn<QString>("parts");

        // The badge takes the place of the time labels: second character 0, third 1.
        QTest::newRow("a playing live stream shows the badge")
            << u"ZIRUZIRUZ"_s << u"News"_s << LiveStream << true << u"1011111"_s;
        QTest::newRow("a paused live stream shows neither badge nor times")
            << u"ZIRUZIRUZ"_s << u"News"_s << LiveStream << false << u"1001111"_s;
        QTest::newRow("no live badge for LIBRE")
            << u"LIBRE"_s << u"News"_s << LiveStream << true << u"1000011"_s;
        // The trimmed getter hides shuffle and repeat; the untrimmed type misses "LIBRE".
        QTest::newRow("LIBRE after a blank")
            << u" LIBRE"_s << u"News"_s << LiveStream << true << u"1010011"_s;
        QTest::newRow("NONE without a track or sub-app record")
            << u"NONE"_s << QString() << QString() << true << u"1001111"_s;
        QTest::newRow("NONE with a sub-app record shows the times")
            << u"NONE"_s << QString() << u"{\"id\":1}"_s << true << u"1101111"_s;
        QTest::newRow("MUSIC without a title has no times")
            << u"MUSIC"_s << QString() << QString() << true << u"1001111"_s;
        QTest::newRow("CD shows the times without a title")
            << u"CD"_s << QString() << QString() << true << u"1100111"_s;
    }

    void liveStreamsAndTracks()
    {
        QFETCH(QString, playType);
        QFETCH(QString, title);
        QFETCH(QString, subAppJson);
        QFETCH(bool, isPlaying);
        QFETCH(QString, parts);
        PlaybackState s = playing(playType, title);
        s.subAppJson = subAppJson;
        // playing always sets this to true, so the paused row depends on the assignment here.
        s.isPlaying = isPlaying;
        QCOMPARE(shownParts(s), parts);
    }
};

} // namespace orvia::test

using orvia::test::MiniPlayerVisibilityTest;
ORVIA_TEST(MiniPlayerVisibilityTest)
#include "mini_player_visibility_test.moc"
