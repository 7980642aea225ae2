#pragma once

// What the streamer's notices reach in the app: the link the announcement goes over, the player
// and the output they update, the health monitor they inform, the reads they start again and
// the caches they clear. The composition root implements them.

#include "core/device_connection.h"
#include "core/json.h"
#include "services/records/device_menu_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

struct DeviceHealthState;
struct PlayerVolumeMeta;

// The connected streamer, and the requests that tell it about this PC.
class DeviceNotiLink
{
public:
    virtual ~DeviceNotiLink() = default;

    [[nodiscard]] virtual DeviceConnection connection() const = 0;
    // This PC's LAN address, or nothing.
    virtual QCoro::Task<std::optional<QString>> localAddress() = 0;
    // POST "/device_connected"; the reply body, or null.
    virtual QCoro::Task<Json> announce(QString base, QString address, int port) = 0;
    // POST "/device_update_check"; never fails.
    virtual QCoro::Task<> updateCheck(QString base) = 0;

protected:
    DeviceNotiLink() = default;
};

// The player the notices keep in step with the streamer.
class DeviceNotiPlayer
{
public:
    virtual ~DeviceNotiPlayer() = default;

    virtual void playerTick() = 0;
    virtual void externalVolume(int volume) = 0;
    // None: re-read the mute state from the streamer.
    virtual void externalMute(std::optional<bool> muted) = 0;
    virtual QCoro::Task<std::optional<PlayerVolumeMeta>> fetchVolumeMeta() = 0;
    // The streamer reports a recognised song.
    virtual void shazamResult() = 0;

protected:
    DeviceNotiPlayer() = default;
};

// The volume keys and the output stage: what the streamer's volume and output reports change.
class DeviceNotiOutput
{
public:
    virtual ~DeviceNotiOutput() = default;

    // True while the user holds a volume key: the streamer's volume reports would fight the
    // volume being set.
    [[nodiscard]] virtual bool volumeHoldInProgress() const = 0;
    // The streamer's volume capabilities (maximum, not-supported code, USB mode) as its volume
    // information reports them.
    virtual void applyVolumeSupport(const PlayerVolumeMeta &meta) = 0;
    // Re-reads whether the output now sits at a fixed pre-out level.
    virtual QCoro::Task<> refreshPreoutBlocked() = 0;
    // Reads the linked amplifier again (once the streamer's abnormal-state pop-up has closed).
    virtual void reloadAmp() = 0;

protected:
    DeviceNotiOutput() = default;
};

// The health monitor: what the notices ask of it and tell it.
class DeviceNotiHealth
{
public:
    virtual ~DeviceNotiHealth() = default;

    [[nodiscard]] virtual DeviceHealthState healthState() const = 0;
    // A fast health poll now.
    virtual void healthTick() = 0;
    // Another streamer answered from this address.
    virtual void lanNotiFrom(const QString &address) = 0;

protected:
    DeviceNotiHealth() = default;
};

// What the app reads from the streamer again when it reports a change.
class DeviceNotiResync
{
public:
    virtual ~DeviceNotiResync() = default;

    // Brings the side navigation and the services hub in step with the streamer's home menu:
    // `items` as the streamer sent them, or, when empty, the menu read anew (forced).
    virtual QCoro::Task<> syncDeviceMenu(QList<DeviceMenuItem> items) = 0;
    // Re-reads the logins the streamer at `base` holds after it reported a change for the
    // service `playerType` (upper-cased; empty when unnamed).
    virtual void syncAccounts(const QString &base, const QString &playerType) = 0;

protected:
    DeviceNotiResync() = default;
};

// The pictures the app keeps, which the streamer's library changes make stale.
class DeviceNotiCaches
{
public:
    virtual ~DeviceNotiCaches() = default;

    // The streamer replaced the album art at `url`: the cached copies go.
    virtual void evictAlbumArt(const QString &url) = 0;
    // Empties the decoded pictures, so those on screen load again.
    virtual void clearImageMemory() = 0;

protected:
    DeviceNotiCaches() = default;
};

} // namespace orvia
