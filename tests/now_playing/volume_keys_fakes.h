#pragma once

// Fakes of what the volume keys read and steer, shared by the tests that make the volume keys'
// controller: the streamer's states and volume over plain values a test sets, and the
// amplifier's side.

#include "change_source.h"
#include "orvia_one/app_state/volume/volume_keys_sources.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace orvia::test {

// A volume order the keys gave the streamer.
struct PlayerOrder
{
    int value = 0;
    std::optional<int> step;
};

// The streamer as a test sets it: loaded with `connection` unless `loaded` is false, `health`,
// the player's `playerView`, and the volume reads' answers; records every read and order.
class FakeVolumeKeySources final : public VolumeKeysWatch, public VolumeKeysStreamer
{
public:
    [[nodiscard]] DeviceConnectionState connectionState() const override
    {
        if (!loaded)
            return DeviceConnectionInitialState{};
        return DeviceConnectionLoadedState{.connection = connection};
    }
    [[nodiscard]] DeviceHealthStatus healthStatus() const override { return health; }
    [[nodiscard]] VolumeKeysPlayerView player() const override { return playerView; }
    QMetaObject::Connection subscribeConnection(
        QObject *context, std::function<void()> onChange) override
    {
        return connectionChanges.subscribe(context, std::move(onChange));
    }
    QMetaObject::Connection subscribeHealth(
        QObject *context, std::function<void()> onChange) override
    {
        return healthChanges.subscribe(context, std::move(onChange));
    }
    QMetaObject::Connection subscribePlayer(
        QObject *context, std::function<void()> onChange) override
    {
        return playerChanges.subscribe(context, std::move(onChange));
    }

    QCoro::Task<std::optional<PlayerVolumeMeta>> fetchVolumeMeta() override
    {
        ++metaReads;
        co_return meta;
    }
    QCoro::Task<std::optional<bool>> fetchPreoutBlocked() override { co_return preout; }
    void sendPlayerVolume(int value, std::optional<int> step) override
    {
        playerOrders.append({value, step});
    }
    void showExternalVolume(int value) override { shownVolumes.append(value); }

    bool loaded = true;
    DeviceConnection connection;
    DeviceHealthStatus health = DeviceHealthStatus::Online;
    VolumeKeysPlayerView playerView;
    // None: the read failed.
    std::optional<PlayerVolumeMeta> meta;
    std::optional<bool> preout;
    ChangeSource connectionChanges;
    ChangeSource healthChanges;
    ChangeSource playerChanges;
    int metaReads = 0;
    QList<PlayerOrder> playerOrders;
    QList<int> shownVolumes;
};

// The amplifier as a test sets it (`view`); records its volumes, steps and link reads. The
// host check completes at once.
class FakeVolumeKeysAmp final : public VolumeKeysAmp
{
public:
    [[nodiscard]] VolumeKeysAmpView state() const override { return view; }
    QMetaObject::Connection subscribe(QObject *context, std::function<void()> onChange) override
    {
        return changes.subscribe(context, std::move(onChange));
    }
    void setVolume(int ui) override { volumes.append(ui); }
    void stepVolume(int direction) override { steps.append(direction); }
    QCoro::Task<> ensurePlaybackHost(bool) override { co_return; }
    void hostSync() override { ++hostSyncs; }

    VolumeKeysAmpView view;
    ChangeSource changes;
    QList<int> volumes;
    QList<int> steps;
    int hostSyncs = 0;
};

} // namespace orvia::test
