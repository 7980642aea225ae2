#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "data/discovery/dlna_browse_client.h"
#include "data/discovery/ssdp_dlna_discovery.h"
#include "models/dlna_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvia {

class StreamerStorage;
class NetworkInterfaceSource;

// The use case of the LAN's DLNA media servers: finds them, browses one container at a time
// (containers first, thumbnails and media URLs repaired), and plays their items through the
// network queue of the shared StreamerStorage. A server on this PC reports loopback URLs
// that the streamer cannot reach: they are sent with the PC's address nearest to the
// streamer (localIpv4Near over the root's interface source), looked up again on every play.
class DlnaServers
{
public:
    // All must outlive the interceptor.
    DlnaServers(StreamerStorage &folders, DlnaDiscovery &discovery, DlnaBrowseClient &browser,
        const NetworkInterfaceSource &network);
    Q_DISABLE_COPY_MOVE(DlnaServers)

    // A new search: the servers one by one while its window lasts.
    [[nodiscard]] std::shared_ptr<DlnaDeviceStream> discoverDevices() const;
    // The children of `objectId` from `start` on, repaired, containers before items (each in
    // the server's order), with the server's has-more flag. A failed browse passes on.
    [[nodiscard]] QCoro::Task<DlnaBrowseResult> browse(
        DlnaDevice server, QString objectId, int start);
    // The thumbnail normalised (else a MinimServer folder picture), an item's media URL
    // normalised.
    [[nodiscard]] static DlnaEntry normalizeEntry(const DlnaEntry &entry, const DlnaDevice &server);
    // The streamer's queue record of an item, loopback hosts replaced by `lanHost`; a video's
    // thumbnail only when it is an http(s) URL.
    [[nodiscard]] static Json toQueueTrack(
        const DlnaEntry &entry, bool isVideo, const std::optional<QString> &lanHost);
    // Not a container, with a resource URL.
    [[nodiscard]] static bool isPlayable(const DlnaEntry &entry);

    // Plays from a listing: the tapped item alone (single), the playable items from it (17 to
    // 19) or every playable item. Nothing for an index outside the list or an unplayable
    // tapped entry; "no_connected_device" without a streamer.
    QCoro::Task<> playFrom(
        QList<DlnaEntry> entries, int index, bool isVideo, int playType, bool single);
    QCoro::Task<> playAll(
        QList<DlnaEntry> entries, bool isVideo, bool shuffle, int musicPlayType = 15);
    // The PC's address nearest to the connected streamer (the best private one without a
    // streamer); none when there is none.
    [[nodiscard]] std::optional<QString> playbackLanHost() const;

private:
    QCoro::Task<> playTracks(QList<DlnaEntry> chosen, bool isVideo, int playType, int shuffle);

    StreamerStorage &m_folders;
    DlnaDiscovery &m_discovery;
    DlnaBrowseClient &m_browser;
    const NetworkInterfaceSource &m_network;
};

} // namespace orvia
