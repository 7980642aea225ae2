#include "orvia_one/app/library_wiring.h"

#include "core/legacy_feed_cache_store.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/smb_discovery.h"
#include "data/stores/home_feed_cache_store.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/streaming_content_wiring.h"
#include "orvia_one/app_state/events/app_events.h"
#include "repositories/player_repository.h"
#include "sources/cloud/cloud_source_reads.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/folder/dlna_servers.h"
#include "sources/folder/smb_credential_store.h"
#include "sources/folder/smb_shares.h"
#include "sources/folder/streamer_storage.h"
#include "sources/media_library/media_library_folders.h"
#include "sources/music/music_library.h"
#include "sources/music/music_source.h"
#include "sources/music/usb_mount_roots.h"
#include "sources/video/video_library.h"
#include "sources/video/video_source.h"

#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The feed cache files live in the app's data folder.
void buildFeedCache(AppDependencies::Parts &p, const RootSources &in)
{
    p.legacyFeedCache = std::make_unique<LegacyFeedCacheStore>(in.preferences);
    p.feedCache = std::make_unique<HomeFeedCacheStore>(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/feed_cache"_s,
        p.legacyFeedCache.get());
}

// The streamer's music library: its database reads and its content source. A switch to
// another streamer and a change of the library empty the album pages' tracks and the mount
// roots, which belong to the library they were read from.
void buildMusicLibrary(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.usbMountRoots = std::make_unique<UsbMountRoots>(in.clock, p.services->orviaMusic);
    p.musicLibrary
        = std::make_unique<MusicLibrary>(*p.musicRepository, *p.mockMusicData, connection);
    const std::function<std::optional<QString>()> memberToken = memberTokenGetter(p);
    // The cloud's albums, playlists and feed posts that the library lists show (the cloud home
    // hands them over whole) read their tracks from the cloud.
    OrviaPlaylistDioService *playlists = &p.services->orviaPlaylist;
    MusicSource::CloudReads cloud{.albumTracks
        =
            [playlists, memberToken](ContentItem album, int pageSize, int offset) {
                return cloud_source_reads::memberAlbumTracksPage(
                    playlists, std::move(album), pageSize, memberToken(), u"MUSIC"_s, offset);
            },
        .playlistTracks =
            [playlists, memberToken, detail = p.playlistDetail.get()](
                ContentItem playlist, int limit, int offset, QString sortType) {
                return cloud_source_reads::playlistTracksPage(playlists,
                    {.playlist = std::move(playlist),
                        .limit = limit,
                        .offset = offset,
                        .source = u"MUSIC"_s,
                        .sortType = std::move(sortType),
                        .token = memberToken(),
                        .detail = detail});
            },
        .feedTracks = cloudFeedTracks(p)};
    p.musicContent
        = std::make_unique<MusicSource>(*p.busyController, connection, *p.musicLibrary, memberToken,
            MusicSource::Services{.music = p.services->orviaMusic,
                .queue = p.services->orviaQueue,
                .mountRoots = *p.usbMountRoots,
                .newpipe = p.services->newpipe,
                .artistImages = p.artistImageFill,
                .cloud = std::move(cloud)});
    MusicSource *music = p.musicContent.get();
    p.musicCacheOnDeviceChange
        = in.events.subscribe<DeviceChangedEvent>([music](const DeviceChangedEvent &event) {
              if (!event.sameDevice)
                  music->clearLocalAlbumTrackCache();
          });
    p.musicCacheOnLibraryChange = in.events.subscribe<MediaTabRefreshRequestedEvent>(
        [music](const MediaTabRefreshRequestedEvent &) { music->clearLocalAlbumTrackCache(); });
}

// The streamer's storage: its media library and the folder use case over both, made once
// before the video library, which asks it for folder covers.
void buildFolders(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.mediaLibrary = std::make_unique<MediaLibraryFolders>(
        connection, p.services->orviaMusic, *p.musicRepository);
    p.folderPlayerRepository = std::make_unique<PlayerRepository>(p.services->orviaPlayer);
    p.folders = std::make_unique<StreamerStorage>(*p.busyController, connection,
        StreamerStorage::Services{.music = p.services->orviaMusic,
            .mediaLibrary = *p.mediaLibrary,
            .thumbUdp = *p.thumbUdp,
            .player = *p.folderPlayerRepository,
            .demo = *p.mockMusicData,
            .clock = in.clock});
}

// The network's files beside the streamer's: SMB shares listed through the runner, one host
// search per call, and the DLNA servers over the discovery and browse client made before.
void buildNetworkFolders(AppDependencies::Parts &p, const RootSources &in,
    SmbNativeBrowser::Call smbListing, const NetworkInterfaceSource &lan)
{
    p.smb = std::make_unique<SmbShares>(*p.folders, SmbCredentialStore(in.preferences),
        SmbNativeBrowser(std::move(smbListing), in.clock),
        [environment = &p.smbDiscovery] { return orvia::createSmbDiscovery(*environment); });
    p.dlna = std::make_unique<DlnaServers>(*p.folders, *p.dlnaDiscovery, *p.dlnaBrowseClient, lan);
}

// The streamer's video library beside its music library, sharing its mount roots. A feed
// item's tracks wait for the cloud's feed reader: their pages answer empty meanwhile.
void buildVideoLibrary(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.videoPlayerRepository = std::make_unique<PlayerRepository>(p.services->orviaPlayer);
    p.videoLibrary = std::make_unique<VideoLibrary>(*p.musicRepository, connection);
    p.videoContent = std::make_unique<VideoSource>(*p.busyController, connection, *p.folders,
        *p.videoLibrary,
        VideoSource::Services{.music = p.services->orviaMusic,
            .newpipe = p.services->newpipe,
            .player = *p.videoPlayerRepository,
            .mountRoots = *p.usbMountRoots,
            .clock = in.clock},
        [playlists = &p.services->orviaPlaylist](ContentItem entry, std::optional<QString> token) {
            return cloud_source_reads::feedEntryTracks(
                playlists, std::move(entry), std::move(token));
        });
}

} // namespace orvia
