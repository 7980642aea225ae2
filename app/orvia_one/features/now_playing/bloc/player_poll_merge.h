#pragma once

#include "models/playback_state.h"
#include "orvia_one/shared/player/player_bloc_state.h"

#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

// How a state poll's answer is laid over what PlayerBloc shows: the guesses the holder keeps
// until the streamer catches up with them. A known duration stands over the zero a streamer
// reports for a poll or two while it buffers (three at most); the quality text and the artist
// stand over empty ones of the same track; a radio favourite set elsewhere stands over the
// channel's old flag; a seek position stands until the streamer reports it (at most 5 s); a
// local volume stands until the streamer agrees or its send failed.
//
// Plain data with no timer of its own: the caller hands in the time.
class PlayerPollMerge
{
public:
    using Ms = std::chrono::milliseconds;

    // A position shown while the streamer has not yet reported it.
    struct SeekHold
    {
        int targetSec = 0;
        int fromSec = 0;
        Ms startedAt{};
    };

    struct Merged
    {
        PlaybackState playback;
        // The local volume of the shown state still differs from the streamer's: keep it.
        bool keepLocalVolume = false;
        // The answer shows another video than the one before: its audio tracks are unknown.
        bool otherVideo = false;
    };

    // `answer` over `shown` at `now`. The answer's volume is never taken (the state poll
    // carries none); its mute flag is.
    [[nodiscard]] Merged merge(PlaybackState answer, const PlayerBlocState &shown, Ms now);

    void holdSeek(SeekHold hold);
    // Ends the seek hold if it is still the one started at `startedAt` towards `targetSec`: a
    // later seek keeps its own.
    void dropSeekHold(Ms startedAt, int targetSec);
    // Polls of the channel at `url` show `favorite` until another channel plays.
    void holdRadioFavorite(QString url, bool favorite);
    // The local volume set at `localVolumeAt` failed to reach the streamer: the next answer
    // drops it instead of holding it against the streamer.
    void releaseLocalVolume(std::optional<Ms> localVolumeAt);
    // Zero durations are counted from none again (polling stopped).
    void restartDurationCount();
    // Forgets every guess about the previous streamer's playback.
    void forgetDevice();

private:
    void keepKnownDuration(PlaybackState &answer, const PlaybackState &previous, bool sameTrack);
    static void keepTexts(PlaybackState &answer, const PlaybackState &previous, bool sameTrack);
    void keepRadioFavorite(PlaybackState &answer);
    [[nodiscard]] bool keepsLocalVolume(const PlaybackState &answer, const PlayerBlocState &shown);
    void keepSeekPosition(PlaybackState &answer, Ms now);
    [[nodiscard]] bool seekCaughtUp(int positionSec) const;
    // Remembers the video `answer` shows; true when it is another than the one before.
    [[nodiscard]] bool takeTubeAudioIdentity(const PlaybackState &answer);

    // A radio favourite flag set from elsewhere in the app, kept over polls of its channel
    // while the streamer may still report the old one.
    struct HeldRadioFavorite
    {
        QString url;
        bool favorite = false;
    };

    // Polls in a row that reported no duration for a track whose duration is known.
    int m_zeroDurationPolls = 0;
    std::optional<SeekHold> m_seekHold;
    std::optional<HeldRadioFavorite> m_heldRadioFavorite;
    // The time of the local volume whose send failed: the next poll drops that volume.
    std::optional<Ms> m_localVolumeReleaseAt;
    // The video whose audio tracks the state holds.
    std::optional<QString> m_lastTubeAudioIdentity;
};

// A seek position in milliseconds, capped where an int ends.
[[nodiscard]] int seekPositionMs(int seconds);

} // namespace orvia
