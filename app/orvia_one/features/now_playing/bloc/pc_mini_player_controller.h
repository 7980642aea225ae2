#pragma once

#include "core/clock.h"
#include "core/device_connection.h"
#include "models/playback_state.h"
#include "orvia_one/features/now_playing/bloc/playback_progress_clock.h"
#include "orvia_one/features/now_playing/bloc/seek_bar_values.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class PlayerBloc;
class UrlRouter;

// The desktop mini player along the bottom of the window: what the streamer plays (cover,
// titles, position) and its transport, all read from and sent through the app-wide
// PlayerBloc. QML draws it and forwards the user's gestures here.
//
// Before the player's first answer the bar shows the empty playback. Dragging the seek bar
// moves only the shown position; the release sends one seek. A pointer going down on one of
// the bar's own controls keeps the tap that follows from also opening or closing the player.
class PcMiniPlayerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(qreal barWidth READ barWidth WRITE setBarWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool compact READ isCompact NOTIFY layoutChanged)
    // The shown route lets its content run under the bar (the video services' own pages).
    Q_PROPERTY(bool contentUnderBar READ isContentUnderBar NOTIFY contentUnderBarChanged)

    // Track area and background.
    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY playbackChanged)
    Q_PROPERTY(QString title READ title NOTIFY playbackChanged)
    Q_PROPERTY(QString albumLine READ albumLine NOTIFY playbackChanged)
    Q_PROPERTY(QString artistLine READ artistLine NOTIFY playbackChanged)
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY playbackChanged)
    Q_PROPERTY(QString placeholderAsset READ placeholderAsset NOTIFY playbackChanged)
    Q_PROPERTY(QString inputIcon READ inputIcon NOTIFY playbackChanged)
    Q_PROPERTY(QString backgroundUrl READ backgroundUrl NOTIFY playbackChanged)
    Q_PROPERTY(QString backgroundAsset READ backgroundAsset NOTIFY playbackChanged)

    // Seek bar.
    Q_PROPERTY(bool seekHidden READ isSeekHidden NOTIFY playbackChanged)
    Q_PROPERTY(bool showTimeLabels READ showTimeLabels NOTIFY playbackChanged)
    Q_PROPERTY(bool showLiveBadge READ showLiveBadge NOTIFY playbackChanged)
    Q_PROPERTY(bool seekEnabled READ isSeekEnabled NOTIFY playbackChanged)
    Q_PROPERTY(qreal seekMaximum READ seekMaximum NOTIFY playbackChanged)
    Q_PROPERTY(qreal seekValue READ seekValue NOTIFY seekChanged)
    Q_PROPERTY(qreal seekBuffer READ seekBuffer NOTIFY seekChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY seekChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY playbackChanged)

    // Transport row.
    Q_PROPERTY(bool showRepeat READ showRepeat NOTIFY playbackChanged)
    Q_PROPERTY(QString repeatIcon READ repeatIcon NOTIFY playbackChanged)
    Q_PROPERTY(bool showPrevNext READ showPrevNext NOTIFY playbackChanged)
    Q_PROPERTY(bool showPlayPause READ showPlayPause NOTIFY playbackChanged)
    Q_PROPERTY(QString playPauseIcon READ playPauseIcon NOTIFY playbackChanged)
    Q_PROPERTY(bool showShuffle READ showShuffle NOTIFY playbackChanged)
    Q_PROPERTY(QString shuffleIcon READ shuffleIcon NOTIFY playbackChanged)
    Q_PROPERTY(bool showTransportPlaceholder READ showTransportPlaceholder NOTIFY playbackChanged)

public:
    // Below this window width the transport sits above the seek bar.
    static constexpr qreal CompactWidth = 1000;
    // How long after a pointer went down on a control a tap on the bar is not the bar's.
    static constexpr std::chrono::milliseconds TouchGuard{300};

    struct Inputs
    {
        // Required; must outlive the controller.
        PlayerBloc &player;
        // Required; must outlive the controller.
        Clock &clock;
        // Opens and closes the player; null: the bar's taps do nothing.
        UrlRouter *router = nullptr;
        // The connected streamer, for its type (which input icon fits); absent: no type.
        std::function<DeviceConnection()> connection = {};
    };

    explicit PcMiniPlayerController(Inputs inputs, QObject *parent = nullptr);
    ~PcMiniPlayerController() override;

    [[nodiscard]] qreal barWidth() const { return m_barWidth; }
    void setBarWidth(qreal width);
    [[nodiscard]] bool isCompact() const { return m_barWidth < CompactWidth; }

    [[nodiscard]] bool isContentUnderBar() const { return m_contentUnderBar; }

    [[nodiscard]] bool hasTrack() const { return playback().hasTrack(); }
    // Empty without a track: the view shows its "nothing queued" text.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString albumLine() const;
    [[nodiscard]] QString artistLine() const;
    [[nodiscard]] QString coverUrl() const;
    [[nodiscard]] QString placeholderAsset() const;
    // The picture of the external input playing; empty when none plays.
    [[nodiscard]] QString inputIcon() const;
    [[nodiscard]] QString backgroundUrl() const;
    [[nodiscard]] QString backgroundAsset() const;

    [[nodiscard]] bool isSeekHidden() const;
    [[nodiscard]] bool showTimeLabels() const;
    [[nodiscard]] bool showLiveBadge() const;
    [[nodiscard]] bool isSeekEnabled() const;
    [[nodiscard]] qreal seekMaximum() const;
    [[nodiscard]] qreal seekValue() const;
    [[nodiscard]] qreal seekBuffer() const;
    [[nodiscard]] QString elapsedText() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] bool isDragging() const { return m_dragValue.has_value(); }

    [[nodiscard]] bool showRepeat() const;
    [[nodiscard]] QString repeatIcon() const;
    [[nodiscard]] bool showPrevNext() const;
    [[nodiscard]] bool showPlayPause() const;
    [[nodiscard]] QString playPauseIcon() const;
    [[nodiscard]] bool showShuffle() const;
    [[nodiscard]] QString shuffleIcon() const;
    [[nodiscard]] bool showTransportPlaceholder() const;

    // The seek thumb moved to `seconds`: shown, not sent.
    Q_INVOKABLE void dragSeek(qreal seconds);
    // The seek thumb was let go at `seconds`: one seek, to the nearest whole second.
    Q_INVOKABLE void endSeek(qreal seconds);

    Q_INVOKABLE void repeat();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void next();
    Q_INVOKABLE void shuffle();

    // A pointer went down on one of the bar's controls.
    Q_INVOKABLE void markTouch();
    [[nodiscard]] bool isTouchGuarded() const { return m_touchGuarded; }
    // A tap on the bar's free area: opens the player, or closes it when it is open.
    Q_INVOKABLE void tapBar();
    // The queue button: the player's queue tab.
    Q_INVOKABLE void openQueue();

Q_SIGNALS:
    void layoutChanged();
    void contentUnderBarChanged();
    void playbackChanged();
    void seekChanged();
    // The open player is asked to show its tab `index`; nobody listening: nothing happens.
    void playerTabRequested(int index);

private:
    Q_DISABLE_COPY_MOVE(PcMiniPlayerController)

    [[nodiscard]] const PlaybackState &playback() const;
    [[nodiscard]] std::optional<QString> deviceType() const;
    [[nodiscard]] bool isPlayerOpen() const;
    [[nodiscard]] SeekBarValues seekValues() const;
    [[nodiscard]] bool isContentUnderBarNow() const;
    void followPlayer();

    Inputs m_inputs;
    PlaybackProgressClock m_progress;
    bool m_contentUnderBar = false;
    int m_shownPosition = 0;
    qreal m_barWidth = 0;
    std::optional<qreal> m_dragValue;
    bool m_touchGuarded = false;
    TimerHandle m_touchTimer;
    PlaybackState m_shown;
};

} // namespace orvia
