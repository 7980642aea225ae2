/*
 * Drives the home page's tabs: layout and genre filter changes arrive as bloc state, are compared
 * with the last values seen, and leave as Qt signals when they differ. Tab views come from
 * factories, with the friends and picks tabs built once the layout first includes them. A change
 * of layout returns to the first tab.
 */
#include "orvia_one/features/home/bloc/home_view.h"

#include "orvia_one/features/home/bloc/friend_manager_view.h"
#include "orvia_one/features/home/bloc/home_rules.h"
#include "orvia_one/features/home/bloc/social_feed_view.h"
#include "orvia_one/features/home/bloc/user_pick_view.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "orvia_one/shared/shell/services_bloc.h"

#include <QQmlEngine>

namespace orvia {

HomeViewController::HomeViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_home(std::move(m_in.home))
    , m_genreFilter(std::move(m_in.genreFilter))
{
    connect(m_home.get(), &BlocBase::stateChanged, this, &HomeViewController::followLayout);
    // With a stored false this holds true, so followLayout() sees a difference and builds tabs 2
    // and 3; starting from the real value it would return early.
    m_minimized = !m_home->state().minimizeHome; // so the first follow builds the layout
    followLayout();
    if (m_genreFilter) {
        QQmlEngine::setObjectOwnership(m_genreFilter.get(), QQmlEngine::CppOwnership);
        m_lastGenreIds = m_genreFilter->state().selectedIds;
        m_lastGenres = m_genreFilter->state().genres;
        connect(
            m_genreFilter.get(), &BlocBase::stateChanged, this, &HomeViewController::followFilter);
        m_genreFilter->add(GenreFilterLoadRequested{});
        // The choices offered depend on the services shown.
        if (m_in.services) {
            // The filter is the connection's context, so Qt drops the connection when the filter
            // is destroyed and the raw pointer is not used after that.
            connect(m_in.services, &BlocBase::stateChanged, m_genreFilter.get(),
                [filter = m_genreFilter.get()] { filter->add(GenreFilterReloadRequested{}); });
        }
    }
    if (m_in.makeSocialFeed) {
        m_socialFeed = m_in.makeSocialFeed(*this);
        if (m_socialFeed)
            QQmlEngine::setObjectOwnership(m_socialFeed.get(), QQmlEngine::CppOwnership);
    }
}

HomeViewController::~HomeViewController()
{
    // The social feed was made with a reference to this home, so it goes while the home is still
    // whole; the blocs are closed after the views.
    m_socialFeed.reset();
    m_friends.reset();
    m_userPicks.reset();
    if (m_genreFilter)
        m_genreFilter->close();
    m_home->close();
}

bool HomeViewController::minimizeHome() const
{
    return m_minimized;
}

QStringList HomeViewController::tabLabelKeys() const
{
    return homeTabLabelKeys(m_minimized);
}

QString HomeViewController::badgeText() const
{
    return newTabBadgeText(m_unreadCount);
}

void HomeViewController::setUnreadCount(int count)
{
    if (count == m_unreadCount)
        return;
    m_unreadCount = count;
    Q_EMIT unreadCountChanged();
}

void HomeViewController::selectTab(int index)
{
    // In the minimised layout there are two labels, so index 2 is refused.
    if (index < 0 || index >= tabLabelKeys().size() || index == m_currentTab)
        return;
    m_currentTab = index;
    if (!m_shownTabs.contains(index))
        m_shownTabs.append(index);
    Q_EMIT currentTabChanged();
    // Called on each switch to the tab, not just the first, since m_shownTabs is not consulted.
    if (index == 2 && m_userPicks)
        m_userPicks->shown();
    if (index == 3 && m_friends)
        m_friends->shown();
}

void HomeViewController::followLayout()
{
    const bool minimized = m_home->state().minimizeHome;
    if (minimized == m_minimized)
        return;
    m_minimized = minimized;
    // Tabs 2 and 3 are built the first time they are part of the layout; their holders then
    // live as long as this home, as the feeds' do, while a minimised home leaves their pages out.
    if (!minimized && !m_friends && m_in.makeFriends) {
        m_friends = m_in.makeFriends();
        if (m_friends)
            QQmlEngine::setObjectOwnership(m_friends.get(), QQmlEngine::CppOwnership);
    }
    if (!minimized && !m_userPicks && m_in.makeUserPicks) {
        m_userPicks = m_in.makeUserPicks();
        if (m_userPicks)
            QQmlEngine::setObjectOwnership(m_userPicks.get(), QQmlEngine::CppOwnership);
    }
    Q_EMIT layoutChanged();
    // Tab 0 exists in both layouts, whereas an index of 3 would lie past the two labels of a
    // minimised home.
    if (m_currentTab != 0) {
        m_currentTab = 0;
        Q_EMIT currentTabChanged();
    }
}

void HomeViewController::followFilter()
{
    const GenreFilterState &state = m_genreFilter->state();
    // State changes that touch neither the selection nor the genres stop here, so listeners are
    // not told of a new selection.
    if (state.selectedIds == m_lastGenreIds && state.genres == m_lastGenres)
        return;
    m_lastGenreIds = state.selectedIds;
    m_lastGenres = state.genres;
    Q_EMIT genreSelectionChanged(state.genreIds());
}

} // namespace orvia

#include "moc_home_view.cpp"
