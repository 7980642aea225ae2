#pragma once

// What the account sync reads the logins into, in the tests: each step one line of a log the
// fakes share, in order, and each answer as the test sets it.

#include "core/clock.h"
#include "core/completer.h"
#include "orvia_one/app_state/connection/account_sync_steps.h"

#include <QStringList>

#include <stdexcept>

namespace orvia::test {

// "clear" and "queueCache"; the health monitor's hold after a wake is `sleepUntil`.
class FakeSyncCleanup final : public AccountSyncCleanup
{
public:
    explicit FakeSyncCleanup(QStringList &log) : m_log(log) { }

    void clearPrefetchers() override { m_log.append(QStringLiteral("clear")); }
    QCoro::Task<> invalidateQueueCache() override
    {
        m_log.append(QStringLiteral("queueCache"));
        co_return;
    }
    [[nodiscard]] std::optional<QDateTime> suppressSleepUntil() const override
    {
        return sleepUntil;
    }

    std::optional<QDateTime> sleepUntil;

private:
    QStringList &m_log;
};

// "menu <delay>" for each read, answered with `menu` after that delay of `clock`; the
// installed services are `installed`, and the services hub takes any menu at once.
class FakeSyncMenu final : public AccountSyncMenu
{
public:
    FakeSyncMenu(QStringList &log, Clock &clock) : m_log(log), m_clock(clock) { }

    QCoro::Task<std::optional<QList<DeviceMenuItem>>> fetchMenu(
        std::chrono::milliseconds initialDelay) override
    {
        m_log.append(QStringLiteral("menu %1").arg(initialDelay.count()));
        co_await m_clock.delay(initialDelay);
        // A copy: GCC 12 moves a member named in co_return.
        std::optional<QList<DeviceMenuItem>> answer = menu;
        co_return answer;
    }
    QCoro::Task<> syncServicesFromMenu(QList<DeviceMenuItem>) override { co_return; }
    [[nodiscard]] std::optional<QStringList> installedServiceCodes() const override
    {
        return installed;
    }

    std::optional<QList<DeviceMenuItem>> menu;
    std::optional<QStringList> installed;

private:
    QStringList &m_log;
    Clock &m_clock;
};

// "orvia <base> <0|1>" (thrown when `failOrvia`, held until the test completes it from
// `orviaHeld` when `holdOrvia`), "auth <code> <base>[ skip]" (never answered for `stuckAuth`),
// "copy <code>" and "remove <code>"; every service but Bugs is signed in.
class FakeSyncLogins final : public AccountSyncLogins
{
public:
    explicit FakeSyncLogins(QStringList &log) : m_log(log) { }

    QCoro::Task<> loadOrviaAccount(QString base, bool deviceChanged) override
    {
        m_log.append(QStringLiteral("orvia %1 %2").arg(base).arg(deviceChanged));
        if (failOrvia)
            throw std::runtime_error("account unreadable");
        if (holdOrvia) {
            Completer<> held;
            orviaHeld.append(held);
            co_await held.future();
        }
    }
    QCoro::Task<> loadServiceAuth(QString code, QString base, bool, bool skip) override
    {
        m_log.append(QStringLiteral("auth %1 %2%3")
                         .arg(code, base, skip ? QStringLiteral(" skip") : QString()));
        if (code == stuckAuth)
            co_await never.future(); // does not answer
    }
    QCoro::Task<> copyServiceSession(QString code, QString) override
    {
        m_log.append(QStringLiteral("copy ") + code);
        co_return;
    }
    QCoro::Task<> removeServiceSession(QString code) override
    {
        m_log.append(QStringLiteral("remove ") + code);
        co_return;
    }
    [[nodiscard]] bool isSignedIn(const QString &code) const override
    {
        return code != QStringLiteral("BUGS");
    }

    // Lets every held or stuck load end, so that no coroutine is left suspended.
    void releaseAll()
    {
        never.safeComplete();
        for (const Completer<> &held : std::as_const(orviaHeld))
            held.safeComplete();
    }

    bool holdOrvia = false;
    bool failOrvia = false;
    QList<Completer<>> orviaHeld;
    QString stuckAuth;
    Completer<> never;

private:
    QStringList &m_log;
};

// "noti" and "prefetch <code>".
class FakeSyncFollowUps final : public AccountSyncFollowUps
{
public:
    explicit FakeSyncFollowUps(QStringList &log) : m_log(log) { }

    QCoro::Task<> syncNotifications() override
    {
        m_log.append(QStringLiteral("noti"));
        co_return;
    }
    void prefetch(const QString &code) override
    {
        m_log.append(QStringLiteral("prefetch ") + code);
    }

private:
    QStringList &m_log;
};

} // namespace orvia::test
