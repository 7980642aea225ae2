#pragma once

#include "core/clock.h"
#include "orvia_one/features/now_playing/bloc/volume_button_hold.h"
#include "orvia_one/features/now_playing/bloc/volume_drag_throttle.h"
#include "orvia_one/shared/player/volume_target.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

class PlayerBloc;
class PlayingDragValueOverlay;
class VolumeHardwareController;

// The player tab's volume row over the streamer's volume (0 … 99), or over the amplifier's on
// its model's scale while the amplifier is the volume target: "-" and "+" hold buttons, a
// slider and the value.
//
// A drag shows its value at once (and in the window's value pill) and sends at most one volume
// per 100 ms, the final one at the release. The hold buttons step once at the press and every
// 150 ms after 500 ms. The streamer's volume passes the volume keys' guards, which know its
// capabilities and tell the refusals (at most every 2 s each): raising it above the streamer's
// known maximum is refused with "max_vol_check", lowering it always works. While the streamer
// marks its volume as not supported, values are sent without being shown first, and a button
// step first has the streamer's volume information read again. While the streamer's output
// sits at a fixed pre-out level its slider is disabled and its buttons are refused with
// "disable_preout_level".
//
// The amplifier's drags show a preview and send at most one volume per 200 ms (a TB290 only at
// the release), the same final value not twice within 800 ms. Its buttons send one notch per
// step; a TB290's show the held value and send it at the release. When the target changes,
// holds and drags end.
class PlayingVolumeSectionController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayingControls for its screen")

    Q_PROPERTY(qreal value READ value NOTIFY changed)
    Q_PROPERTY(qreal maximum READ maximum NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool sliderEnabled READ isSliderEnabled NOTIFY changed)

public:
    static constexpr int MaxVolume = 99;
    static constexpr std::chrono::milliseconds DragInterval{100};
    static constexpr std::chrono::milliseconds AmpDragInterval{200};
    static constexpr std::chrono::milliseconds AmpCommitDragInterval{100};

    struct Inputs
    {
        // Required; must outlive the controller.
        PlayerBloc &player;
        Clock &clock;
        // The streamer's volume capabilities and the guards its volume passes.
        VolumeHardwareController &volumeKeys;
        // The window's value pill; null: none shown.
        PlayingDragValueOverlay *overlay = nullptr;
        // The volume target; null: the streamer.
        VolumeTarget *target = nullptr;
    };

    explicit PlayingVolumeSectionController(Inputs inputs, QObject *parent = nullptr);
    // Ends a hold without sending more and hides the value pill.
    ~PlayingVolumeSectionController() override;

    [[nodiscard]] qreal value() const;
    [[nodiscard]] qreal maximum() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] bool isSliderEnabled() const;
    [[nodiscard]] bool isAmp() const;
    [[nodiscard]] bool isDragging() const { return m_dragValue.has_value(); }

    // `sliderTop`: the slider's top edge in the window (not finite: not laid out).
    Q_INVOKABLE void drag(qreal value, qreal sliderTop);
    Q_INVOKABLE void release(qreal value, qreal sliderTop);
    Q_INVOKABLE void pressSub() { press(-1); }
    Q_INVOKABLE void pressAdd() { press(1); }
    Q_INVOKABLE void pressOut();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(PlayingVolumeSectionController)

    using Ms = std::chrono::milliseconds;

    [[nodiscard]] int volume() const;
    [[nodiscard]] int knownMaximum() const;
    [[nodiscard]] bool isStepMode() const;
    [[nodiscard]] bool guard();
    [[nodiscard]] bool accept(int old, int next);
    [[nodiscard]] bool step(int value);
    void send(int value, bool applyLocally);
    QCoro::Task<> sendWhenSupported(int value);
    void clearDrag();
    void press(int direction);
    void dragAmp(qreal value, qreal sliderTop);
    void releaseAmp(qreal value, qreal sliderTop);
    void retarget();

    Inputs m_inputs;
    VolumeDragThrottle m_throttle{DragInterval};
    VolumeButtonHold m_hold;
    VolumeDragThrottle m_ampThrottle{AmpDragInterval};
    VolumeDragThrottle m_ampCommitThrottle{AmpCommitDragInterval, VolumeTarget::AmpCommitInterval};
    VolumeButtonHold m_ampHold;
    std::optional<qreal> m_dragValue;
};

} // namespace orvia
