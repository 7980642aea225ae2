#pragma once

#include "core/clock.h"
#include "orvia_one/app_state/update/app_update_support.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>
#include <optional>

Q_MOC_INCLUDE("orvia_one/app_state/update/app_update_status_controller.h")

namespace orvia {

class AppUpdateStatusController;
class HiddenWhileSuppressed;
class OverlaySuppressionRegistry;

// What AppUpdateOverlay.qml draws, and the update checks behind it. While a streamer is
// connected it asks the cloud, 5 s after the connection and then hourly, which app version
// goes with the streamer's firmware; a newer one than this app's is offered
// (AppUpdateStatusController) and the install dialog opens with it. A
// disconnection stops the hourly check and forgets the cloud's answer; a check already
// scheduled still runs and finds no connection.
//
// Made by the app object with the app-wide controller; hidden while the device error page is
// up.
class AppUpdateOverlayState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app object")

    Q_PROPERTY(orvia::AppUpdateStatusController *controller READ controller CONSTANT)
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    // The version the dialog names as the running one.
    Q_PROPERTY(QString currentVersion READ currentVersion NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds FirstCheckDelay{5'000};
    static constexpr std::chrono::milliseconds CheckInterval{3'600'000};

    struct Inputs
    {
        // All three must outlive the state.
        AppUpdateStatusController &controller;
        Clock &clock;
        AppUpdateSources &sources;
        // Null: never hidden.
        OverlaySuppressionRegistry *suppression = nullptr;
    };

    // When a streamer is connected, schedules the checks.
    explicit AppUpdateOverlayState(Inputs inputs, QObject *parent = nullptr);
    ~AppUpdateOverlayState() override;

    [[nodiscard]] AppUpdateStatusController *controller() const;
    [[nodiscard]] bool isShown() const;
    [[nodiscard]] QString currentVersion() const;

    // The connection state changed; the composition root connects it to the connection holder.
    void onConnectionChanged();
    // One check now.
    QCoro::Task<> checkForUpdate();

    // The dialog's first button: opens the download page.
    Q_INVOKABLE void blocToConfirm();
    Q_INVOKABLE void blocToCancel();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(AppUpdateOverlayState)

    void scheduleChecks();
    void runCheck();

    Inputs m_inputs;
    HiddenWhileSuppressed *m_suppression;
    TimerHandle m_firstCheck;
    TimerHandle m_periodic;
    bool m_connected = false;
};

} // namespace orvia
