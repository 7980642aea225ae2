/*
 * Merges a poll answer into the shown playback, keeping known values the answer lacks and user
 * actions the streamer has not caught up with. merge() runs the steps in a fixed order and returns
 * the playback with two flags for the caller to act on. The holds and counters live here between
 * calls, so merge() should see only answers that will be shown, once each. The other public
 * methods set or end these holds.
 */
#include "orvia_one/features/now_playing/bloc/player_poll_merge.h"

#include "orvia_one/features/now_playing/bloc/player_bloc.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// How long a seek position is shown while the streamer does not report it.
constexpr std::chrono::milliseconds SeekHoldLimit{5000};
// Polls in a row that may report a duration of 0 for a track whose duration is known.
constexpr int ZeroDurationPollsKept = 3;
constexpr int SeekReachedWithinSec = 5;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Multiplied in 64 bits and capped: 2147483 s still fits an int as milliseconds, 2147484 s gives
// the int maximum.
int seekPositionMs(int seconds)
{
    return int(std::min<qint64>(qint64(seconds) * 1000, std::numeric_limits<int>::max()));
}

// The given time must come from the same clock as the hold's startedAt.
PlayerPollMerge::Merged PlayerPollMerge::merge(
    PlaybackState answer, const PlayerBlocState &shown, Ms now)
{
    const PlaybackState &previous = shown.playback;

    // The state poll carries no volume: it reaches the state only as pushed or set values.
    // The mute flag the use case laid over the answer stands.
    answer.volume = previous.volume;

    const bool sameTrack = playerSameTrackIdentity(answer, previous);
    // Runs before keepSeekPosition, because a track change drops the seek hold that would
    // otherwise move the new track's position.
    keepKnownDuration(answer, previous, sameTrack);
    keepTexts(answer, previous, sameTrack);
    keepRadioFavorite(answer);
    const bool keepLocalVolume = keepsLocalVolume(answer, shown);
    keepSeekPosition(answer, now);
    // Must read the answer before it is moved into the result.
    const bool otherVideo = takeTubeAudioIdentity(answer);
    return Merged{
        .playback = std::move(answer),
        .keepLocalVolume = keepLocalVolume,
        .otherVideo = otherVideo,
    };
}

// With 240 s known, three zero reports in a row still show 240; the fourth lets 0 through and
// restarts the count.
void PlayerPollMerge::keepKnownDuration(
    PlaybackState &answer, const PlaybackState &previous, bool sameTrack)
{
    if (!sameTrack) {
        m_zeroDurationPolls = 0;
        m_seekHold.reset();
    } else if (answer.durationSec > 0 || previous.durationSec < 1) {
        m_zeroDurationPolls = 0;
    } else if (m_zeroDurationPolls >= ZeroDurationPollsKept) {
        m_zeroDurationPolls = 0;
    } else {
        // Streamers report 0 for a poll or two while they buffer; the known duration stands.
        ++m_zeroDurationPolls;
        answer.durationSec = previous.durationSec;
    }
}

void PlayerPollMerge::keepTexts(
    PlaybackState &answer, const PlaybackState &previous, bool sameTrack)
{
    const bool samePlayType = answer.playType == previous.playType;
    if (answer.qualityText.isEmpty() && !previous.qualityText.isEmpty() && samePlayType
        && (sameTrack || answer.isHdmiOn || previous.isHdmiOn)) {
        answer.qualityText = previous.qualityText;
        // The state value is taken over only along with the quality text, and only if the answer
        // has 0.
        if (answer.uiState == 0)
            answer.uiState = previous.uiState;
    }

    if (sameTrack && samePlayType && answer.artist.isEmpty() && !previous.artist.isEmpty()) {
        answer.artist = previous.artist;
        // An id or artist list the answer does have wins over the previous one.
        if (answer.artistId.value_or(QString()).isEmpty())
            answer.artistId = previous.artistId;
        if (answer.artists.isEmpty())
            answer.artists = previous.artists;
    }
}

void PlayerPollMerge::keepRadioFavorite(PlaybackState &answer)
{
    if (!m_heldRadioFavorite)
        return;
    if (m_heldRadioFavorite->url == answer.path)
        answer.isFavorite = m_heldRadioFavorite->favorite;
    else
        m_heldRadioFavorite.reset();
}

// Only reports that the local volume differs; the playback keeps its own volume.
bool PlayerPollMerge::keepsLocalVolume(const PlaybackState &answer, const PlayerBlocState &shown)
{
    if (!shown.localVolume || !shown.localVolumeAt)
        return false;
    // A release works once, and only for the local volume set at that very time.
    if (m_localVolumeReleaseAt == shown.localVolumeAt) {
        m_localVolumeReleaseAt.reset();
        return false;
    }
    return answer.volume != *shown.localVolume;
}

// Expiry is checked first, then the reported position; only a hold that survives both replaces
// seconds and milliseconds together.
void PlayerPollMerge::keepSeekPosition(PlaybackState &answer, Ms now)
{
    // A seek the streamer never carries out must not pin the bar for the rest of the track.
    if (m_seekHold && now - m_seekHold->startedAt > SeekHoldLimit)
        m_seekHold.reset();
    if (seekCaughtUp(answer.positionSec)) {
        m_seekHold.reset();
    } else if (m_seekHold) {
        answer.positionSec = m_seekHold->targetSec;
        answer.positionMs = seekPositionMs(m_seekHold->targetSec);
    }
}

bool PlayerPollMerge::seekCaughtUp(int positionSec) const
{
    if (!m_seekHold)
        return false;
    const int distance = std::abs(positionSec - m_seekHold->targetSec);
    if (distance >= SeekReachedWithinSec)
        return false;
    // Requires progress towards the target: seeking back from 52 to 50, a report of 52 keeps the
    // hold, 51 ends it.
    return distance == 0 || distance < std::abs(m_seekHold->fromSec - m_seekHold->targetSec);
}

bool PlayerPollMerge::takeTubeAudioIdentity(const PlaybackState &answer)
{
    const QString identity = playerTubeAudioIdentity(answer);
    // An empty store equals no identity, so the first answer after forgetDevice returns true.
    if (m_lastTubeAudioIdentity == identity)
        return false;
    m_lastTubeAudioIdentity = identity;
    return true;
}

void PlayerPollMerge::holdSeek(SeekHold hold)
{
    m_seekHold = hold;
}

// Time and target must both match, so that ending an older seek leaves a newer hold in place.
void PlayerPollMerge::dropSeekHold(Ms startedAt, int targetSec)
{
    if (m_seekHold && m_seekHold->startedAt == startedAt && m_seekHold->targetSec == targetSec)
        m_seekHold.reset();
}

void PlayerPollMerge::holdRadioFavorite(QString url, bool favorite)
{
    m_heldRadioFavorite = HeldRadioFavorite{.url = std::move(url), .favorite = favorite};
}

// Takes effect at the next merge; without a time it matches nothing and cancels a release still
// waiting.
void PlayerPollMerge::releaseLocalVolume(std::optional<Ms> localVolumeAt)
{
    m_localVolumeReleaseAt = localVolumeAt;
}

// The next zero durations are again covered for three polls.
void PlayerPollMerge::restartDurationCount()
{
    m_zeroDurationPolls = 0;
}

// Called for a new device, so that nothing held for the old one is laid over its answers.
void PlayerPollMerge::forgetDevice()
{
    m_seekHold.reset();
    m_zeroDurationPolls = 0;
    m_heldRadioFavorite.reset();
    m_lastTubeAudioIdentity.reset();
}

} // namespace orvia
