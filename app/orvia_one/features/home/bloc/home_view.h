#pragma once

#include "orvia_one/features/home/bloc/home_bloc.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvia {

class FriendManagerViewController;
class ServicesBloc;
class SocialFeedViewController;
class UserPickViewController;

// What one home page shows under its app bar: the tabs (four, or the two feed tabs when the
// home is minimised; a change of the setting starts again on tab 0; the user picks and friends
// are built the first time they are part of the layout, null until then), the tabs shown so far
// (a tab's page is made the first time it shows, and then kept), the new-post badge of the
// social feed tab, the media filter of the feeds and the views of tabs 2 and 3. Made anew for
// every streamer session and member, with new state holders.
//
// The feed tabs are slots: `homeFeedTab` and `socialFeedTab` name the QML pages shown as tabs
// 0 and 1 (each made with the property "homeView", this object); empty, a tab says it is not
// available. The badge follows setUnreadCount(); genreSelectionChanged() tells the feeds the
// filter's choices.
class HomeViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeScreens")

    Q_PROPERTY(bool minimizeHome READ minimizeHome NOTIFY layoutChanged)
    Q_PROPERTY(QStringList tabLabelKeys READ tabLabelKeys NOTIFY layoutChanged)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    // The tabs shown since this home was made, tab 0 from the start, in the order shown.
    Q_PROPERTY(QList<int> shownTabs READ shownTabs NOTIFY currentTabChanged)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY unreadCountChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY unreadCountChanged)
    Q_PROPERTY(orvia::FriendManagerViewController *friends READ friends NOTIFY layoutChanged)
    Q_PROPERTY(orvia::UserPickViewController *userPicks READ userPicks NOTIFY layoutChanged)
    Q_PROPERTY(orvia::GenreFilterBloc *genreFilter READ genreFilter CONSTANT)
    Q_PROPERTY(QUrl homeFeedTab READ homeFeedTab CONSTANT)
    Q_PROPERTY(QUrl socialFeedTab READ socialFeedTab CONSTANT)
    // The view of tab 0's page, set by the home feed wiring; null: none.
    Q_PROPERTY(QObject *homeFeed READ homeFeed CONSTANT)
    // The social feed tab's view; null when the home has none.
    Q_PROPERTY(orvia::SocialFeedViewController *socialFeed READ socialFeed CONSTANT)

public:
    struct Inputs
    {
        std::unique_ptr<HomeBloc> home;
        // Made when their tab is first part of the layout.
        std::function<std::unique_ptr<FriendManagerViewController>()> makeFriends = {};
        std::function<std::unique_ptr<UserPickViewController>()> makeUserPicks = {};
        // May be null: no filter. Its first load is asked for here.
        std::unique_ptr<GenreFilterBloc> genreFilter = {};
        // May be null; each of its new states reloads the filter's choices.
        ServicesBloc *services = nullptr;
        QUrl homeFeedTab = {};
        QUrl socialFeedTab = {};
        // Made once this view is complete; it drives the badge (setUnreadCount()).
        std::function<std::unique_ptr<SocialFeedViewController>(HomeViewController &)>
            makeSocialFeed = {};
    };

    explicit HomeViewController(Inputs inputs, QObject *parent = nullptr);
    // Closes the holders.
    ~HomeViewController() override;

    [[nodiscard]] bool minimizeHome() const;
    [[nodiscard]] QStringList tabLabelKeys() const;
    [[nodiscard]] int currentTab() const { return m_currentTab; }
    [[nodiscard]] QList<int> shownTabs() const { return m_shownTabs; }
    [[nodiscard]] int unreadCount() const { return m_unreadCount; }
    [[nodiscard]] QString badgeText() const;
    [[nodiscard]] FriendManagerViewController *friends() const { return m_friends.get(); }
    [[nodiscard]] UserPickViewController *userPicks() const { return m_userPicks.get(); }
    [[nodiscard]] GenreFilterBloc *genreFilter() const { return m_genreFilter.get(); }
    [[nodiscard]] QUrl homeFeedTab() const { return m_in.homeFeedTab; }
    [[nodiscard]] QUrl socialFeedTab() const { return m_in.socialFeedTab; }
    [[nodiscard]] QObject *homeFeed() const { return m_homeFeed; }
    // Before the page is shown; the view is owned by the caller (a child of this object).
    void setHomeFeed(QObject *feed) { m_homeFeed = feed; }
    [[nodiscard]] SocialFeedViewController *socialFeed() const { return m_socialFeed.get(); }

    // The badge source: the social feed's count of new posts.
    void setUnreadCount(int count);

    // The tab bar chose tab `index`; a tab out of the layout is ignored.
    Q_INVOKABLE void selectTab(int index);

Q_SIGNALS:
    void layoutChanged();
    void currentTabChanged();
    void unreadCountChanged();
    // The filter's selected choices or its list of choices was replaced: the feeds' media
    // types (comma-joined ids).
    void genreSelectionChanged(const QString &genreIds);

private:
    Q_DISABLE_COPY_MOVE(HomeViewController)

    void followLayout();
    void followFilter();

    Inputs m_in;
    std::unique_ptr<HomeBloc> m_home;
    std::unique_ptr<GenreFilterBloc> m_genreFilter;
    std::unique_ptr<FriendManagerViewController> m_friends;
    std::unique_ptr<UserPickViewController> m_userPicks;
    std::unique_ptr<SocialFeedViewController> m_socialFeed;
    bool m_minimized = false;
    int m_currentTab = 0;
    QList<int> m_shownTabs{0};
    int m_unreadCount = 0;
    QStringList m_lastGenreIds;
    QList<GenreFilterItem> m_lastGenres;
    QObject *m_homeFeed = nullptr;
};

} // namespace orvia
