/*
 * Checks the value types behind the player without a bloc, a clock or a streamer: which
 * differences between two playback states count as mere progress, when two bloc states are
 * unequal, and how the quality text is split for display. The first and last are table tests,
 * where a _data function fills the rows and the function of the same name runs once for each row.
 */
#include "orvia_one/features/now_playing/bloc/player_track_info.h"
#include "orvia_one/shared/player/player_bloc_state.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class PlayerBlocStateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameExceptProgress_data()
    {
        QTest::addColumn<PlaybackState>("other");
        QTest::addColumn<bool>("same");

        const PlaybackState base = playing();
        QTest::addRow("identical") << base << true;
        // Volume counts as progress along with position and buffer, while the duration and the
        // mute flag in the rows below do not.
        QTest::addRow("position, buffer and volume moved") << base.copyWith(
            {.positionMs = 61'500, .positionSec = 61, .bufferSec = 90, .volume = 44})
                                                           << true;
        PlaybackState retitled = base;
        retitled.title = u"Another Song"_s;
        QTest::addRow("title differs") << retitled << false;
        QTest::addRow("duration differs") << base.copyWith({.durationSec = 200}) << false;
        QTest::addRow("mute differs") << base.copyWith({.muted = true}) << false;
        PlaybackState paused = base;
        paused.isPlaying = false;
        QTest::addRow("paused") << paused << false;
    }

    void sameExceptProgress()
    {
        QFETCH(PlaybackState, other);
        QFETCH(bool, same);
        QCOMPARE(playbackSameExceptProgress(playing(), other), same);
        // Compared in both directions, since the result must not depend on which state is the
        // older one.
        QCOMPARE(playbackSameExceptProgress(other, playing()), same);
    }

    void loadedStatesDifferInTheAudioLanguage()
    {
        PlayerBlocState english = PlayerBlocState::emptyLoaded();
        english.tubeAudioTracks = {u"en"_s, u"ko"_s};
        english.tubeAudioLang = u"en"_s;
        PlayerBlocState korean = english;
        // The track list stays equal, so the inequality rests on the chosen language alone.
        korean.tubeAudioLang = u"ko"_s;
        QVERIFY(english != korean);
        QVERIFY(PlayerBlocState{} != PlayerBlocState::emptyLoaded());
    }

    void trackInfo_data()
    {
        QTest::addColumn<bool>("hasTitle");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<int>("uiState");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("extra"); // "-" for none

        QTest::addRow("empty") << true << QString() << 1 << QString() << u"-"_s;
        QTest::addRow("bit rate stripped") << true << u"FLAC 44.1kHz/16bit ≈ 1411 kbps"_s << 0
                                           << u"FLAC 44.1kHz/16bit"_s << u"-"_s;
        // The rate is found whatever its case and without a space before the unit; the gap it
        // leaves and the other runs of spaces shrink to one.
        QTest::addRow("bit rate in capitals, inner spaces")
            << true << u"  MP3   320KBPS  stereo "_s << 0 << u"MP3 stereo"_s << u"-"_s;
        // Only the first @ splits the text, so the second stays inside the extra part. The line
        // then ends in a comma and a space, ready for the extra to follow it.
        QTest::addRow("second part with MQA and title")
            << true << u"FLAC 96kHz 2304.5 kbps @ MQA Studio @ 352.8kHz"_s << 2 << u"FLAC 96kHz, "_s
            << u"MQA Studio @ 352.8kHz"_s;
        // With uiState 0 there is no extra although the text itself says MQA: the state decides,
        // not the wording.
        QTest::addRow("second part without MQA")
            << true << u"FLAC 96kHz@MQA"_s << 0 << u"FLAC 96kHz"_s << u"-"_s;
        QTest::addRow("second part without title")
            << false << u"FLAC 96kHz@MQA"_s << 1 << u"FLAC 96kHz"_s << u"-"_s;
        // A second part of spaces alone counts as missing, so the line gets no trailing comma
        // either.
        QTest::addRow("empty second part") << true << u"FLAC@  "_s << 1 << u"FLAC"_s << u"-"_s;
    }

    void trackInfo()
    {
        QFETCH(bool, hasTitle);
        QFETCH(QString, quality);
        QFETCH(int, uiState);
        QFETCH(QString, line);
        QFETCH(QString, extra);
        const PlaybackTrackInfo info = parsePlaybackTrackInfo(hasTitle, quality, uiState);
        QCOMPARE(info.qualityLine, line);
        // The dash stands in for an absent extra, so one that is present but empty would fail
        // here.
        QCOMPARE(info.extra.value_or(u"-"_s), extra);
    }

private:
    static PlaybackState playing()
    {
        PlaybackState state;
        state.title = u"Song"_s;
        state.playType = u"MUSIC"_s;
        state.isPlaying = true;
        state.positionMs = 12'000;
        state.positionSec = 12;
        state.durationSec = 180;
        state.volume = 20;
        return state;
    }
};

} // namespace orvia::test

using orvia::test::PlayerBlocStateTest;
ORVIA_TEST(PlayerBlocStateTest)
#include "player_bloc_state_test.moc"
