/*
 * Checks PlayerPollMerge, which combines a poll's answer with the state on show and returns the
 * playback to show next. Empty texts in the answer are filled from the shown state while the track
 * allows it, and a seek in progress holds the position at its target. Time is passed in as plain
 * numbers, so neither a clock nor a streamer is needed.
 */
#include "orvia_one/features/now_playing/bloc/player_poll_merge.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class PlayerPollMergeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A streamer leaves the quality text and the artist empty for a poll or two around a
    // change; what the screen shows must not flicker, nor carry them over to another track.
    void keepsTextsTheAnswerLeavesEmpty_data()
    {
        QTest::addColumn<PlaybackState>("answer");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<int>("uiState");
        QTest::addColumn<QString>("artist");

        QTest::addRow("same track, texts missing")
            << bare(shown()) << u"FLAC 96kHz"_s << 2 << u"Artist"_s;
        PlaybackState own = bare(shown());
        own.qualityText = u"MP3 320"_s;
        own.uiState = 1;
        own.artist = u"Other Artist"_s;
        // Texts the answer does give win over the shown ones, and uiState goes with the quality
        // text it came with.
        QTest::addRow("same track, texts given") << own << u"MP3 320"_s << 1 << u"Other Artist"_s;
        PlaybackState next = bare(shown());
        next.title = u"Next Song"_s;
        QTest::addRow("another track") << next << QString() << 0 << QString();
        PlaybackState nextOnHdmi = next;
        nextOnHdmi.isHdmiOn = true;
        // With HDMI on, quality and uiState outlive a change of title but the artist does not. The
        // next row shows that a different playType ends that as well.
        QTest::addRow("another track, HDMI on") << nextOnHdmi << u"FLAC 96kHz"_s << 2 << QString();
        PlaybackState otherSource = nextOnHdmi;
        otherSource.playType = u"TIDAL"_s;
        QTest::addRow("another source, HDMI on") << otherSource << QString() << 0 << QString();
    }

    void keepsTextsTheAnswerLeavesEmpty()
    {
        QFETCH(PlaybackState, answer);
        QFETCH(QString, quality);
        QFETCH(int, uiState);
        QFETCH(QString, artist);

        // A new merge object for each row, as it keeps seek holds between calls.
        PlayerPollMerge merge;
        const PlaybackState merged = merge.merge(answer, loaded(shown()), Ms(1'000)).playback;
        QCOMPARE(merged.qualityText, quality);
        QCOMPARE(merged.uiState, uiState);
        QCOMPARE(merged.artist, artist);
    }

    // Two seeks overlap and the first fails: the bar must stay at the second one's target.
    void aFailedSeekEndsOnlyItsOwnHold()
    {
        PlayerPollMerge merge;
        const PlayerBlocState state = loaded(shown());
        merge.holdSeek({.targetSec = 60, .fromSec = 12, .startedAt = Ms(1'000)});
        // The second seek starts from 60, the first one's target, and its hold takes the place of
        // the first.
        merge.holdSeek({.targetSec = 90, .fromSec = 60, .startedAt = Ms(1'200)});

        // Start time and target name the seek that failed. They match the replaced hold, not the
        // current one, so the bar stays at 90 although the answer says 12.
        merge.dropSeekHold(Ms(1'000), 60);
        const PlaybackState held = merge.merge(shown(), state, Ms(1'300)).playback;
        QCOMPARE(held.positionSec, 90);
        QCOMPARE(held.positionMs, 90'000);

        merge.dropSeekHold(Ms(1'200), 90);
        // With its own hold dropped, the position comes from the answer again: 12.
        QCOMPARE(merge.merge(shown(), state, Ms(1'400)).playback.positionSec, 12);
    }

private:
    using Ms = std::chrono::milliseconds;

    static PlaybackState shown()
    {
        PlaybackState state;
        state.title = u"Song"_s;
        state.album = u"Album"_s;
        state.artist = u"Artist"_s;
        state.playType = u"MUSIC"_s;
        state.qualityText = u"FLAC 96kHz"_s;
        state.uiState = 2;
        state.isPlaying = true;
        state.positionMs = 12'000;
        state.positionSec = 12;
        state.durationSec = 180;
        return state;
    }

    // `playback` as a poll reports it without quality text and artist.
    static PlaybackState bare(PlaybackState playback)
    {
        // Works on a copy, and clears uiState too because it belongs to the quality text.
        playback.qualityText.clear();
        playback.uiState = 0;
        playback.artist.clear();
        return playback;
    }

    static PlayerBlocState loaded(PlaybackState playback)
    {
        // Starts from emptyLoaded() so that the state counts as loaded before the track is put in.
        PlayerBlocState state = PlayerBlocState::emptyLoaded();
        state.playback = std::move(playback);
        return state;
    }
};

} // namespace orvia::test

using orvia::test::PlayerPollMergeTest;
ORVIA_TEST(PlayerPollMergeTest)
#include "player_poll_merge_test.moc"
