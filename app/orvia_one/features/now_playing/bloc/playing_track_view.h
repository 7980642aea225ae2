#pragma once

#include "core/device_connection.h"
#include "models/playback_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class PlayerBloc;

// The picture of the external input that plays: the input's own icon, else the phono icon on
// the models with a phono stage, else the line-in icon. Empty when no input plays.
[[nodiscard]] QString playingInputIcon(
    const PlaybackState &playback, const std::optional<QString> &deviceType);

// The MQA mark of a streamer's `uiState` (1 … 3); empty for any other value.
[[nodiscard]] QString playingMqaMark(int uiState);

// The source mark shown beside the title and in the desktop badge: where the streamer's own
// music lies, else the play type's mark; `tinted` when it is drawn in white.
struct PlayingBadgeIcon
{
    QString asset;
    bool tinted = false;

    friend bool operator==(const PlayingBadgeIcon &, const PlayingBadgeIcon &) = default;
};
[[nodiscard]] std::optional<PlayingBadgeIcon> playingBadgeIcon(const PlaybackState &playback);

// One quality display of the seek bar's badge.
struct PlayingAudioInfoDisplay
{
    QString trackKey;
    QString qualityLine;
    std::optional<QString> extra;
    QString mqaMark; // empty: none

    friend bool operator==(const PlayingAudioInfoDisplay &, const PlayingAudioInfoDisplay &)
        = default;
};

// The seek bar's quality badge keeps the last quality it showed while the streamer briefly
// reports none for the same track; another track (by path, else id, else title, album and
// duration) or nothing playing forgets it.
class PlayingAudioInfoMemory
{
public:
    [[nodiscard]] static QString trackKey(const PlaybackState &playback);
    [[nodiscard]] static std::optional<PlayingAudioInfoDisplay> displayOf(
        const PlaybackState &playback);

    // Each playback the badge is given, the first one included.
    void remember(const PlaybackState &playback);
    // What the badge draws for `playback`: its own quality, else the remembered one.
    [[nodiscard]] std::optional<PlayingAudioInfoDisplay> shown(const PlaybackState &playback) const;

private:
    std::optional<PlayingAudioInfoDisplay> m_remembered;
};

// The screen the portrait player lays its artwork out on, in logical pixels.
struct PlayingScreenMetrics
{
    qreal width = 0;
    qreal height = 0;
    qreal topInset = 0;
    qreal bottomInset = 0;
};

// The side of the square artwork in the portrait player: a share of the screen that leaves
// room for the controls under it, at least 200 (160 when zoomed) unless the panel holding it
// (`maxHeight` × `maxWidth`, less its margins) is smaller. Never negative.
[[nodiscard]] qreal computePlayingThumbnailSize(
    const PlayingScreenMetrics &screen, bool zoomed, qreal maxHeight, qreal maxWidth);

// The side of the square the cover art draws in the given space: the smaller side; an
// unbounded (infinite or not a number) side gives way to the other; both unbounded: 0.
[[nodiscard]] qreal playingCoverSquareSide(qreal maxWidth, qreal maxHeight);

// What the player's cover art, track information and quality badges show of what the
// streamer plays. Read-only for QML; follows the app's PlayerBloc (or, in a test, the
// playback it is given). Titles, artists and albums are remote texts: plain text only.
class PlayingTrackView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayingControls for its screen")

    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY changed)
    Q_PROPERTY(bool inout READ isInout NOTIFY changed)
    Q_PROPERTY(bool radio READ isRadio NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString artist READ artist NOTIFY changed)
    Q_PROPERTY(QString album READ album NOTIFY changed)
    Q_PROPERTY(QString streamTitle READ streamTitle NOTIFY changed)
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY changed)
    Q_PROPERTY(QString placeholderAsset READ placeholderAsset NOTIFY changed)
    Q_PROPERTY(QString inputIcon READ inputIcon NOTIFY changed)
    // The station's title over its placeholder, for a radio without artwork; else empty.
    Q_PROPERTY(QString radioOverlayTitle READ radioOverlayTitle NOTIFY changed)
    Q_PROPERTY(QString badgeIcon READ badgeIcon NOTIFY changed)
    Q_PROPERTY(bool badgeTinted READ isBadgeTinted NOTIFY changed)
    Q_PROPERTY(bool hires READ isHires NOTIFY changed)
    Q_PROPERTY(QString qualityLine READ qualityLine NOTIFY changed)
    Q_PROPERTY(QString extraText READ extraText NOTIFY changed)
    Q_PROPERTY(QString mqaMark READ mqaMark NOTIFY changed)
    // The desktop badge above the title has something to show.
    Q_PROPERTY(bool desktopBadgeShown READ isDesktopBadgeShown NOTIFY changed)

public:
    struct Inputs
    {
        // The app's player; null: the view shows what setPlayback() gives it.
        PlayerBloc *player = nullptr;
        // The connected streamer, for its type (which input icon fits); absent: no type.
        std::function<DeviceConnection()> connection = {};
    };

    explicit PlayingTrackView(Inputs inputs, QObject *parent = nullptr);

    void setPlayback(const PlaybackState &playback);
    [[nodiscard]] const PlaybackState &playback() const { return m_playback; }

    [[nodiscard]] bool hasTrack() const { return m_playback.hasTrack(); }
    [[nodiscard]] bool isInout() const { return m_playback.isInout(); }
    [[nodiscard]] bool isRadio() const { return m_playback.isRadio(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString artist() const;
    [[nodiscard]] QString album() const;
    [[nodiscard]] QString streamTitle() const;
    [[nodiscard]] QString coverUrl() const;
    [[nodiscard]] QString placeholderAsset() const;
    [[nodiscard]] QString inputIcon() const;
    [[nodiscard]] QString radioOverlayTitle() const;
    [[nodiscard]] QString badgeIcon() const;
    [[nodiscard]] bool isBadgeTinted() const;
    [[nodiscard]] bool isHires() const { return m_playback.isHires; }
    [[nodiscard]] QString qualityLine() const;
    [[nodiscard]] QString extraText() const;
    [[nodiscard]] QString mqaMark() const { return playingMqaMark(m_playback.uiState); }
    [[nodiscard]] bool isDesktopBadgeShown() const;

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(PlayingTrackView)

    [[nodiscard]] bool hasPlayType() const;

    Inputs m_inputs;
    PlaybackState m_playback;
};

} // namespace orvia
