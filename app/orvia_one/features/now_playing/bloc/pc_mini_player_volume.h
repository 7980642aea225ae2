#pragma once

#include "core/clock.h"
#include "core/event_controller.h"
#include "orvia_one/features/now_playing/bloc/hold_repeat.h"
#include "orvia_one/shared/player/volume_drag_throttle.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class PlayerBloc;
class RemoteAmpBloc;
class RemoteControlUseCases;
class VolumeHardwareController;

// The mini player's volume button and its pop-up panel (a vertical slider with "+" and "-"),
// steering the streamer's volume through PlayerBloc, or the amplifier's on its model's scale
// while the amplifier is the volume host.
//
// The pop-up closes 5 s after the last interaction. Slider drags send at most one volume per
// 100 ms and the final value at the release. Mouse-wheel notches are taken at most every 50 ms;
// the streamer gets at most one wheel volume per 100 ms (the steps between show locally only)
// and the last one 150 ms after the last notch, or when the control goes away; the wheel stops
// at the streamer's known maximum. The streamer's volume passes the volume keys' guard: while
// its output sits at a fixed pre-out level it is refused with "disable_preout_level". The
// amplifier's drags only preview; the release sends the value (the same value not twice
// within 800 ms); its buttons and the wheel send one notch each. The pop-up's "+" and "-"
// step once per tap and, held, once after 200 ms and then every 150 ms until the release.
class PcMiniPlayerVolumeController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(bool muted READ isMuted NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool popupOpen READ isPopupOpen NOTIFY changed)
    Q_PROPERTY(qreal popupValue READ popupValue NOTIFY changed)
    Q_PROPERTY(qreal popupMaximum READ popupMaximum NOTIFY changed)
    Q_PROPERTY(QString popupLabel READ popupLabel NOTIFY changed)
    Q_PROPERTY(bool muteAvailable READ isMuteAvailable CONSTANT)
    Q_PROPERTY(QString muteIcon READ muteIcon NOTIFY changed)

public:
    static constexpr int MaxVolume = 99;
    static constexpr std::chrono::milliseconds HideDelay{5000};
    static constexpr std::chrono::milliseconds DragInterval{100};
    static constexpr std::chrono::milliseconds WheelGap{50};
    static constexpr std::chrono::milliseconds WheelFlushInterval{100};
    static constexpr std::chrono::milliseconds WheelTrailingDelay{150};
    // The amplifier takes a drag's final value, and the same final value again only after this.
    static constexpr std::chrono::milliseconds AmpCommitInterval{800};

    struct Inputs
    {
        // Required; must outlive the controller.
        PlayerBloc &player;
        // Required; must outlive the controller.
        Clock &clock;
        // Required; must outlive the controller: the streamer's volume capabilities, the guard
        // its volume passes, and where the refusals are told.
        VolumeHardwareController &volumeKeys;
        // The app's bus, whose volume-key event opens the pop-up; null: none.
        EventController *events = nullptr;
        // Sends the streamer's mute command and answers whether it was taken; absent: the
        // pop-up has no mute button.
        std::function<QCoro::Task<bool>()> sendMute = {};
        // The linked amplifier, steered while it is the volume host; null: the streamer only.
        RemoteAmpBloc *amp = nullptr;
    };

    explicit PcMiniPlayerVolumeController(Inputs inputs, QObject *parent = nullptr);
    // Sends a wheel volume still waiting.
    ~PcMiniPlayerVolumeController() override;

    [[nodiscard]] bool isMuted() const;
    [[nodiscard]] QString icon() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] bool isPopupOpen() const { return m_popupOpen; }
    [[nodiscard]] qreal popupValue() const;
    [[nodiscard]] qreal popupMaximum() const;
    [[nodiscard]] QString popupLabel() const;
    [[nodiscard]] bool isMuteAvailable() const { return bool(m_inputs.sendMute); }
    [[nodiscard]] QString muteIcon() const;

    // Unless the amplifier is the target, has the streamer's volume information read again
    // and shows the volume it reports. The shell's bar asks at its start; every app resume
    // does too.
    Q_INVOKABLE void refresh();

    Q_INVOKABLE void togglePopup();
    // Opens the pop-up if closed; in either case it stays another 5 s.
    void showPopup();
    Q_INVOKABLE void closePopup();
    // The pointer is over the panel (no closing) or left it (closes 5 s later).
    Q_INVOKABLE void hoverPanel(bool inside);
    // The panel's "+" (1) or "-" (-1).
    Q_INVOKABLE void step(int direction);
    // The pointer went down on the panel's "+" (1) or "-" (-1), came up, or was taken away.
    Q_INVOKABLE void pressStep(int direction);
    Q_INVOKABLE void releaseStep();
    Q_INVOKABLE void cancelStep();
    Q_INVOKABLE void dragVolume(qreal value);
    Q_INVOKABLE void endVolume(qreal value);
    // A wheel event with its vertical scroll delta (greater than 0: down, a step lower).
    Q_INVOKABLE void wheel(qreal deltaY);
    // The pop-up's mute button: the streamer's mute command; once taken, the flag flips.
    Q_INVOKABLE void toggleMute();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(PcMiniPlayerVolumeController)

    using Ms = std::chrono::milliseconds;

    [[nodiscard]] int volume() const;
    [[nodiscard]] int wheelTop() const;
    [[nodiscard]] bool isAmp() const;
    [[nodiscard]] bool guard();
    QCoro::Task<> sendMute();
    void sendVolume(int value, bool sendToDevice);
    void scheduleHide();
    void dropWheelVolume();
    void flushWaitingWheelVolume();

    Inputs m_inputs;
    bool m_popupOpen = false;
    TimerHandle m_hideTimer;
    TimerHandle m_wheelTimer;
    std::optional<qreal> m_dragValue;
    std::optional<int> m_wheelVolume;
    std::optional<Ms> m_lastWheelAt;
    std::optional<Ms> m_lastFlushAt;
    VolumeDragThrottle m_dragThrottle{DragInterval};
    VolumeDragThrottle m_ampCommitThrottle{DragInterval, AmpCommitInterval};
    EventSubscription m_showSubscription;
    EventSubscription m_resumeSubscription;
    int m_heldDirection = 0;
    HoldRepeat m_stepHold{m_inputs.clock, [this] { step(m_heldDirection); }};
};

// The streamer's remote-bar mute as the pop-up's mute command: taken when the streamer
// answered without an error. `remote` must outlive what it gives.
[[nodiscard]] std::function<QCoro::Task<bool>()> remoteBarMute(RemoteControlUseCases &remote);

} // namespace orvia
