/*
 * Gives the music tabs what they need from the app's root: a call builds a new my tab or favourite
 * bar, or describes the folder page. Each my tab made here works over the one row feed this object
 * holds, so the object must outlive those tabs.
 */
#include "orvia_one/app/music_tabs_support_wiring.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/features/music/bloc/music_my_tab.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// `inputs` is moved into `m_in` first, so the router and the feed must be set from `m_in`; the
// feed also takes `m_router`, which therefore has to stay declared before it.
AppMusicTabsSupport::AppMusicTabsSupport(Inputs inputs)
    : m_in(std::move(inputs))
    , m_router(&m_in.app.router)
    , m_myFeed({.my = &m_in.app.root.musicMyRows(),
          .auth = &m_in.app.root.authBloc(),
          .connection = m_in.app.root.connectionGetter(),
          .router = m_router,
          .guard = m_in.guard})
{ }

AppMusicTabsSupport::~AppMusicTabsSupport() = default;

int AppMusicTabsSupport::currentBranch() const
{
    // The router is held weakly: once it is destroyed the answer is -1, not a read through a
    // dangling pointer.
    return m_router ? m_router->currentBranch() : -1;
}

std::unique_ptr<MusicMyTab> AppMusicTabsSupport::makeMyTab()
{
    AppDependencies &root = m_in.app.root;
    // The same feed fills four roles here: row loads, account, streamer and navigation.
    return std::make_unique<MusicMyTab>(MusicMyTab::Inputs{.loads = &m_myFeed,
        .account = &m_myFeed,
        .authChanges = &root.authBloc(),
        .streamer = &m_myFeed,
        .navigation = &m_myFeed,
        .events = m_in.app.events,
        .cacheStore = &root.homeFeedCacheStore(),
        .clock = m_in.app.clock,
        .router = &m_in.app.router,
        .navigator = &root.contentNavigator(),
        .sources = &root.contentSources(),
        .actions = &root.contentActionsServices(),
        .sections = m_in.sections});
}

MusicPageSlot AppMusicTabsSupport::folderPage(FavoriteFolderPages *favoritePages)
{
    // Null when no folder screens were given or they are already destroyed; the slot then carries
    // an empty URL and no properties.
    FolderScreens *screens = m_in.folders;
    return MusicPageSlot{
        .source = screens ? QUrl(QString::fromLatin1(FolderScreens::PageFile)) : QUrl(),
        .properties
        = screens ? screens->tabPageProperties(u"MUSIC"_s, favoritePages) : QVariantMap()};
}

std::unique_ptr<FavoriteFolderBar> AppMusicTabsSupport::makeFavoriteBar(
    std::function<bool()> visible)
{
    return std::make_unique<FavoriteFolderBar>(
        FavoriteFolderBar::Inputs{.folders = m_in.app.root.streamerStorage(),
            .events = m_in.app.events,
            .dialogs = m_in.app.dialogs,
            .toasts = m_in.app.toasts,
            .allLabelKey = u"ALL"_s,
            .visible = std::move(visible)});
}

} // namespace orvia
