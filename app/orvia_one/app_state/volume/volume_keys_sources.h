#pragma once

// What the volume keys read and steer around them, one interface per concern: the streamer's
// states they follow, the streamer's volume they read and send, and the linked amplifier's
// side. The composition root implements the first two; the amplifier's state holder the third.

#include "core/device_connection.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/volume/volume_keys_host.h"
#include "usecases/player_use_cases.h"

#include <QCoroTask>
#include <QMetaObject>

#include <functional>
#include <optional>

class QObject;

namespace orvia {

// The streamer's connection, its health and the player's state, each with its changes. Each
// subscribe call calls `onChange` on every change of that state until the connection is cut;
// `context` ends it too. An empty connection: nothing to follow.
class VolumeKeysWatch
{
public:
    virtual ~VolumeKeysWatch() = default;

    [[nodiscard]] virtual DeviceConnectionState connectionState() const = 0;
    [[nodiscard]] virtual DeviceHealthStatus healthStatus() const = 0;
    [[nodiscard]] virtual VolumeKeysPlayerView player() const = 0;
    virtual QMetaObject::Connection subscribeConnection(
        QObject *context, std::function<void()> onChange)
        = 0;
    virtual QMetaObject::Connection subscribeHealth(
        QObject *context, std::function<void()> onChange)
        = 0;
    virtual QMetaObject::Connection subscribePlayer(
        QObject *context, std::function<void()> onChange)
        = 0;

protected:
    VolumeKeysWatch() = default;
};

// The streamer's volume as the volume keys read and steer it.
class VolumeKeysStreamer
{
public:
    virtual ~VolumeKeysStreamer() = default;

    // The streamer's volume information; none on a failure.
    virtual QCoro::Task<std::optional<PlayerVolumeMeta>> fetchVolumeMeta() = 0;
    // Whether the streamer's current output sits at a fixed pre-out level; none when it could
    // not be read.
    virtual QCoro::Task<std::optional<bool>> fetchPreoutBlocked() = 0;
    // A volume the user gave (0..99), shown at once and sent; with `step` (+1 or -1) the
    // streamer steps its own volume instead.
    virtual void sendPlayerVolume(int value, std::optional<int> step) = 0;
    // A volume the streamer reported, shown without sending.
    virtual void showExternalVolume(int value) = 0;

protected:
    VolumeKeysStreamer() = default;
};

// The linked amplifier as the volume keys read and steer it.
class VolumeKeysAmp
{
public:
    virtual ~VolumeKeysAmp() = default;

    [[nodiscard]] virtual VolumeKeysAmpView state() const = 0;
    // Calls `onChange` on every change of the amplifier's state (see VolumeKeysWatch).
    virtual QMetaObject::Connection subscribe(QObject *context, std::function<void()> onChange) = 0;
    virtual void setVolume(int ui) = 0;
    // One step of the amplifier's own volume: +1 up, -1 down.
    virtual void stepVolume(int direction) = 0;
    // Makes sure the amplifier's volume-host selection is read; completes when done.
    virtual QCoro::Task<> ensurePlaybackHost(bool refreshSelect) = 0;
    // Reads the amplifier's link again.
    virtual void hostSync() = 0;

protected:
    VolumeKeysAmp() = default;
};

} // namespace orvia
