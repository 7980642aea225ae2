#pragma once

#include "core/device_connection.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class DialogService;
class EqualizerUseCases;
class EventController;
class MusicPlayTypeBloc;
class MusicPlayTypeUseCases;
class ToastBloc;
class UrlRouter;

// The audio pane's controller: the play type row over its own MusicPlayTypeBloc (a child,
// loading at once) with its two dialogs, and which equaliser and source-volume rows the
// connected model has. Lives with the pane; the pane is rebuilt for another streamer.
class AudioSettingView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

    // The translation key of the current play type's label; empty while loading and for a
    // code none of the seven.
    Q_PROPERTY(QString playTypeKey READ playTypeKey NOTIFY changed)
    // tk721a: the equaliser and DSP rows of the hardware equaliser.
    Q_PROPERTY(bool showsHardwareEqualizer READ showsHardwareEqualizer CONSTANT)
    // The other equaliser models: one equaliser row.
    Q_PROPERTY(bool showsEqualizer READ showsEqualizer CONSTANT)
    Q_PROPERTY(bool showsSourceVolume READ showsSourceVolume CONSTANT)

public:
    struct Inputs
    {
        // Both required; they must outlive the view.
        MusicPlayTypeUseCases &playType;
        EventController &events;
        DeviceConnection connection = {};
        // Null: the equaliser row opens its page without asking the streamer.
        EqualizerUseCases *equalizer = nullptr;
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        UrlRouter *router = nullptr;
    };

    explicit AudioSettingView(Inputs inputs, QObject *parent = nullptr);
    ~AudioSettingView() override;

    [[nodiscard]] MusicPlayTypeBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] QString playTypeKey() const;
    [[nodiscard]] bool showsHardwareEqualizer() const;
    [[nodiscard]] bool showsEqualizer() const;
    [[nodiscard]] bool showsSourceVolume() const;

    QCoro::Task<bool> blocToSetType(int code);

    Q_INVOKABLE void openPlayTypeSelect();
    Q_INVOKABLE void openPlayTypeDescription();
    Q_INVOKABLE void openEqualizer();
    Q_INVOKABLE void openHardwareEqualizer(bool dspPage);
    Q_INVOKABLE void openSourceVolume();

    QCoro::Task<> selectFlow();
    QCoro::Task<> equalizerFlow();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(AudioSettingView)

    void push(const QString &location);

    Inputs m_inputs;
    MusicPlayTypeBloc *m_bloc;
};

} // namespace orvia
