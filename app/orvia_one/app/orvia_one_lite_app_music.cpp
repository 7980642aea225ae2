/*
 * Builds the music home and, over it, the root page of the music branch, and keeps both in the app
 * object. setUpMusicHome has to come first, since setUpMusicBranch hands on the home view it
 * stored as a plain pointer.
 */
#include "orvia_one/app/orvia_one_lite_app.h"

#include "orvia_one/app/music_branch_wiring.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/features/media_library/bloc/media_library_screens.h"
#include "orvia_one/features/music/bloc/music_home_bloc.h"
#include "orvia_one/features/music/bloc/music_home_orvia_section.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/features/video/bloc/video_tabs_screen.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content/service_login_guard.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

MusicBranchWiring OrviaOneLiteApp::musicBranchWiring() const
{
    return MusicBranchWiring(
        {.app = scope(), .guard = m_serviceLoginGuard.get(), .sections = m_contentSections.get()});
}

// The music home page lives as long as the app (its tab stays alive while hidden).
void OrviaOneLiteApp::setUpMusicHome()
{
    // Without an event controller no home is made and the three members stay as they were, so
    // setUpMusicBranch passes on a null home view if none was stored before.
    if (!m_inputs.events)
        return;
    MusicBranchWiring::Home home = musicBranchWiring().makeHome();
    m_musicHomeBloc = std::move(home.bloc);
    m_musicHomeOrvia = std::move(home.cloud);
    m_musicHomeView = std::move(home.view);
}

// The music branch's root over the music home, with the video tabs its media hub shows.
UrlRouter::ScreenPage OrviaOneLiteApp::setUpMusicBranch()
{
    const MusicBranchWiring wiring = musicBranchWiring();
    MusicBranchWiring::Branch branch = wiring.makeBranch({.home = m_musicHomeView.get(),
        .mediaLibrary = m_mediaLibraryScreens.get(),
        .folders = m_folderScreens.get(),
        .cd = m_cdScreens.get()});
    m_videoTabsScreens = std::move(branch.videoTabs);
    // The root moves into its member before its page is made: branchPage takes it by reference,
    // and the local branch is gone once this method returns.
    m_musicBranch = std::move(branch.root);
    return wiring.branchPage(*m_musicBranch);
}

} // namespace orvia
