#pragma once

#include "core/clock.h"
#include "core/result_value.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace orvia {

class DialogService;
class RemoteControlUseCases;

// What the pickers of the remote-control screen reach of the screen: whether a streamer is
// connected, how a key is sent, and the toasts. RemoteControlScreen is the only
// implementation; it owns the pickers.
class RemoteKeyHost
{
public:
    [[nodiscard]] virtual bool isConnected() const = 0;
    // Sends `key` to a connected streamer, else tells "remote_not_connected"; true when the
    // streamer took it, else it tells "remote_key_refused".
    virtual QCoro::Task<bool> runKey(std::function<QCoro::Task<ResultValue<bool>>()> key) = 0;
    virtual void toast(const char *key, int durationMs) const = 0;

protected:
    ~RemoteKeyHost() = default;
};

// The two streamer settings the remote-control screen sets through a picker: the sleep timer,
// whose remaining minutes are read again every second until the streamer reports 0, and the
// VU-meter mode. Without a connected streamer both only tell "remote_not_connected".
//
// A part of RemoteControlScreen, which lives exactly as long; every action stops once it is
// gone.
class RemoteStreamerPickers : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds SleepPoll{1000};
    static constexpr std::chrono::milliseconds SleepRecheck{400};

    struct Inputs
    {
        // All but dialogs must outlive the part; null dialogs: no picker opens.
        RemoteKeyHost &host;
        RemoteControlUseCases &remote;
        Clock &clock;
        DialogService *dialogs = nullptr;
    };

    explicit RemoteStreamerPickers(Inputs inputs, QObject *parent = nullptr);
    ~RemoteStreamerPickers() override;

    [[nodiscard]] int sleepRemainingMinutes() const { return m_sleepRemaining; }
    // "45min" while minutes remain, else empty.
    [[nodiscard]] QString sleepSubLabel() const;
    [[nodiscard]] int timerOption() const { return m_timerOption; }

    QCoro::Task<> runTimer();
    QCoro::Task<> runVuMode();
    QCoro::Task<> loadSleepRemaining();

Q_SIGNALS:
    void sleepChanged();

private:
    Q_DISABLE_COPY_MOVE(RemoteStreamerPickers)

    void toast(const char *key) const { m_inputs.host.toast(key, 2000); }
    [[nodiscard]] bool isConnected() const { return m_inputs.host.isConnected(); }
    void setSleepRemaining(int minutes);

    Inputs m_inputs;
    int m_timerOption = 1;
    int m_sleepRemaining = 0;
    TimerHandle m_sleepPoll;
};

} // namespace orvia
