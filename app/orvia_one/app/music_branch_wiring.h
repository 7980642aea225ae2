#pragma once

#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/features/video/bloc/video_tabs_support.h"
#include "orvia_one/router/url_router.h"

#include <QPointer>

#include <memory>

namespace orvia {

class AppMusicHomeCloudFeed;
class AppMusicTabsSupport;
class AuthBloc;
class BusyController;
class CdScreens;
class ContentSectionServices;
class FolderScreens;
class ListViewStore;
class MediaLibraryScreens;
class MusicBranchRoot;
class MusicHomeBloc;
class MusicHomeOrviaSection;
class MusicHomeView;
class MusicTabsSupport;
class PlayCommands;
class PlayerAwareGoRouter;
class ServiceLoginGuard;
class VideoTabsScreens;
struct MusicTabsInputs;
struct VideoTabsInputs;
class VideoSource;

// Answers the video tabs from the root's objects: the member from the account state holder,
// the lists over the streamer's video library with the branch's list view, the shown branch
// from the router (while it lives), and the tap's mode from the play commands. Made with the
// branch's video tabs, and kept until after them.
class AppVideoTabsSupport final : public VideoTabsAccount, public VideoTabsSupport
{
public:
    struct Inputs
    {
        AppDependencies &root;
        EventController *events = nullptr;
        PlayerAwareGoRouter *router = nullptr;
        std::shared_ptr<ListViewStore> listView;
    };

    explicit AppVideoTabsSupport(Inputs inputs);
    ~AppVideoTabsSupport() override;
    AppVideoTabsSupport(const AppVideoTabsSupport &) = delete;
    AppVideoTabsSupport &operator=(const AppVideoTabsSupport &) = delete;

    [[nodiscard]] bool isSignedIn() const override;
    [[nodiscard]] QString memberId() const override;

    [[nodiscard]] std::unique_ptr<ContentAllBloc> makeList(ContentAllSource source) override;
    [[nodiscard]] int currentBranch() const override;
    [[nodiscard]] QueuePlayMode tapMode() const override;

private:
    AuthBloc *m_auth;
    VideoSource &m_videos;
    EventController *m_events;
    std::shared_ptr<ListViewStore> m_listView;
    BusyController *m_busy;
    QPointer<PlayerAwareGoRouter> m_router;
    const PlayCommands *m_actions;
};

// The music branch's set-up: the music home page, the video tabs its media hub shows, and the
// branch's root with its tabs over the streamer's library. The app object makes one, once the
// sign-in guard and the module sections exist, and keeps what it makes.
class MusicBranchWiring
{
public:
    struct Inputs
    {
        AppScope app;
        ServiceLoginGuard *guard = nullptr;
        ContentSectionServices *sections = nullptr;
    };

    // The music home page: its state holder, the root's side of its cloud rows, the rows and
    // its view, which reads both (destroyed in reverse order).
    struct Home
    {
        std::unique_ptr<MusicHomeBloc> bloc;
        std::unique_ptr<AppMusicHomeCloudFeed> cloudFeed;
        std::unique_ptr<MusicHomeOrviaSection> cloud;
        std::unique_ptr<MusicHomeView> view;
    };

    // The other features' pages the branch shows; null: that tab's empty state.
    struct OtherPages
    {
        MusicHomeView *home = nullptr;
        MediaLibraryScreens *mediaLibrary = nullptr;
        FolderScreens *folders = nullptr;
        CdScreens *cd = nullptr;
    };

    // The root's side of the tabs outlives the tabs.
    struct Branch
    {
        // What the video tabs ask of the app; they go first.
        std::unique_ptr<AppVideoTabsSupport> videoTabsSupport;
        std::unique_ptr<VideoTabsScreens> videoTabs;
        std::unique_ptr<AppMusicTabsSupport> tabsSupport;
        std::unique_ptr<MusicBranchRoot> root;
    };

    explicit MusicBranchWiring(Inputs inputs);

    // Lives as long as the app (its tab stays alive while hidden). Needs the event bus.
    [[nodiscard]] Home makeHome() const;
    [[nodiscard]] Branch makeBranch(const OtherPages &pages) const;
    // The branch's page over the root `makeBranch` made.
    [[nodiscard]] UrlRouter::ScreenPage branchPage(MusicBranchRoot &branch) const;

private:
    [[nodiscard]] VideoTabsInputs videoTabsInputs(
        AppVideoTabsSupport *support, const OtherPages &pages) const;
    [[nodiscard]] MusicTabsInputs musicTabsInputs(const std::shared_ptr<ListViewStore> &listView,
        const OtherPages &pages, VideoTabsScreens *videoTabs, MusicTabsSupport *support) const;
    [[nodiscard]] std::unique_ptr<MusicBranchRoot> makeBranchRoot(MusicTabsInputs tabs) const;

    Inputs m_inputs;
};

} // namespace orvia
