#pragma once

// What the account sync reads the streamer's logins into: what the previous streamer leaves,
// the streamer's menu and the services hub, the logins themselves, and what follows a run. The
// composition root implements them.

#include "services/records/device_menu_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace orvia {

// What a run for a new streamer clears or waits out first.
class AccountSyncCleanup
{
public:
    virtual ~AccountSyncCleanup() = default;

    // The feed prefetchers of every service, the video service's included.
    virtual void clearPrefetchers() = 0;
    virtual QCoro::Task<> invalidateQueueCache() = 0;
    // Until when the health monitor keeps a just-woken streamer shown online.
    [[nodiscard]] virtual std::optional<QDateTime> suppressSleepUntil() const = 0;

protected:
    AccountSyncCleanup() = default;
};

// The streamer's menu, which decides which services' logins are read, and the services hub
// that follows it.
class AccountSyncMenu
{
public:
    virtual ~AccountSyncMenu() = default;

    // The streamer's menu, read after `initialDelay`; nothing when it could not be read.
    virtual QCoro::Task<std::optional<QList<DeviceMenuItem>>> fetchMenu(
        std::chrono::milliseconds initialDelay)
        = 0;
    // Hands the menu to the services hub.
    virtual QCoro::Task<> syncServicesFromMenu(QList<DeviceMenuItem> menu) = 0;
    // The menu codes of the services the hub knows to be installed; nothing when unknown.
    [[nodiscard]] virtual std::optional<QStringList> installedServiceCodes() const = 0;

protected:
    AccountSyncMenu() = default;
};

// The logins the streamer holds: the maker's account, the streaming services' sign-ins and
// their stored sessions.
class AccountSyncLogins
{
public:
    virtual ~AccountSyncLogins() = default;

    // Loads the maker's account from the streamer at `base` into its state holder.
    virtual QCoro::Task<> loadOrviaAccount(QString base, bool deviceChanged) = 0;
    // Loads a service's sign-in from the streamer (`skip`: the streamer lacks the service).
    virtual QCoro::Task<> loadServiceAuth(QString code, QString base, bool deviceChanged, bool skip)
        = 0;
    virtual QCoro::Task<> copyServiceSession(QString code, QString base) = 0;
    virtual QCoro::Task<> removeServiceSession(QString code) = 0;
    [[nodiscard]] virtual bool isSignedIn(const QString &code) const = 0;

protected:
    AccountSyncLogins() = default;
};

// What starts once a run has read the logins.
class AccountSyncFollowUps
{
public:
    virtual ~AccountSyncFollowUps() = default;

    // Tells the streamer about this PC again, for its notifications.
    virtual QCoro::Task<> syncNotifications() = 0;
    // Prefetches the feeds of a service found signed in.
    virtual void prefetch(const QString &code) = 0;

protected:
    AccountSyncFollowUps() = default;
};

} // namespace orvia
