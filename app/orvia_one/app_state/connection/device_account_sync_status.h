#pragma once

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>

namespace orvia {

class Clock;

// How far the sync of the streamer's logins into the app has come, in this order.
enum class DeviceAccountSyncPhase {
    idle,
    orviaSyncing, // the maker's account is being read
    orviaReady, // the maker's account has been read
    streamingSyncing, // the streaming services' logins are being read
};

// The progress of the current account sync with the streamer, so that other features can wait
// until the maker's account or the service sessions are ready. Runs are numbered; the phase
// follows only the newest run, and an older run that ends while a newer one runs only lowers
// the count of pending runs. One app-wide instance, registered in the service locator at
// start-up.
class DeviceAccountSyncStatus : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds OrviaReadyLimit{8'000};
    static constexpr std::chrono::milliseconds SessionsReadyLimit{15'000};

    explicit DeviceAccountSyncStatus(Clock &clock, QObject *parent = nullptr);
    ~DeviceAccountSyncStatus() override;

    [[nodiscard]] DeviceAccountSyncPhase phase() const { return m_phase; }
    [[nodiscard]] int pendingRuns() const { return m_pending; }
    [[nodiscard]] int currentRun() const { return m_current; }

    // A new run, now the current one: the maker's account is being read. Its id.
    int start();
    // The steps of run `id`; ignored unless it is the current run in the phase before.
    void markOrviaReady(int id);
    void beginStreaming(int id);
    // Run `id` ended (also when it failed or was abandoned).
    void complete(int id);

    // Sessions read, no run pending, and no account being read.
    [[nodiscard]] bool isServiceSessionsReady() const;
    // While the maker's account is being read, wait until another phase shows, at most 8 s.
    QCoro::Task<> waitUntilOrviaReady();
    // Until isServiceSessionsReady(), at most 15 s. Neither wait fails on its time limit.
    QCoro::Task<> waitUntilServiceSessionsReady();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(DeviceAccountSyncStatus)

    QCoro::Task<> waitUntil(std::function<bool()> reached, std::chrono::milliseconds limit);

    Clock &m_clock;
    int m_pending = 0;
    int m_lastIssued = 0;
    int m_current = 0;
    DeviceAccountSyncPhase m_phase = DeviceAccountSyncPhase::idle;
    bool m_sessionsReady = false;
};

} // namespace orvia
