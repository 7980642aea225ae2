#pragma once

#include "core/bloc.h"
#include "core/completer.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class DialogService;
class DisplaySettingUseCases;
class RemoteControlUseCases;
class ToastBloc;
class UrlRouter;

struct DisplaySettingState
{
    bool isLoading = true;
    QString displayInfo = {}; // the HDMI resolution as the streamer names it

    friend bool operator==(const DisplaySettingState &, const DisplaySettingState &) = default;
};

struct DisplaySettingLoadEvent
{
};
struct DisplaySettingSetHdmiEvent
{
    QString resolution = {};
    Completer<bool> completer = {};
};

// The HDMI resolutions the display pane offers, in its order.
[[nodiscard]] const QStringList &hdmiResolutions();

// The display pane's HDMI resolution: read from the control info, changed through the
// streamer's remote command; a failed change keeps the old value.
class DisplaySettingBloc : public ORVIA_BLOC(DisplaySettingState)
{
    Q_OBJECT

public:
    // Both must outlive the holder.
    DisplaySettingBloc(DisplaySettingUseCases &display, RemoteControlUseCases &remoteControl,
        QObject *parent = nullptr);
    ~DisplaySettingBloc() override;

private:
    Q_DISABLE_COPY_MOVE(DisplaySettingBloc)

    QCoro::Task<> onLoad(DisplaySettingLoadEvent event, Emitter emitter);
    QCoro::Task<> onSetHdmi(DisplaySettingSetHdmiEvent event, Emitter emitter);

    DisplaySettingUseCases &m_display;
    RemoteControlUseCases &m_remoteControl;
};

// The display pane's controller over its own DisplaySettingBloc (a child, loading at once):
// the brightness and menu editor rows, the HDMI picker with its confirmation and the VU-meter
// picker.
class DisplaySettingView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

    Q_PROPERTY(QString displayInfo READ displayInfo NOTIFY changed)

public:
    struct Inputs
    {
        DisplaySettingBloc *bloc; // taken over
        RemoteControlUseCases &remoteControl; // must outlive the view
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        UrlRouter *router = nullptr;
    };

    explicit DisplaySettingView(Inputs inputs, QObject *parent = nullptr);
    ~DisplaySettingView() override;

    [[nodiscard]] DisplaySettingBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] QString displayInfo() const;

    QCoro::Task<bool> blocToSetHdmi(QString resolution);

    Q_INVOKABLE void openBrightness();
    Q_INVOKABLE void openMenuEdit();
    Q_INVOKABLE void openHdmi();
    Q_INVOKABLE void openVuMode();
    QCoro::Task<> hdmiFlow();
    QCoro::Task<> vuModeFlow();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(DisplaySettingView)

    void push(const QString &location);

    Inputs m_inputs;
    DisplaySettingBloc *m_bloc;
};

} // namespace orvia
