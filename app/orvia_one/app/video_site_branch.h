#pragma once

// The video site's part of the app object: its cookies and its channel and genre pages.

#include "orvia_one/app/web_app_wiring.h"

namespace orvia {

// Makes and keeps the video site's tab for the app object; the router's back arrow steps back
// in the tab's pages through its screens while it is shown. Made once the item sheet its
// channel page opens is there; everything it is handed outlives it.
class VideoSiteBranch
{
public:
    explicit VideoSiteBranch(VideoSiteInputs inputs);
    ~VideoSiteBranch();
    VideoSiteBranch(const VideoSiteBranch &) = delete;
    VideoSiteBranch &operator=(const VideoSiteBranch &) = delete;

    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages() const;
    [[nodiscard]] OrviaTubeScreens *screens() const { return m_parts.screens.get(); }

private:
    VideoSiteParts m_parts;
};

} // namespace orvia
