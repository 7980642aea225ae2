/*
 * Turns commands in whole seconds, percent volume and numbered modes into calls on a
 * LocalAudioPlayer, and builds a PlaybackState from that player and the queue. The queue and the
 * player's sources are filled and emptied together, so the player's current index also finds the
 * track. Modes and volume are held here as the lasting values and handed to the player when it is
 * made and at each later change.
 */
#include "usecases/local_playback_engine.h"

#include "usecases/playable_queue_helpers.h"

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

LocalPlaybackEngine::LocalPlaybackEngine(QObject *parent)
    : LocalPlaybackEngine(&loadAudioOutputModule, parent)
{ }

LocalPlaybackEngine::LocalPlaybackEngine(AudioOutputFactory makeOutput, QObject *parent)
    : QObject(parent), m_makeOutput(std::move(makeOutput))
{ }

LocalPlaybackEngine::~LocalPlaybackEngine() = default;

// Hands over the volume and modes remembered so far, so a toggle or volume set before the first
// queue takes effect on it.
LocalAudioPlayer &LocalPlaybackEngine::player()
{
    if (!m_player) {
        m_player = std::make_unique<LocalAudioPlayer>(m_makeOutput, this);
        m_player->setVolume(m_volume / 100.0);
        m_player->setLoopMode(loopMode());
        m_player->setShuffleModeEnabled(m_shuffleMode == 1);
    }
    return *m_player;
}

LocalAudioPlayer::LoopMode LocalPlaybackEngine::loopMode() const
{
    using LoopMode = LocalAudioPlayer::LoopMode;
    return m_repeatMode == 2 ? LoopMode::All : m_repeatMode == 1 ? LoopMode::One : LoopMode::Off;
}

void LocalPlaybackEngine::loadQueue(QList<LocalTrack> tracks)
{
    if (tracks.isEmpty())
        return;
    // The tracks are replaced before the sources, because setSources() emits changed() and a
    // listener may call currentState() at once. It then finds the new track behind the new index.
    m_tracks = std::move(tracks);
    QList<QUrl> sources;
    sources.reserve(m_tracks.size());
    for (const LocalTrack &track : std::as_const(m_tracks))
        sources.append(QUrl(track.url));
    // player() makes the player if needed, which is why the next line can use m_player without a
    // check.
    player().setSources(std::move(sources), 0);
    m_player->play();
}

const LocalTrack *LocalPlaybackEngine::currentTrack() const
{
    const std::optional<int> index = m_player ? m_player->currentIndex() : std::nullopt;
    // The range check covers the moment when the two lists differ, such as a new, shorter queue
    // while the player still holds its old index.
    if (!index || *index < 0 || *index >= m_tracks.size())
        return nullptr;
    return &m_tracks.at(*index);
}

std::optional<PlaybackState> LocalPlaybackEngine::currentState() const
{
    const LocalTrack *track = currentTrack();
    if (!track)
        return std::nullopt;
    // A current track means the player exists.
    const qint64 positionMs = std::max<qint64>(m_player->positionMs(), 0);
    // A known duration from the player wins over the track's own: 215900 ms gives 215 seconds,
    // while 0 falls back to durationSec.
    const qint64 durationMs = m_player->durationMs();

    PlaybackState state;
    state.title = track->title;
    state.artist = track->artists;
    state.album = track->albumTitle;
    state.artUrl = resolvePlaybackVideoThumbnailUrl(u"BUGS"_s, track->imageUrl);
    state.path = track->url;
    state.trackId = track->trackId;
    state.isPlaying = m_player->isPlaying();
    // The millisecond field is an int, so it is capped at 2147483647. The seconds are taken from
    // the uncapped value.
    state.positionMs = int(std::min<qint64>(positionMs, std::numeric_limits<int>::max()));
    state.positionSec = int(positionMs / 1000);
    state.durationSec = durationMs > 0 ? int(durationMs / 1000) : track->durationSec;
    state.volume = m_volume;
    state.shuffleMode = m_shuffleMode;
    state.repeatMode = m_repeatMode;
    state.playType = u"BUGS"_s;
    return state;
}

void LocalPlaybackEngine::playPause()
{
    if (!m_player)
        return;
    if (m_player->isPlaying())
        m_player->pause();
    else
        m_player->play();
}

// A skip past the end empties the queue, unlike the last track ending by itself, which leaves it
// loaded. Repeat one counts as having no next on the last track, so that skip stops too.
void LocalPlaybackEngine::next()
{
    if (m_player && m_player->hasNext())
        m_player->seekToNext();
    else
        stop();
}

void LocalPlaybackEngine::previous()
{
    if (m_player && m_player->hasPrevious())
        m_player->seekToPrevious();
}

void LocalPlaybackEngine::seek(int seconds)
{
    // Widened before multiplying, as an int product would overflow above 2147483 seconds.
    if (m_player)
        m_player->seek(qint64(seconds) * 1000);
}

void LocalPlaybackEngine::toggleRepeat()
{
    m_repeatMode = m_repeatMode == 0 ? 2 : m_repeatMode == 2 ? 1 : 0;
    if (m_player)
        m_player->setLoopMode(loopMode());
}

void LocalPlaybackEngine::toggleShuffle()
{
    m_shuffleMode = m_shuffleMode == 0 ? 1 : 0;
    if (m_player)
        m_player->setShuffleModeEnabled(m_shuffleMode == 1);
}

void LocalPlaybackEngine::setVolume(int volume)
{
    // The clamped percent is what currentState() reports; the player gets it as a fraction, 70 as
    // 0.7.
    m_volume = std::clamp(volume, 0, 100);
    if (m_player)
        m_player->setVolume(m_volume / 100.0);
}

void LocalPlaybackEngine::stop()
{
    if (m_player) {
        m_player->stop();
        // The player's sources go with the queue, so they stay index-aligned with it.
        m_player->setSources({});
    }
    m_tracks.clear();
}

bool LocalPlaybackEngine::toggleRadioFavorite()
{
    return false;
}

} // namespace orvia

#include "moc_local_playback_engine.cpp"
