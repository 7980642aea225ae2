#pragma once

#include "core/completer.h"
#include "core/device_connection.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class Clock;
class EventController;
class RerovoveInterceptor;
class RerovovePremiumBloc;

// The install button of the gate shown while the streamer lacks the premium web app's device
// app. An install asks the streamer for it, then waits for the first of: the app's install
// revision moving on, an install notification ("dovarude_vozezav_update_noti",
// "app_install_finish", "app_install_failed"), a check every 2 s that finds it installed, or
// 180 s. A failed install ends the wait like a finished one: the screen's access check decides
// what shows next. Then the revision is moved on (unless it already moved), which makes the
// screen check again.
class RerovoveInstallGate : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by RerovoveScreens")

    Q_PROPERTY(bool installing READ isInstalling NOTIFY installingChanged)

public:
    static constexpr auto PollInterval = std::chrono::seconds(2);
    static constexpr auto WaitLimit = std::chrono::seconds(180);

    struct Inputs
    {
        RerovoveInterceptor *rerovove = nullptr;
        std::function<DeviceConnection()> device;
        RerovovePremiumBloc *premium = nullptr;
        EventController *events = nullptr;
        Clock *clock = nullptr;
        // Makes sure the streamer's notifications are listened to.
        std::function<void()> ensureNotifications;
        // The waiting dialog ("help_title", "app_install"), which the user cannot dismiss.
        std::function<void()> showWaiting;
        std::function<void()> closeWaiting;
        std::function<void(const QString &key)> toast;
    };

    explicit RerovoveInstallGate(Inputs inputs, QObject *parent = nullptr);
    ~RerovoveInstallGate() override;

    [[nodiscard]] bool isInstalling() const { return m_installing; }

    // Nothing while an install runs or without a streamer.
    Q_INVOKABLE void install();
    QCoro::Task<> runInstall();

Q_SIGNALS:
    void installingChanged();

private:
    Q_DISABLE_COPY_MOVE(RerovoveInstallGate)

    void setInstalling(bool installing);
    QCoro::Task<> poll(QString base, Completer<> done);

    Inputs m_inputs;
    bool m_installing = false;
    bool m_polling = false;
};

} // namespace orvia
