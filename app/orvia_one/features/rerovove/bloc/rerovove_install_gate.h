#pragma once

#include "core/completer.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <chrono>
#include <optional>

namespace orvia {

class Clock;
class EventController;
class RerovoveAppLink;
class RerovoveInstallWaiting;
class RerovoveUseCases;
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

    // Every pointer must outlive the gate; a null interface leaves its part out.
    struct Inputs
    {
        RerovoveUseCases *rerovove = nullptr;
        RerovoveAppLink *app = nullptr;
        RerovovePremiumBloc *premium = nullptr;
        EventController *events = nullptr;
        Clock *clock = nullptr;
        RerovoveInstallWaiting *waiting = nullptr;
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
