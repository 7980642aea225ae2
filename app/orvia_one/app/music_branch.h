#pragma once

// The music branch's part of the app object: the music home page, the branch's root and the
// video tabs its media hub and the video branch show.

#include "orvia_one/app/music_branch_wiring.h"

#include <QHash>

#include <memory>

namespace orvia {

// Makes and keeps the music home page (its state holder, its cloud rows and its view) and the
// music branch's root over it, with the video tabs, and names the music and video branches'
// pages. The app object makes one once the sign-in guard and the module sections exist;
// everything it is handed (the library's and the CD's pages among them) outlives it.
class MusicBranch
{
public:
    explicit MusicBranch(MusicBranchWiring::Inputs inputs);
    ~MusicBranch();
    MusicBranch(const MusicBranch &) = delete;
    MusicBranch &operator=(const MusicBranch &) = delete;

    // The music home page lives as long as the app (its tab stays alive while hidden); none
    // without an event bus.
    void setUpHome();
    // The music branch's root over the home above (none without it), with the video tabs its
    // media hub shows; and the video branch's root: those tabs on a page of their own, whose
    // frame reloads the shown page when the branch is selected again.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpBranches(
        MusicBranchWiring::OtherPages pages);

    // Null without an event bus.
    [[nodiscard]] MusicHomeView *homeView() const { return m_home.view.get(); }
    [[nodiscard]] MusicBranchRoot *root() const { return m_root.get(); }

private:
    EventController *m_events = nullptr;
    GridColumns *m_gridColumns = nullptr;
    MusicBranchWiring m_wiring;
    // What the video tabs ask of the app; kept past the tabs.
    std::unique_ptr<AppVideoTabsSupport> m_videoTabsSupport;
    // Destroyed view first: it reads the state holder.
    MusicBranchWiring::Home m_home;
    // The video tabs over the pages above; the root below, whose media hub shows them, goes
    // first.
    std::unique_ptr<VideoTabsScreens> m_videoTabs;
    // The root's side of the tabs, and the branch's tabs (or media hub) over the home above;
    // destroyed before both.
    std::unique_ptr<AppMusicTabsSupport> m_tabsSupport;
    std::unique_ptr<MusicBranchRoot> m_root;
};

} // namespace orvia
