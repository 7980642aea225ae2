/*
 * Keeps the objects of the music home and the music and video branches alive, and leaves their
 * making to the wiring. The home has to be set up before the branches: without its view no branch
 * is made and the returned table of pages is empty.
 */
#include "orvia_one/app/music_branch.h"

#include "orvia_one/app/home_feed_support_wiring.h"
#include "orvia_one/app/music_tabs_support_wiring.h"
#include "orvia_one/features/music/bloc/music_home_bloc.h"
#include "orvia_one/features/music/bloc/music_home_orvia_section.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/features/video/bloc/video_tabs_screen.h"
#include "ui_kit/grid_columns.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The event bus and grid columns are copied out before `inputs` is moved into the wiring; the
// members' declaration order in the class guarantees this.
MusicBranch::MusicBranch(MusicBranchWiring::Inputs inputs)
    : m_events(inputs.app.events)
    , m_gridColumns(inputs.app.gridColumns)
    , m_wiring(std::move(inputs))
{ }

MusicBranch::~MusicBranch() = default;

void MusicBranch::setUpHome()
{
    if (m_events)
        m_home = m_wiring.makeHome();
}

QHash<QString, UrlRouter::ScreenPage> MusicBranch::setUpBranches(
    MusicBranchWiring::OtherPages pages)
{
    QHash<QString, UrlRouter::ScreenPage> named;
    if (m_home.view) {
        // `pages` is this method's own copy, so the home made earlier is filled in here without
        // touching the caller's value.
        pages.home = m_home.view.get();
        MusicBranchWiring::Branch branch = m_wiring.makeBranch(pages);
        m_videoTabsSupport = std::move(branch.videoTabsSupport);
        m_videoTabs = std::move(branch.videoTabs);
        m_root = std::move(branch.root);
        m_tabsSupport = std::move(branch.tabsSupport);
        named.insert(u"MusicBranchRoot"_s, m_wiring.branchPage(*m_root));
    }
    // Set just above, so this holds when the home exists. The same tabs object also backs the
    // media hub's video page, which passes `inMediaHub` as true.
    if (m_videoTabs) {
        named.insert(u"VideoTabsScreen"_s,
            {QString::fromLatin1(VideoTabsScreens::PageFile),
                {{u"videoTabsScreens"_s, QVariant::fromValue<QObject *>(m_videoTabs.get())},
                    {u"inMediaHub"_s, false},
                    {u"gridColumns"_s, QVariant::fromValue<QObject *>(m_gridColumns)}}});
    }
    return named;
}

} // namespace orvia
