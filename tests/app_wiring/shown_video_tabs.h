#pragma once

#include "orvia_one/features/video/bloc/video_tabs_screen.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "shown_app.h"

#include <QQuickItem>

namespace orvia::test {

// The video branch's tabs once "/video" shows them and their albums tab has loaded more than
// `moreThan` albums; null when they do not come.
inline VideoTabsScreen *shownVideoTabs(ShownApp &shown, int moreThan = 0)
{
    using namespace Qt::Literals::StringLiterals;
    shown.router().go(u"/video"_s);
    QQuickItem *page = shown.shownPage(u"VideoTabsScreen"_s, "videoTabsScreens");
    auto *tabs = page ? page->property("tabsScreen").value<VideoTabsScreen *>() : nullptr;
    if (!tabs)
        return nullptr;
    ContentAllBloc *albums = tabs->albums()->bloc();
    if (!shown.rig.settleUntil(
            [albums, moreThan] { return albums->isLoaded() && albums->count() > moreThan; }))
        return nullptr;
    return tabs;
}

} // namespace orvia::test
