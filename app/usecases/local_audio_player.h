#pragma once

#include "platform/audio_output.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

namespace orvia {

// A list of audio sources played one after the other on this computer's audio output: next and
// previous, seek, loop and shuffle modes and a volume. It moves on to the next source when one ends
// (wrapping round under LoopMode::All; repeating the source under LoopMode::One) and stops after
// the last.
//
// The play order is the list order, or with shuffle a random order that starts with the current
// source. Next and previous follow the play order; with LoopMode::All they wrap round.
class LocalAudioPlayer : public QObject
{
    Q_OBJECT

public:
    enum class LoopMode { Off, One, All };

    // The output comes from `makeOutput`, called once, here.
    explicit LocalAudioPlayer(const AudioOutputFactory &makeOutput, QObject *parent = nullptr);
    ~LocalAudioPlayer() override;

    // Replaces the sources and makes `startIndex` the current one (stopped). An empty list
    // leaves no current source.
    void setSources(QList<QUrl> sources, int startIndex = 0);
    [[nodiscard]] const QList<QUrl> &sources() const { return m_sources; }
    // Index into sources(); none while there are no sources.
    [[nodiscard]] std::optional<int> currentIndex() const;

    void play();
    void pause();
    // Stops at the current source; its position returns to 0.
    void stop();
    [[nodiscard]] bool isPlaying() const;

    [[nodiscard]] bool hasNext() const;
    [[nodiscard]] bool hasPrevious() const;
    // Each does nothing without a next (previous) source; playback goes on if it was playing.
    void seekToNext();
    void seekToPrevious();

    // Milliseconds into the current source.
    void seek(qint64 positionMs);
    [[nodiscard]] qint64 positionMs() const;
    // 0 while the duration is not known yet.
    [[nodiscard]] qint64 durationMs() const;

    void setLoopMode(LoopMode mode);
    [[nodiscard]] LoopMode loopMode() const { return m_loopMode; }
    void setShuffleModeEnabled(bool enabled);
    [[nodiscard]] bool shuffleModeEnabled() const { return m_shuffle; }

    // 0.0 (silent) to 1.0 (full); values outside are clamped.
    void setVolume(double volume);
    [[nodiscard]] float volume() const;

Q_SIGNALS:
    // The current source, the playing flag, the position or the duration changed.
    void changed();

private:
    Q_DISABLE_COPY_MOVE(LocalAudioPlayer)

    void startPlaying();
    void rebuildOrder();
    [[nodiscard]] std::optional<int> orderPositionAfter(int step) const;
    void moveTo(int orderPosition, bool keepPlaying);
    void onMediaEnded();

    std::unique_ptr<AudioOutput> m_output;
    QList<QUrl> m_sources;
    // Play order: indexes into m_sources.
    QList<int> m_order;
    int m_orderPosition = -1;
    LoopMode m_loopMode = LoopMode::Off;
    bool m_shuffle = false;
};

} // namespace orvia
