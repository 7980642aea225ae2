#include "sources/folder/dlna_servers.h"

#include "sources/folder/dlna_urls.h"
#include "sources/folder/streamer_storage.h"
#include "usecases/playable_queue_helpers.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DlnaServers::DlnaServers(StreamerStorage &folders, DlnaDiscovery &discovery,
    DlnaBrowseClient &browser, const NetworkInterfaceSource &network)
    : m_folders(folders), m_discovery(discovery), m_browser(browser), m_network(network)
{ }

std::shared_ptr<DlnaDeviceStream> DlnaServers::discoverDevices() const
{
    return m_discovery.discover();
}

QCoro::Task<DlnaBrowseResult> DlnaServers::browse(DlnaDevice server, QString objectId, int start)
{
    QCoro::Task<DlnaBrowseResult> browsing
        = m_browser.browse(server.controlUrl, objectId, server.serviceType, start);
    const DlnaBrowseResult answer = co_await std::move(browsing);
    DlnaBrowseResult result;
    result.hasMore = answer.hasMore;
    result.totalMatches = answer.totalMatches;
    for (const bool containers : {true, false}) {
        for (const DlnaEntry &entry : answer.entries) {
            if (entry.isContainer == containers)
                result.entries.append(normalizeEntry(entry, server));
        }
    }
    co_return result;
}

DlnaEntry DlnaServers::normalizeEntry(const DlnaEntry &entry, const DlnaDevice &server)
{
    QString thumb = normalizeDlnaThumbnailUrl(entry.thumbnailUrl);
    if (thumb.isEmpty()) {
        thumb = minimServerFolderArtUrl(
            dlnaHostFromDevice(server.controlUrl, server.location), entry.dlnaId)
                    .value_or(QString());
    }
    DlnaEntry::Patch patch;
    if (!thumb.isEmpty())
        patch.thumbnailUrl = thumb;
    if (!entry.isContainer) {
        const QString url = normalizeDlnaMediaUrl(entry.url);
        if (!url.isEmpty())
            patch.url = url;
    }
    return entry.copyWith(patch);
}

Json DlnaServers::toQueueTrack(
    const DlnaEntry &entry, bool isVideo, const std::optional<QString> &lanHost)
{
    const QString url = rewriteDlnaLoopbackUrl(normalizeDlnaMediaUrl(entry.url), lanHost);
    QString thumb = rewriteDlnaLoopbackUrl(normalizeDlnaThumbnailUrl(entry.thumbnailUrl), lanHost);
    if (isVideo)
        thumb = resolveDlnaVideoThumbnailUrl(thumb).value_or(QString());
    Json track = Json::object();
    track["name"] = entry.title;
    track["path"] = url;
    track["uiPath"] = url;
    track["title"] = entry.title;
    track["artist"] = entry.artist.value_or(QString());
    track["album"] = entry.album.value_or(QString());
    track["thumbnail"] = thumb;
    track["isDlna"] = true;
    return track;
}

bool DlnaServers::isPlayable(const DlnaEntry &entry)
{
    return !entry.isContainer && entry.url && !entry.url->isEmpty();
}

std::optional<QString> DlnaServers::playbackLanHost() const
{
    std::optional<QString> streamer;
    if (const std::optional<QString> base = m_folders.device().controlApiBase()) {
        const QUrl parsed(*base);
        if (parsed.isValid() && !parsed.host().isEmpty())
            streamer = parsed.host();
    }
    return localIpv4Near(m_network, streamer);
}

QCoro::Task<> DlnaServers::playFrom(
    QList<DlnaEntry> entries, int index, bool isVideo, int playType, bool single)
{
    if (index < 0 || index >= entries.size() || !isPlayable(entries.at(index)))
        co_return;
    QList<DlnaEntry> chosen;
    if (single) {
        chosen.append(entries.at(index));
    } else {
        const bool fromTapped = playType == 17 || playType == 18 || playType == 19;
        for (qsizetype i = fromTapped ? index : 0; i < entries.size(); ++i) {
            if (isPlayable(entries.at(i)))
                chosen.append(entries.at(i));
        }
    }
    QCoro::Task<> playing = playTracks(std::move(chosen), isVideo, playType, 0);
    co_await std::move(playing);
}

QCoro::Task<> DlnaServers::playAll(
    QList<DlnaEntry> entries, bool isVideo, bool shuffle, int musicPlayType)
{
    QList<DlnaEntry> chosen;
    for (const DlnaEntry &entry : std::as_const(entries)) {
        if (isPlayable(entry))
            chosen.append(entry);
    }
    QCoro::Task<> playing = playTracks(std::move(chosen), isVideo, musicPlayType, shuffle ? 1 : 0);
    co_await std::move(playing);
}

QCoro::Task<> DlnaServers::playTracks(
    QList<DlnaEntry> chosen, bool isVideo, int playType, int shuffle)
{
    if (chosen.isEmpty())
        co_return;
    const std::optional<QString> lanHost = playbackLanHost();
    QList<Json> tracks;
    tracks.reserve(chosen.size());
    for (const DlnaEntry &entry : std::as_const(chosen))
        tracks.append(toQueueTrack(entry, isVideo, lanHost));
    QCoro::Task<> sending
        = m_folders.playRawTracks(isVideo, playType, std::move(tracks), isVideo, shuffle);
    co_await std::move(sending);
}

} // namespace orvia
