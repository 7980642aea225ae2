#include "orvia_one/app/app_dependencies.h"

#include "core/artist_image_override_store.h"
#include "core/device_location_history_store.h"
#include "core/orvia_preferences.h"
#include "data/dtos/mock_music_data_source.h"
#include "data/stores/home_feed_cache_store.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/orvia_tube_wiring.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_prefetchers.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_page_fetcher.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "repositories/friend_repository.h"
#include "repositories/music_repository.h"
#include "repositories/service_auth_repositories.h"
#include "repositories/social_feed_repository.h"
#include "sources/apple_music/apple_music_source.h"
#include "sources/bugs/bugs_login.h"
#include "sources/bugs/bugs_source.h"
#include "sources/cloud/orvia_home_source.h"
#include "sources/cloud/orvia_radio_source.h"
#include "sources/content_artist_image_fill.h"
#include "sources/folder/dlna_servers.h"
#include "sources/folder/smb_shares.h"
#include "sources/folder/streamer_storage.h"
#include "sources/kugou/kugou_login.h"
#include "sources/kugou/kugou_source.h"
#include "sources/library_folder/library_folders.h"
#include "sources/media_library/media_library_folders.h"
#include "sources/music/music_library.h"
#include "sources/music/music_my_rows.h"
#include "sources/music/music_source.h"
#include "sources/music/usb_mount_roots.h"
#include "sources/qobuz/qobuz_login.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_login.h"
#include "sources/tidal/tidal_source.h"
#include "sources/tube/tube_source.h"
#include "sources/video/video_source.h"
#include "usecases/orvia_rating_use_cases.h"
#include "usecases/orvia_sync_use_cases.h"
#include "usecases/playlist/playlist_add_use_cases.h"
#include "usecases/service_session_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

MusicPlayTypeUseCases &AppDependencies::musicPlayTypeUseCases() const
{
    return *d->musicPlayType;
}

OrviaRatingUseCases &AppDependencies::ratingUseCases() const
{
    return *d->ratingUseCases;
}

PlaylistAddUseCases &AppDependencies::playlistAddUseCases() const
{
    return *d->playlistAdd;
}

LibraryFolders &AppDependencies::libraryFolders() const
{
    return *d->libraryFolders;
}

const IntroStore &AppDependencies::introStore() const
{
    return *d->introStore;
}

const MockMusicDataSource &AppDependencies::mockMusicDataSource() const
{
    return *d->mockMusicData;
}

MusicLibrary &AppDependencies::musicLibrary() const
{
    return *d->musicLibrary;
}

MusicSource &AppDependencies::musicSource() const
{
    return *d->musicContent;
}

UsbMountRoots &AppDependencies::usbMountRoots() const
{
    return *d->usbMountRoots;
}

const ContentArtistImageFill &AppDependencies::artistImageFill() const
{
    return d->artistImageFill;
}

ArtistImageOverrideStore &AppDependencies::artistImageOverrides() const
{
    return d->artistImageOverrides;
}

HomeFeedCacheStore &AppDependencies::homeFeedCacheStore() const
{
    return *d->feedCache;
}

MediaLibraryFolders &AppDependencies::mediaLibraryFolders() const
{
    return *d->mediaLibrary;
}

StreamerStorage &AppDependencies::streamerStorage() const
{
    return *d->folders;
}

SmbShares &AppDependencies::smbShares() const
{
    return *d->smb;
}

DlnaServers &AppDependencies::dlnaServers() const
{
    return *d->dlna;
}

VideoSource &AppDependencies::videoSource() const
{
    return *d->videoContent;
}

ContentRepository *AppDependencies::contentRepositoryFor(const QString &sourceTag) const
{
    const QString tag = sourceTag.trimmed().toUpper();
    if (tag == u"MUSIC"_s)
        return d->musicContent.get();
    if (tag == u"TIDAL"_s || tag == u"TIDAL_VIDEO"_s)
        return d->tidalContent.get();
    if (tag == u"QOBUZ"_s)
        return d->qobuzContent.get();
    if (tag == u"VIDEO"_s)
        return d->videoContent.get();
    if (tag == u"ZIRUZIRUZ"_s || tag == u"YOUTUBE"_s)
        return d->tube.get();
    if (tag == u"BUGS"_s || tag == u"BUGS_VIDEO"_s || tag == u"BUGS_MV"_s)
        return d->bugsContent.get();
    if (tag == u"KUGOU"_s)
        return d->kugouContent.get();
    if (tag == u"ORVIA"_s || tag == u"ORVIA_HOME"_s)
        return d->orviaHome.get();
    if (tag == u"ORVIA_RADIO"_s)
        return d->radioContent.get();
    if (tag == u"APPLE_MUSIC"_s)
        return d->appleMusicContent.get();
    return nullptr;
}

const ContentSources &AppDependencies::contentSources() const
{
    return d->contentSources;
}

QobuzSource &AppDependencies::qobuzSource() const
{
    return *d->qobuzContent;
}

AppleMusicSource &AppDependencies::appleMusicSource() const
{
    return *d->appleMusicContent;
}

OrviaHomeSource &AppDependencies::orviaHomeSource() const
{
    return *d->orviaHome;
}

MediaPlayabilityCache &AppDependencies::mediaPlayabilityCache() const
{
    return *d->playabilityCache;
}

const PlayCommands &AppDependencies::contentActionsServices() const
{
    return d->contentActions;
}

const ContentNavigator &AppDependencies::contentNavigator() const
{
    return *d->contentNavigator;
}

void AppDependencies::setPlayRefusalToasts(ToastBloc *toasts)
{
    d->contentActions.setToasts(toasts);
}

void AppDependencies::setContentSignInGuard(ContentSignInGuard guard)
{
    d->contentSignInGuard = std::move(guard);
}

ViewModeBloc &AppDependencies::viewModeBloc() const
{
    return *d->viewMode;
}

std::shared_ptr<ContentFirstPages> AppDependencies::contentFirstPages() const
{
    return d->contentFirstPages;
}

OrviaRadioSource &AppDependencies::orviaRadioSource() const
{
    return *d->radioContent;
}

MusicMyRows &AppDependencies::musicMyRows() const
{
    return *d->musicMy;
}

TidalLogin &AppDependencies::tidalLogin() const
{
    return *d->tidalLogin;
}

TidalAuthBloc &AppDependencies::tidalAuthBloc() const
{
    return *d->tidalAuthBloc;
}

QobuzAuthBloc &AppDependencies::qobuzAuthBloc() const
{
    return *d->qobuzAuthBloc;
}

BugsAuthBloc &AppDependencies::bugsAuthBloc() const
{
    return *d->bugsAuthBloc;
}

KugouAuthBloc &AppDependencies::kugouAuthBloc() const
{
    return *d->kugouAuthBloc;
}

AppleMusicAuthBloc &AppDependencies::appleMusicAuthBloc() const
{
    return *d->appleMusicAuthBloc;
}

TidalSource &AppDependencies::tidalSource() const
{
    return *d->tidalContent;
}

const TidalAuthRepository &AppDependencies::tidalAuthRepository() const
{
    return *d->tidalAuthRepository;
}

const QobuzAuthRepository &AppDependencies::qobuzAuthRepository() const
{
    return *d->qobuzAuthRepository;
}

QobuzLogin &AppDependencies::qobuzLogin() const
{
    return *d->qobuzLogin;
}

KugouLogin &AppDependencies::kugouLogin() const
{
    return *d->kugouLogin;
}

KugouSource &AppDependencies::kugouSource() const
{
    return *d->kugouContent;
}

const BugsAuthRepository &AppDependencies::bugsAuthRepository() const
{
    return *d->bugsAuthRepository;
}

BugsLogin &AppDependencies::bugsLogin() const
{
    return *d->bugsLogin;
}

BugsSource &AppDependencies::bugsSource() const
{
    return *d->bugsContent;
}

const ZiruzIruzPrefetchers &AppDependencies::ziruzIruzPrefetchers() const
{
    return d->tubePrefetchers;
}

std::function<QString()> AppDependencies::ziruzIruzMemberKey() const
{
    return tubeMemberKey(*d);
}

TubeSource &AppDependencies::tubeSource() const
{
    return *d->tube;
}

MusicRepository &AppDependencies::musicRepository() const
{
    return *d->musicRepository;
}

FriendRepository &AppDependencies::friendRepository() const
{
    return *d->friendRepository;
}

SocialFeedRepository &AppDependencies::socialFeedRepository() const
{
    return *d->socialFeedRepository;
}

OrviaPreferences &AppDependencies::preferences() const
{
    return *d->preferences;
}

const DeviceLocationHistoryStore &AppDependencies::locationHistory() const
{
    return *d->locationHistory;
}

const QString &AppDependencies::initialLocation() const
{
    return d->initialLocation;
}

ServiceSessionUseCases &AppDependencies::serviceSessionUseCases() const
{
    return *d->serviceSessions;
}

OrviaSyncUseCases &AppDependencies::orviaSyncUseCases() const
{
    return *d->orviaSync;
}

PlaylistServiceSync &AppDependencies::playlistServiceSync() const
{
    return *d->playlistMirror;
}

ServiceSessions &AppDependencies::serviceLoginSessions() const
{
    return *d->serviceLoginSessions;
}

const QStringList &AppDependencies::registrations() const
{
    return d->registrations.names();
}

StartUpNotices AppDependencies::startUpNotices() const
{
    return d->startUpNotices;
}

} // namespace orvia
