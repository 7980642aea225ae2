#pragma once

#include "core/clock.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

// The large value pill shown over the whole window while a seek or volume slider of the player
// is dragged, placed just above the slider. One pill at a time: a volume show replaces a seek
// pill and the other way round. A show cancels a pending hide, so a pill that keeps being
// updated stays on screen.
//
// Made once by the composition root; the window draws it (PlayingDragValueOverlay.qml) from
// these properties and tells it its height and top padding.
class PlayingDragValueOverlay : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(bool volumeKind READ isVolumeKind NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(qreal top READ top NOTIFY changed)
    // 0 or less: not known yet.
    Q_PROPERTY(qreal windowHeight READ windowHeight WRITE setWindowHeight NOTIFY geometryChanged)
    Q_PROPERTY(qreal topPadding READ topPadding WRITE setTopPadding NOTIFY geometryChanged)

public:
    static constexpr std::chrono::milliseconds HideDelay{1000};
    static constexpr qreal SeekLift = 90;
    static constexpr qreal VolumeLift = 100;

    explicit PlayingDragValueOverlay(Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] bool isShown() const { return m_shown; }
    [[nodiscard]] bool isVolumeKind() const { return m_volumeKind; }
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] qreal top() const { return m_top; }
    [[nodiscard]] qreal windowHeight() const { return m_windowHeight; }
    void setWindowHeight(qreal height);
    [[nodiscard]] qreal topPadding() const { return m_topPadding; }
    void setTopPadding(qreal padding);

    // `sliderTop`: the slider's top edge in window coordinates; absent while it is not laid
    // out. `seconds` is shown as a time, rounded and clamped to 0 … 2^30.
    void showSeek(std::optional<qreal> sliderTop, qreal seconds);
    // Shows `label`, or without one the value rounded.
    void showVolume(std::optional<qreal> sliderTop, qreal value, const QString &label = {});
    // Hides the pill 1 s from now unless shown again before.
    void scheduleHide();
    void hide();

Q_SIGNALS:
    void changed();
    void geometryChanged();

private:
    Q_DISABLE_COPY_MOVE(PlayingDragValueOverlay)

    void show(bool volumeKind, const QString &label, std::optional<qreal> sliderTop, qreal lift);

    Clock &m_clock;
    TimerHandle m_hideTimer;
    bool m_shown = false;
    bool m_volumeKind = false;
    QString m_label;
    qreal m_top = 0;
    qreal m_windowHeight = 0;
    qreal m_topPadding = 0;
};

// The slider's top edge as QML reports it: a value that is not finite means "not laid out".
[[nodiscard]] std::optional<qreal> sliderTopFromQml(qreal top);

} // namespace orvia
