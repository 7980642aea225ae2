#pragma once

#include "core/json.h"
#include "models/queue_item.h"

#include <QString>
#include <QStringList>

// The streamer's video queue: its entries as QueueItems, and whether an entry's file can still
// be reached. Video files live on the streamer's own storage, on USB drives or on network
// shares it mounted; an entry whose storage is gone cannot be played.
namespace orvia {

// One video-queue entry. `device` is the streamer's address; a relative thumbnail is served on
// its port 8080, and only thumbnails the streamer serves are kept.
[[nodiscard]] QueueItem videoQueueItem(const Json &entry, const QString &device);

// The file path of an entry, from its track record ("#pat", "path", "#path", "playUrl",
// "uiPath"), or the track text itself when it is not a JSON object; empty when none.
[[nodiscard]] QString videoQueueItemPath(const QueueItem &item);

// Whether an entry's file cannot be reached: a network-share path ("/mnt/media_rw/cifs…") that
// does not hold the streamer's /24 prefix, or a local path on no mounted drive. An empty path,
// a web address and any path while no drives are reported are reachable.
[[nodiscard]] bool isVideoQueueFileUnavailable(
    const QString &device, const QStringList &mounts, const QString &path);

} // namespace orvia
