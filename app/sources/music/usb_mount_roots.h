#pragma once

#include "core/device_connection.h"
#include "models/content_item.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia {

class Clock;
class OrviaMusicDioService;

// The streamer's storage mount roots ("/storage/usb1" …), which decide which library paths it
// can play. One cache for the whole program, shared by the music and the video library: the
// composition root makes one and hands it to both.
//
// roots() answers the cached list while it is younger than 30 seconds, whatever base and media
// type it was fetched for; otherwise callers arriving together share one request. A failed
// request answers the last list (else none) and leaves the cache as it was; without a control
// base the answer is empty and nothing is cached. clear() forgets the list, its time and the
// request in flight, whose answer is then not cached.
class UsbMountRoots
{
public:
    // `clock` and `service` must outlive this object.
    UsbMountRoots(Clock &clock, OrviaMusicDioService &service);
    ~UsbMountRoots();
    UsbMountRoots(const UsbMountRoots &) = delete;
    UsbMountRoots &operator=(const UsbMountRoots &) = delete;

    [[nodiscard]] QCoro::Task<QStringList> roots(
        std::optional<QString> controlBase, QString mediaType);
    void clear();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// Whether the streamer cannot play the file at `path`. Network shares
// ("/mnt/media_rw/cifs…") must hold the streamer's subnet (its IPv4 address without the last
// part); web and ftp addresses are playable; with mount roots a path must lie under one. With
// no roots known the path counts as playable and the streamer refuses what it cannot reach: a
// streamer path says nothing about this computer's files. An empty path fails.
[[nodiscard]] bool isFailFile(
    const QString &deviceAddress, const QStringList &roots, const QString &path);

// The file a library record names for playing: "#pat", else "path", else "playUrl"; empty
// when none.
[[nodiscard]] QString libraryFilePath(const Json &record);

// `items` with "_isPlayable" set in their records: whether the connected streamer can reach
// each one's file (isFailFile over the mount roots of `mediaType`). Unchanged when empty or
// without a control base.
[[nodiscard]] QCoro::Task<QList<ContentItem>> markPlayability(
    UsbMountRoots &roots, DeviceConnection connection, QString mediaType, QList<ContentItem> items);

} // namespace orvia
