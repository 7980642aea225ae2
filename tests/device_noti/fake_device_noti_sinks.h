#pragma once

// What the notification coordinator acts on, in the tests: each action one line of a log the
// fakes share, in order, and each answer as the test sets it.

#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/noti/device_noti_sinks.h"
#include "usecases/player_use_cases.h"

#include <QStringList>

namespace orvia::test {

// The streamer `device` (none until set), this PC at `local`, and the announcement answered
// with `announceReply` and counted; the firmware check logged as "updateCheck".
class FakeNotiLink final : public DeviceNotiLink
{
public:
    explicit FakeNotiLink(QStringList &log) : m_log(log) { }

    [[nodiscard]] DeviceConnection connection() const override { return device; }
    QCoro::Task<std::optional<QString>> localAddress() override
    {
        // A copy: GCC 12 moves a member named in co_return.
        std::optional<QString> answer = local;
        co_return answer;
    }
    QCoro::Task<Json> announce(QString, QString, int) override
    {
        ++announced;
        Json answer = announceReply;
        co_return answer;
    }
    QCoro::Task<> updateCheck(QString) override
    {
        m_log.append(QStringLiteral("updateCheck"));
        co_return;
    }

    DeviceConnection device;
    std::optional<QString> local = QStringLiteral("127.0.0.1");
    Json announceReply = Json::object();
    int announced = 0;

private:
    QStringList &m_log;
};

// "tick", "volume:<level>", "mute:<0|1>" or "mute:reread", "volumeMeta" (answered with level
// 12) and "shazam".
class FakeNotiPlayer final : public DeviceNotiPlayer
{
public:
    explicit FakeNotiPlayer(QStringList &log) : m_log(log) { }

    void playerTick() override { m_log.append(QStringLiteral("tick")); }
    void externalVolume(int volume) override
    {
        m_log.append(QStringLiteral("volume:%1").arg(volume));
    }
    void externalMute(std::optional<bool> muted) override
    {
        m_log.append(
            muted ? QStringLiteral("mute:%1").arg(int(*muted)) : QStringLiteral("mute:reread"));
    }
    QCoro::Task<std::optional<PlayerVolumeMeta>> fetchVolumeMeta() override
    {
        m_log.append(QStringLiteral("volumeMeta"));
        co_return PlayerVolumeMeta{.volume = 12};
    }
    void shazamResult() override { m_log.append(QStringLiteral("shazam")); }

private:
    QStringList &m_log;
};

// A volume key held while `held`; "support", "preout" and "amp".
class FakeNotiOutput final : public DeviceNotiOutput
{
public:
    explicit FakeNotiOutput(QStringList &log) : m_log(log) { }

    [[nodiscard]] bool volumeHoldInProgress() const override { return held; }
    void applyVolumeSupport(const PlayerVolumeMeta &) override
    {
        m_log.append(QStringLiteral("support"));
    }
    QCoro::Task<> refreshPreoutBlocked() override
    {
        m_log.append(QStringLiteral("preout"));
        co_return;
    }
    void reloadAmp() override { m_log.append(QStringLiteral("amp")); }

    bool held = false;

private:
    QStringList &m_log;
};

// The monitor's `state` (online and checked until set); "health" and "lan:<address>".
class FakeNotiHealth final : public DeviceNotiHealth
{
public:
    explicit FakeNotiHealth(QStringList &log) : m_log(log) { }

    [[nodiscard]] DeviceHealthState healthState() const override { return state; }
    void healthTick() override { m_log.append(QStringLiteral("health")); }
    void lanNotiFrom(const QString &address) override
    {
        m_log.append(QStringLiteral("lan:") + address);
    }

    DeviceHealthState state{.status = DeviceHealthStatus::Online, .checked = true};

private:
    QStringList &m_log;
};

// "menu" for a read anew, "menu:<code>:<status>,…" for a menu applied as given, and
// "accounts:<type>", with the base of each account read kept in `accountBases`.
class FakeNotiResync final : public DeviceNotiResync
{
public:
    explicit FakeNotiResync(QStringList &log) : m_log(log) { }

    QCoro::Task<> syncDeviceMenu(QList<DeviceMenuItem> items) override
    {
        QStringList menus;
        for (const DeviceMenuItem &item : items)
            menus.append(item.menu() + u':' + QString::number(item.status()));
        m_log.append(
            items.isEmpty() ? QStringLiteral("menu") : QStringLiteral("menu:") + menus.join(u','));
        co_return;
    }
    void syncAccounts(const QString &base, const QString &playerType) override
    {
        m_log.append(QStringLiteral("accounts:") + playerType);
        accountBases.append(base);
    }

    QStringList accountBases;

private:
    QStringList &m_log;
};

// "evict:<url>" and "images".
class FakeNotiCaches final : public DeviceNotiCaches
{
public:
    explicit FakeNotiCaches(QStringList &log) : m_log(log) { }

    void evictAlbumArt(const QString &url) override
    {
        m_log.append(QStringLiteral("evict:") + url);
    }
    void clearImageMemory() override { m_log.append(QStringLiteral("images")); }

private:
    QStringList &m_log;
};

} // namespace orvia::test
