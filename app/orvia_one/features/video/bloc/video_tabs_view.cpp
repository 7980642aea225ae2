/*
 * Keeps the index of the shown tab and reacts to two triggers: a tab picked in the page and a
 * callback from TabRefresh. A pick changes the index and then publishes a refresh request, while
 * the callback either returns to the albums tab or publishes, depending on its flag.
 */
#include "orvia_one/features/video/bloc/video_tabs_view.h"

#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/router/shell_branches.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

VideoTabsView::VideoTabsView(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{
    // TabRefresh takes the event controller by reference, so no watcher is made when that or the
    // branch reader is missing.
    if (m_in.events && m_in.currentBranch) {
        m_tabRefresh = new TabRefresh({.refreshTabIndex = ShellBranchIndex::Video,
                                          .skipFirstTabSelection = true,
                                          .refreshOnDeviceChanged = true,
                                          .refreshOnOnlineRestored = !m_in.inMediaHub},
            {.events = *m_in.events,
                .currentBranch = m_in.currentBranch,
                .onTabRefreshNeeded
                = [this](TabRefresh::Flags flags) { onTabRefreshNeeded(flags.fromDeviceChanged); }},
            this);
    }
}

VideoTabsView::~VideoTabsView() = default;

QStringList VideoTabsView::tabKeys()
{
    return {u"apple_music_sec_albums"_s, u"music_genre"_s, u"music_folder"_s, u"video_my"_s,
        u"medialibrary"_s};
}

void VideoTabsView::selectTab(int index)
{
    if (index < 0 || index >= TabCount || index == m_currentTab)
        return;
    // The index is stored before the signal, so a handler that reads currentTab already gets the
    // new tab.
    m_currentTab = index;
    Q_EMIT currentTabChanged();
    announceRefresh();
}

void VideoTabsView::onTabRefreshNeeded(bool fromDeviceChanged)
{
    // A device change publishes no refresh request from here, even when the albums tab is already
    // shown.
    if (fromDeviceChanged) {
        if (m_currentTab != Albums) {
            m_currentTab = Albums;
            Q_EMIT currentTabChanged();
        }
        return;
    }
    if (!m_in.inMediaHub)
        announceRefresh();
}

void VideoTabsView::announceRefresh()
{
    if (m_in.events)
        m_in.events->publish(MediaTabRefreshRequestedEvent{});
}

} // namespace orvia

#include "moc_video_tabs_view.cpp"
