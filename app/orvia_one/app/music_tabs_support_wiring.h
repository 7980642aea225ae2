#pragma once

// The app's side of the music tabs: the shell's branch, the my tab with its rows, the folder
// tab's page and the albums tab's favourite bar.

#include "orvia_one/app/home_feed_support_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace orvia {

class ContentSectionServices;
class FolderScreens;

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
