#pragma once

#include "orvia_one/features/home/bloc/home_services.h"
#include "orvia_one/features/home/bloc/social_feed_bloc.h"
#include "ui_kit/keyed_list_model.h"
#include "ui_kit/qml_call.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvia {

class BusyController;
class Clock;
class HomeViewController;
class SocialFeedUseCases;
class TabRefresh;

// What the social feed tab is made with, from the composition root. Without `feed` the home
// has no social feed view. Its functions stay functions: the service sign-in check, the tag
// pages and the device error cover belong to different owners.
struct SocialFeedServices
{
    SocialFeedUseCases *feed = nullptr;
    // The "how long ago" of each card; null: no time shown.
    Clock *clock = nullptr;
    // Whether the streaming service behind a post's media type is signed in (the check tells
    // the user itself); empty: every post opens.
    std::function<QCoro::Task<bool>(QString mediaType)> ensureServiceLoggedIn = {};
    // The playlists that carry `tag`, from the page of `context`.
    std::function<void(NavigationContext context, QString tag)> openTag = {};
    // The app's busy indicator: it counts the first load (unless a device error covers the
    // app, see `deviceErrorCovers`) and every further page. Null: none.
    BusyController *busy = nullptr;
    // Whether the device error page covers the app; empty: never.
    std::function<bool()> deviceErrorCovers = {};
};

// Opens the post's page ("/home/feed/detail", the post as extra) from the page of `from`, once
// the streaming service of its media type is signed in (`ensureServiceLoggedIn`; empty: always).
QCoro::Task<> openSocialFeedPost(
    std::function<QCoro::Task<bool>(QString mediaType)> ensureServiceLoggedIn,
    NavigationContext from, SocialFeedPost post);
// The profile of the post's author (`replyIndex` -1) or of the author of its reply
// `replyIndex`; a member without an id (0), a reply that is not there or no opener opens nothing.
void openSocialFeedMember(UserProfileOpener *profiles, const SocialFeedPost &post, int replyIndex);

// One card of the feed, known by the post's id (and its occurrence, should a page repeat a
// post).
struct SocialFeedRow
{
    QString key = {};
    SocialFeedPost post = {};
};

// The feed's cards, with display-ready roles: the author, the time label, the title, text and
// tags, the picture addresses, the like and reply counts as plain numbers, and the first two
// replies ({"memberId", "name", "image", "text"}; a deleted reply's text is "deleted_replies"
// translated), and the first reply as one styled text: the author's name in bold and white,
// two spaces, the reply in grey. That text is made of escaped runs, so nothing from a post is
// ever read as markup. Pages are appended and likes patched in place.
class SocialFeedListModel : public ORVIA_KEYED_LIST_MODEL(SocialFeedRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the social feed")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        PostIdRole = Qt::UserRole + 1,
        MemberIdRole,
        MemberNameRole,
        MemberImageRole,
        TimeLabelRole,
        TitleRole,
        ContentsRole,
        ImageUrlsRole,
        MediaTypeRole,
        LikedRole,
        LikeCountRole,
        ReplyCountRole,
        TagsRole,
        RepliesRole,
        FirstReplyTextRole,
    };
    Q_ENUM(Role)

    // `clock` may be null (no time labels); it must outlive the model.
    explicit SocialFeedListModel(Clock *clock, QObject *parent = nullptr);
    ~SocialFeedListModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setPosts(const QList<SocialFeedPost> &posts);

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const SocialFeedRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const SocialFeedRow &before, const SocialFeedRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }

    Clock *m_clock = nullptr;
};

// What the social feed tab (tab 1 of the home page) binds to and calls. It decides when the
// feed loads: first once the home filter has its choices (from the tab's first frame or the
// filter's first choices, whichever comes last), from scratch on every new filter choice,
// quietly again when the user comes back to the tab or to the home branch while the list is
// not loaded or the streamer changed, and it marks the newest post as seen whenever the tab is
// looked at. The home's filter changes also ask for the new-post count, which is the tab's
// badge.
class SocialFeedViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeScreens")

    Q_PROPERTY(bool showSkeleton READ showSkeleton NOTIFY stateChanged)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(orvia::SocialFeedListModel *posts READ posts CONSTANT)

public:
    struct Inputs
    {
        std::unique_ptr<SocialFeedBloc> bloc;
        // Must outlive the controller (it is its parent).
        HomeViewController &home;
        HomeServices services = {};
        SocialFeedServices feed = {};
    };

    // The social feed's tab index on the home page.
    static constexpr int TabIndex = 1;

    explicit SocialFeedViewController(Inputs inputs, QObject *parent = nullptr);
    // Closes the holder.
    ~SocialFeedViewController() override;

    [[nodiscard]] SocialFeedBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] bool showSkeleton() const;
    [[nodiscard]] bool showEmpty() const;
    [[nodiscard]] bool hasMore() const { return !m_bloc->state().hasReachedMax; }
    [[nodiscard]] bool loadingMore() const { return m_bloc->state().loadingMore; }
    [[nodiscard]] SocialFeedListModel *posts() const { return m_posts.get(); }
    [[nodiscard]] bool initialFetchStarted() const { return m_initialFetchStarted; }

    // The home's first frame is drawn: the feed may load (for the badge of its tab, before the
    // tab shows).
    Q_INVOKABLE void started();
    // The list's end came into sight.
    Q_INVOKABLE void blocToLoadMore();
    // Pull-to-refresh: the first page again, the shown cards kept until it is in; the task ends
    // with the load.
    Q_INVOKABLE orvia::QmlCall blocToRefresh();
    Q_INVOKABLE void blocToToggleLike(qint64 postId);
    // The card, its picture, its comment mark or its replies: the post's page, once its service
    // is signed in.
    Q_INVOKABLE void openPost(qint64 postId);
    // The profile of the post's author, or of the author of its reply `replyIndex` (of those
    // shown); a reply without a member (id 0) opens nothing.
    Q_INVOKABLE void openAuthor(qint64 postId);
    Q_INVOKABLE void openReplyAuthor(qint64 postId, int replyIndex);
    Q_INVOKABLE void openTag(const QString &tag);

    // The feed-tab hook: the home tab bar settled on this tab, or the streamer changed while it
    // is current.
    void onFeedTabRefresh(bool fromDeviceChanged);
    // The shell's home branch was chosen (or the streamer changed) while this view is shown.
    void onTabRefreshNeeded(bool fromDeviceChanged);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(SocialFeedViewController)

    void follow();
    void filterChanged(const QString &genreIds);
    void tabChanged();
    void tryInitialFetch();
    void refetch();
    void markReadIfFocused();
    [[nodiscard]] QString selection() const;
    [[nodiscard]] NavigationContext context() const;
    QCoro::Task<> initialFetch(bool reset, QString mediaTypes);
    QCoro::Task<> loadMore();
    QCoro::Task<> openPostTask(SocialFeedPost post);
    [[nodiscard]] const SocialFeedPost *postOf(qint64 postId) const;

    std::unique_ptr<SocialFeedBloc> m_bloc;
    HomeViewController &m_home;
    HomeServices m_services;
    SocialFeedServices m_feed;
    std::unique_ptr<SocialFeedListModel> m_posts;
    TabRefresh *m_tabRefresh = nullptr;
    bool m_initialFetchStarted = false;
    int m_lastTab = 0;
};

} // namespace orvia
