#pragma once

#include "models/playback_state.h"
#include "usecases/local_audio_player.h"
#include "usecases/local_track.h"

#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace orvia {

// Playback on this computer, for when the playback target is the computer rather than the
// streamer. It plays a queue of LocalTrack streams and reports its state shaped like a polled
// streamer state (play type "BUGS", no artists list, no buffer, no favourites), so the
// now-playing screens need no second path.
//
// Its volume runs 0..100 and starts at 70 (the streamer's runs 0..99). Modes and volume keep
// their values across queues.
//
// The audio player is made when a queue is first loaded (or player() is first asked for), not
// with the engine: its output loads the media framework and the codecs and connects to the sound
// server, which most runs of the app never need. Until then every command but loadQueue() has
// nothing to act on, and modes and volume are only remembered.
class LocalPlaybackEngine : public QObject
{
    Q_OBJECT

public:
    // Plays on the output of the audio module, loaded with the first queue.
    explicit LocalPlaybackEngine(QObject *parent = nullptr);
    // Plays on the outputs `makeOutput` makes.
    explicit LocalPlaybackEngine(AudioOutputFactory makeOutput, QObject *parent = nullptr);
    ~LocalPlaybackEngine() override;

    // Replaces the queue and plays it from its first track. An empty list does nothing.
    void loadQueue(QList<LocalTrack> tracks);
    // Nothing while there is no current track.
    [[nodiscard]] std::optional<PlaybackState> currentState() const;

    void playPause();
    // At the end of the queue: stop().
    void next();
    // At the start of the queue: nothing.
    void previous();
    // Whole seconds into the current track.
    void seek(int seconds);
    // Repeat steps off (0) → all (2) → one (1) → off.
    void toggleRepeat();
    void toggleShuffle();
    // Clamped to 0..100.
    void setVolume(int volume);
    // Stops and empties the queue.
    void stop();
    // The radio favourite has no local counterpart: always false.
    [[nodiscard]] bool toggleRadioFavorite();

    [[nodiscard]] const QList<LocalTrack> &tracks() const { return m_tracks; }
    [[nodiscard]] int shuffleMode() const { return m_shuffleMode; }
    [[nodiscard]] int repeatMode() const { return m_repeatMode; }
    [[nodiscard]] int volume() const { return m_volume; }
    // Makes the audio player when there is none yet.
    [[nodiscard]] LocalAudioPlayer &player();

    static constexpr int InitialVolume = 70;

private:
    Q_DISABLE_COPY_MOVE(LocalPlaybackEngine)

    [[nodiscard]] const LocalTrack *currentTrack() const;
    [[nodiscard]] LocalAudioPlayer::LoopMode loopMode() const;

    AudioOutputFactory m_makeOutput;
    // A child of the engine, null until player() made it. Owned here, so it goes with the
    // engine's members, before the engine's QObject part.
    std::unique_ptr<LocalAudioPlayer> m_player;
    QList<LocalTrack> m_tracks;
    int m_shuffleMode = 0;
    int m_repeatMode = 0;
    int m_volume = InitialVolume;
};

} // namespace orvia
