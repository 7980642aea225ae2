#pragma once

// The app's side of the music tabs in the tests: the shell's branch and the my tab as the test
// sets them.

#include "orvia_one/features/music/bloc/music_my_tab.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"

#include <functional>
#include <memory>

namespace orvia::test {

// The shell shows `branch` (the music branch unless set), the my tab comes from `makeTab` (none
// when unset), and there is no folder page and no favourite bar.
class FakeMusicTabsSupport final : public MusicTabsSupport
{
public:
    [[nodiscard]] int currentBranch() const override { return branch; }
    [[nodiscard]] std::unique_ptr<MusicMyTab> makeMyTab() override
    {
        return makeTab ? makeTab() : nullptr;
    }
    [[nodiscard]] MusicPageSlot folderPage(FavoriteFolderPages *) override { return {}; }
    [[nodiscard]] std::unique_ptr<FavoriteFolderBar> makeFavoriteBar(std::function<bool()>) override
    {
        return nullptr;
    }

    int branch = ShellBranchIndex::Music;
    std::function<std::unique_ptr<MusicMyTab>()> makeTab;
};

} // namespace orvia::test
