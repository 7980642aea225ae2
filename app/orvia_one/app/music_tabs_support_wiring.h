#pragma once

// The app's side of the music tabs: the shell's branch, the my tab with its rows, the folder
// tab's page and the albums tab's favourite bar.

#include "core/device_connection.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/shared/feed/orvia_home_feed_support.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace orvia {

class AuthBloc;
class ContentSectionServices;
class FolderScreens;
class MusicMyInterceptor;

// Answers the my tab's rows' holder from the root's objects: the streamer library's own rows
// (whatever media types it is asked for) and the same rows after a collection change, the
// account as the app holds it, the connected streamer, the sign-in guard and the router.
class AppMusicMyTabFeed final : public OrviaHomeSectionLoads,
                                public OrviaHomeFeedAccount,
                                public OrviaHomeFeedStreamer,
                                public OrviaHomeFeedNavigation
{
public:
    // The source and the account must outlive this object.
    struct Inputs
    {
        MusicMyInterceptor *my = nullptr;
        AuthBloc *auth = nullptr;
        std::function<DeviceConnection()> connection;
        QPointer<PlayerAwareGoRouter> router;
        QPointer<ServiceLoginGuard> guard;
    };

    explicit AppMusicMyTabFeed(Inputs inputs);
    ~AppMusicMyTabFeed() override;
    AppMusicMyTabFeed(const AppMusicMyTabFeed &) = delete;
    AppMusicMyTabFeed &operator=(const AppMusicMyTabFeed &) = delete;

    QCoro::Task<QList<ContentModule>> primaryModules(
        QString mediaTypes, QString bannerResolution) override;
    [[nodiscard]] bool hasMyPlaylistModules() const override { return true; }
    QCoro::Task<QList<ContentModule>> myPlaylistModules(QString mediaTypes) override;

    [[nodiscard]] QString memberId() const override;
    [[nodiscard]] bool signedIn() const override;
    // The tab drops its rows' holder on a sign-out, so the holder's loads wait for nothing.
    QCoro::Task<bool> ensureSignedIn() override;

    [[nodiscard]] QString deviceId() const override;
    // Runs the load bare: the tab shows no busy indicator for it.
    QCoro::Task<> runDeviceRefresh(std::function<QCoro::Task<>()> load) override;

    [[nodiscard]] int currentBranch() const override;
    [[nodiscard]] NavigationContext context() const override;
    QCoro::Task<bool> allowItem(ContentItem item) override;

private:
    Inputs m_in;
};

// Answers the music tabs from the root's objects: the shell's branch by the router, a my tab
// over the root's account, library and content actions, the folder screens' tab page for
// "MUSIC" and the favourite bar over the root's folders. Made once with the music branch, which
// keeps it for as long as the branch's tabs.
class AppMusicTabsSupport final : public MusicTabsSupport
{
public:
    // The folder screens may be null (the folder tab is empty then).
    struct Inputs
    {
        AppScope app;
        ServiceLoginGuard *guard = nullptr;
        ContentSectionServices *sections = nullptr;
        QPointer<FolderScreens> folders;
    };

    explicit AppMusicTabsSupport(Inputs inputs);
    ~AppMusicTabsSupport() override;
    AppMusicTabsSupport(const AppMusicTabsSupport &) = delete;
    AppMusicTabsSupport &operator=(const AppMusicTabsSupport &) = delete;

    [[nodiscard]] int currentBranch() const override;
    [[nodiscard]] std::unique_ptr<MusicMyTab> makeMyTab() override;
    [[nodiscard]] MusicPageSlot folderPage(FavoriteFolderPages *favoritePages) override;
    [[nodiscard]] std::unique_ptr<FavoriteFolderBar> makeFavoriteBar(
        std::function<bool()> visible) override;

private:
    Inputs m_in;
    QPointer<PlayerAwareGoRouter> m_router;
    AppMusicMyTabFeed m_myFeed;
};

} // namespace orvia
