#include "orvia_one/app/streaming_content_wiring.h"

#include "core/clock.h"
#include "models/list_view_store.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/features/remote/bloc/amp_setting_bloc.h"
#include "services/dio_services.h"
#include "sources/apple_music/apple_music_login.h"
#include "sources/apple_music/apple_music_source.h"
#include "sources/bugs/bugs_login.h"
#include "sources/bugs/bugs_source.h"
#include "sources/cloud/cloud_source_reads.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/cloud/orvia_share.h"
#include "sources/kugou/kugou_login.h"
#include "sources/kugou/kugou_source.h"
#include "sources/qobuz/qobuz_login.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_login.h"
#include "sources/tidal/tidal_source.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A page of a playlist the cloud keeps, as the Tidal and Qobuz sources ask for it (the
// cloud-copy flag off), read with the member's cloud token.
template<typename PageRequest>
std::function<QCoro::Task<ContentPage>(PageRequest)> cloudPlaylistTracksPage(
    const AppDependencies::Parts &p)
{
    return [playlists = &p.services->orviaPlaylist, token = memberTokenGetter(p),
               detail = p.playlistDetail.get()](PageRequest request) {
        return cloud_source_reads::playlistTracksPage(playlists,
            {.playlist = std::move(request.playlist),
                .limit = request.limit,
                .offset = request.offset,
                .mediaTypes = std::move(request.mediaTypes),
                .source = std::move(request.source),
                .sortType = std::move(request.sortType),
                .token = token(),
                .detail = detail});
    };
}

// A page of a playlist the cloud keeps, as the Bugs source asks for it: with the member token
// it hands in, else the signed-in member's.
std::function<QCoro::Task<ContentPage>(BugsSource::CloudPlaylists::PageRequest)>
bugsCloudPlaylistTracksPage(const AppDependencies::Parts &p)
{
    return [playlists = &p.services->orviaPlaylist, token = memberTokenGetter(p),
               detail = p.playlistDetail.get()](BugsSource::CloudPlaylists::PageRequest request) {
        std::optional<QString> member = request.memberToken ? request.memberToken : token();
        return cloud_source_reads::playlistTracksPage(playlists,
            {.playlist = std::move(request.playlist),
                .limit = request.limit,
                .offset = request.offset,
                .mediaTypes = std::move(request.mediaType),
                .source = std::move(request.source),
                .token = std::move(member),
                .detail = detail});
    };
}

// The cloud's share reads a streaming source hands its items to: the cloud playlist a shared
// link of `source` names (looked up with the signed-in member's token), and a share link.
template<typename CloudPlaylists>
void wireCloudShares(CloudPlaylists &cloud, const AppDependencies::Parts &p, QString source)
{
    orvia_share::SourceShareHooks hooks = orvia_share::sourceShareHooks(&p.services->orviaPlaylist,
        &p.services->orviaShare, memberTokenGetter(p), std::move(source));
    cloud.sharedPlaylist = std::move(hooks.sharedPlaylist);
    cloud.shareLink = std::move(hooks.shareLink);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The tracks of a cloud feed entry of type "TRACK", read with the member's cloud token.
std::function<QCoro::Task<ContentPage>(ContentItem)> cloudFeedTracks(
    const AppDependencies::Parts &p)
{
    return
        [playlists = &p.services->orviaPlaylist, token = memberTokenGetter(p)](ContentItem entry) {
            return cloud_source_reads::feedEntryTracks(playlists, std::move(entry), token());
        };
}

void buildKugouContent(
    AppDependencies::Parts &p, Clock &clock, const std::function<DeviceConnection()> &connection)
{
    KugouLogin *kugou = p.kugouLogin.get();
    DioServices &services = *p.services;
    p.kugouContent = std::make_unique<KugouSource>(KugouSource::Inputs{.session = *kugou,
        .busy = *p.busyController,
        .clock = clock,
        .device = connection,
        .sessionCheck
        = [kugou](QString base) { return kugou->ensureDeviceSession(std::move(base)); },
        .currentUser = [kugou] { return kugou->currentUser(); },
        .services = {.content = services.kugouContent,
            .play = services.kugouPlay,
            .newpipe = services.newpipe},
        .feedTracks = cloudFeedTracks(p)});
}

// Apple Music as a content source, over the login read from the streamer.
void buildAppleMusicContent(
    AppDependencies::Parts &p, Clock &clock, const std::function<DeviceConnection()> &connection)
{
    DioServices &services = *p.services;
    AppleMusicLogin *apple = p.appleMusicLogin.get();
    p.appleMusicContent = std::make_unique<AppleMusicSource>(AppleMusicSource::Inputs{
        .busy = *p.busyController,
        .hooks = {.currentUser = [apple] { return apple->currentUser(); },
            .device = connection,
            .ensureShazamToken = [apple] { return apple->ensureShazamToken(); },
            .shazamDevToken = [apple] { return apple->shazamDevToken(); },
            .ensureDeviceSession
            = [apple](QString base) { return apple->ensureDeviceSessionIfNeeded(std::move(base)); },
            .memberToken = memberTokenGetter(p)},
        .services = {.content = services.appleMusicContent,
            .auth = services.appleMusicAuth,
            .play = services.appleMusicPlay,
            .playlist = services.orviaPlaylist},
        .feedTracks =
            [playlists = &services.orviaPlaylist](ContentItem entry, QString token) {
                return cloud_source_reads::feedEntryTracks(
                    playlists, std::move(entry), std::move(token));
            },
        .sections = AppleMusicSource::SectionServices{.recent = services.orviaRecent,
            .member = services.orviaMember,
            .classic = services.orviaClassic,
            .music = *p.musicRepository},
        .clock = clock,
        .newpipe = &services.newpipe,
        .share = &services.orviaShare});
}

// Tidal as a content source, over the login kept on the streamer. Playlists the maker's cloud
// keeps and its feed entries read their tracks from the cloud; a playlist named by a share link
// is not looked up in the cloud yet.
void buildTidalContent(
    AppDependencies::Parts &p, Clock &clock, const std::function<DeviceConnection()> &connection)
{
    DioServices &services = *p.services;
    p.tidalContent = std::make_unique<TidalSource>(TidalSource::Inputs{.busy = *p.busyController,
        .device = connection,
        .login = *p.tidalLogin,
        .memberToken = memberTokenGetter(p),
        .services = {.content = services.tidalContent,
            .play = services.tidalPlay,
            .share = services.orviaShare,
            .ziruzIruzPlay = services.ziruzIruzPlay},
        .sections = {.recent = services.orviaRecent,
            .playlist = services.orviaPlaylist,
            .member = services.orviaMember,
            .classic = services.orviaClassic,
            .music = *p.musicRepository,
            .clock = clock},
        .cloud
        = {.tracksPage = cloudPlaylistTracksPage<TidalSource::CloudPlaylists::PageRequest>(p),
            .feedTracks = cloudFeedTracks(p)},
        .newpipe = &services.newpipe,
        .collectionFilter = [preferences = p.preferences](TidalMyCollectionSortSlot slot) {
            return ListViewStore(*preferences).tidalMyCollectionFilter(slot);
        }});
}

// Bugs as a content source, over the login kept on the streamer. The playlists the maker's
// cloud keeps read their tracks from the cloud, with the member token the source hands in;
// a shared playlist Bugs does not know is the cloud's, and share links come from the cloud.
void buildBugsContent(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    BugsLogin *bugs = p.bugsLogin.get();
    DioServices &services = *p.services;
    BugsSource::CloudPlaylists bugsCloud{.tracksPage = bugsCloudPlaylistTracksPage(p),
        .memberTrack = [playlist = &services.orviaPlaylist](QString id, QString member) {
            return playlist->memberTrack(std::move(id), std::move(member));
        }};
    wireCloudShares(bugsCloud, p, u"BUGS"_s);
    p.bugsContent = std::make_unique<BugsSource>(BugsSource::Inputs{
        .currentUser = [bugs] { return bugs->currentUser(); },
        .busy = *p.busyController,
        .device = connection,
        .sessionCheck = [bugs](QString base) { return bugs->ensureDeviceSession(std::move(base)); },
        .localEngine = *p.localPlaybackEngine,
        .playbackTarget = [bloc = p.connectionBloc] { return bloc->playbackTarget(); },
        .memberToken = memberTokenGetter(p),
        .localDeviceId
        = [preferences
              = &in.preferences] { return preferences->getOrCreateLocalPlaybackDeviceId(); },
        .services = {.content = services.bugsContent,
            .play = services.bugsPlay,
            .newpipe = &services.newpipe},
        .cloud = bugsCloud,
        .linked = OrviaLinkedSections::Services{.recent = services.orviaRecent,
            .playlist = services.orviaPlaylist,
            .member = services.orviaMember,
            .music = *p.musicRepository,
            .clock = in.clock}});
}

// Qobuz as a content source, over the login kept on the streamer. Playlists, albums and feed
// entries the maker's cloud keeps read their tracks from the cloud, its "orvia|" view-all lists
// come from the cloud's rows for Qobuz, a shared playlist Qobuz does not know is the cloud's,
// share links come from the cloud, and the featured lists follow the saved genre filter.
void buildQobuzContent(
    AppDependencies::Parts &p, Clock &clock, const std::function<DeviceConnection()> &connection)
{
    QobuzLogin *qobuz = p.qobuzLogin.get();
    DioServices &services = *p.services;
    QobuzSource::CloudPlaylists qobuzCloud{
        .tracksPage = cloudPlaylistTracksPage<QobuzSource::CloudPlaylists::PageRequest>(p),
        .feedTracks = cloudFeedTracks(p),
        .albumTracks =
            [playlists = &services.orviaPlaylist, token = memberTokenGetter(p)](
                ContentItem album, int pageSize) {
                return cloud_source_reads::memberAlbumTracksPage(
                    playlists, std::move(album), pageSize, token(), u"QOBUZ"_s);
            },
        .linkedViewAll =
            [content = &p.qobuzContent](ContentViewAll link, int limit, int offset) {
                return (*content)->linkedSections()->viewAllPageWithTotal(
                    std::move(link), limit, offset);
            }};
    wireCloudShares(qobuzCloud, p, u"QOBUZ"_s);
    p.qobuzContent = std::make_unique<QobuzSource>(QobuzSource::Inputs{.busy = *p.busyController,
        .device = connection,
        .sessionCheck
        = [qobuz](QString base) { return qobuz->ensureDeviceSession(std::move(base)); },
        .currentUser = [qobuz] { return qobuz->currentUser(); },
        .memberToken = memberTokenGetter(p),
        .services = {.content = services.qobuzContent,
            .play = services.qobuzPlay,
            .ziruzIruzPlay = services.ziruzIruzPlay,
            .device = services.qobuzDevice,
            .newpipe = services.newpipe},
        .cloud = qobuzCloud,
        .genreIds =
            [preferences = p.preferences] {
                return ListViewStore(*preferences)
                    .genreFilterSelection(u"qobuz"_s)
                    .value_or(QString());
            },
        .sections = QobuzSource::SectionServices{.recent = services.orviaRecent,
            .playlist = services.orviaPlaylist,
            .member = services.orviaMember,
            .classic = services.orviaClassic,
            .music = *p.musicRepository,
            .clock = clock}});
}

} // namespace orvia
