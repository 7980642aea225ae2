#pragma once

#include "core/device_connection.h"
#include "models/orvia_device_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class EqualizerUseCases;
class HwEqualizerUseCases;
class ToastBloc;
class UrlRouter;

// The equaliser icon in the player's header: shown for the streamers with an equaliser, lit
// while it is on, and leading to its settings. The flag starts from the equaliser last saved on
// this computer and is read from the streamer once, when the icon is made; without an answer
// it stays. A tap on a streamer with the hardware equaliser opens its settings at once; on any
// other the streamer is first asked whether its equaliser can be used now: when it says no,
// its message is told and nothing opens (no answer opens the settings anyway).
class EqualizerShortcutIconController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayingControls for its screen")

    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)

public:
    struct Inputs
    {
        // Required; both must outlive the controller.
        EqualizerUseCases &equalizer;
        HwEqualizerUseCases &hwEqualizer;
        // The connected streamer, read at each use; absent: none.
        std::function<DeviceConnection()> connection = {};
        // The equaliser last saved on this computer, on or off; absent: off.
        std::function<bool()> savedEnable = {};
        // Opens the settings (closing the player first); null: taps open nothing.
        UrlRouter *router = nullptr;
        // Where the streamer's refusal is told; null: nowhere.
        ToastBloc *toasts = nullptr;
    };

    explicit EqualizerShortcutIconController(Inputs inputs, QObject *parent = nullptr);

    [[nodiscard]] bool isShown() const { return hasEqualizer(model()); }
    [[nodiscard]] QString icon() const;
    [[nodiscard]] bool isEnabled() const { return m_enable; }

    Q_INVOKABLE void tap();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(EqualizerShortcutIconController)

    [[nodiscard]] std::optional<OrviaDeviceModel> model() const;
    QCoro::Task<> refresh();
    QCoro::Task<> openDeviceEqualizer();
    void open(const QString &route);

    Inputs m_inputs;
    bool m_enable = false;
};

} // namespace orvia
