#pragma once

#include "core/clock.h"
#include "models/playback_state.h"
#include "orvia_one/features/now_playing/bloc/playback_progress_clock.h"
#include "orvia_one/features/now_playing/bloc/playing_track_view.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace orvia {

class PlayerBloc;
class PlayerInterceptor;
class PlayingDragValueOverlay;

// What a seek bar draws for one playback: its value, maximum and buffered mark in seconds.
// `liveAware`: a live stream counts as having no duration (the mini player's bar).
struct SeekBarValues
{
    qreal value = 0;
    qreal maximum = 1;
    // At least the value: a mark behind the thumb draws no buffered part.
    qreal buffer = 0;
    // A track with a known duration: the value and mark follow it; else both are 0.
    bool active = false;
    // The duration as the slider's range, 0 … 2^30.
    qint64 duration = 0;
};
[[nodiscard]] SeekBarValues seekBarValues(
    const PlaybackState &playback, int positionSec, std::optional<qreal> dragValue, bool liveAware);

// The player tab's seek section: the seek bar over what the streamer plays, with a drag that
// sends one seek at the release, and for a local video the 10-second skip buttons.
//
// Polled positions move the bar (and it moves on between polls with the clock) except while
// the thumb is held. A new track (its key: play type, track id, path, title) forgets a drag in
// progress without seeking. While dragging, the window's value pill shows the time; it hides
// 1 s after the release, and at once when the section goes.
class PlayingSeekSectionController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayingControls for its screen")

    Q_PROPERTY(bool shown READ isShown NOTIFY playbackChanged)
    Q_PROPERTY(bool timeLabelsShown READ timeLabelsShown NOTIFY changed)
    Q_PROPERTY(qreal value READ value NOTIFY changed)
    Q_PROPERTY(qreal maximum READ maximum NOTIFY changed)
    Q_PROPERTY(qreal buffer READ buffer NOTIFY changed)
    // False for a track without a duration: the bar cannot be dragged.
    Q_PROPERTY(bool draggable READ isDraggable NOTIFY changed)
    // False for the sources that cannot seek: no thumb, the pointer is ignored.
    Q_PROPERTY(bool thumbShown READ isThumbShown NOTIFY playbackChanged)
    Q_PROPERTY(bool skipButtonsShown READ skipButtonsShown NOTIFY playbackChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    // Both time slots are at least as wide as this text, so the badge between them stays put.
    Q_PROPERTY(QString reserveText READ reserveText NOTIFY changed)
    Q_PROPERTY(QString badgeQualityLine READ badgeQualityLine NOTIFY playbackChanged)
    Q_PROPERTY(QString badgeExtra READ badgeExtra NOTIFY playbackChanged)
    Q_PROPERTY(QString badgeMqaMark READ badgeMqaMark NOTIFY playbackChanged)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY changed)

public:
    struct Inputs
    {
        // Required; must outlive the controller.
        PlayerBloc &player;
        Clock &clock;
        // The window's value pill; null: none shown.
        PlayingDragValueOverlay *overlay = nullptr;
        // For the 10-second skips; null: they do nothing.
        PlayerInterceptor *fastSeek = nullptr;
    };

    explicit PlayingSeekSectionController(Inputs inputs, QObject *parent = nullptr);
    // Hides the value pill.
    ~PlayingSeekSectionController() override;

    [[nodiscard]] bool isShown() const;
    [[nodiscard]] bool timeLabelsShown() const { return playback().hasTrack(); }
    [[nodiscard]] qreal value() const { return values().value; }
    [[nodiscard]] qreal maximum() const { return values().maximum; }
    [[nodiscard]] qreal buffer() const { return values().buffer; }
    [[nodiscard]] bool isDraggable() const { return values().duration != 0; }
    [[nodiscard]] bool isThumbShown() const { return playback().supportsSeek(); }
    [[nodiscard]] bool skipButtonsShown() const { return playback().playType == u"VIDEO"; }
    [[nodiscard]] QString elapsedText() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QString reserveText() const;
    [[nodiscard]] QString badgeQualityLine() const;
    [[nodiscard]] QString badgeExtra() const;
    [[nodiscard]] QString badgeMqaMark() const;
    [[nodiscard]] bool isDragging() const { return m_dragValue.has_value(); }

    // The thumb moved to `seconds`; `sliderTop` is the slider's top edge in the window (not
    // finite: not laid out). Nothing is sent.
    Q_INVOKABLE void drag(qreal seconds, qreal sliderTop);
    // The thumb was let go: one seek, to the nearest whole second.
    Q_INVOKABLE void release(qreal seconds, qreal sliderTop);
    // 10 s back or forward (local video).
    Q_INVOKABLE void skipBack() { skip(false); }
    Q_INVOKABLE void skipForward() { skip(true); }

Q_SIGNALS:
    void changed();
    void playbackChanged();

private:
    Q_DISABLE_COPY_MOVE(PlayingSeekSectionController)

    [[nodiscard]] const PlaybackState &playback() const;
    [[nodiscard]] SeekBarValues values() const;
    void followPlayer();
    void skip(bool forward);

    Inputs m_inputs;
    PlaybackProgressClock m_progress;
    PlayingAudioInfoMemory m_badge;
    std::optional<qreal> m_dragValue;
    PlaybackState m_shown;
    SeekBarValues m_lastValues;
    int m_lastPosition = 0;
};

} // namespace orvia
