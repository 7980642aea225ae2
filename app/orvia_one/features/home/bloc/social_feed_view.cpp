/*
 * Turns the state of the feed's holder into list rows and decides when that holder is asked to
 * load. When the holder changes, follow() passes its posts to the model and its unread count to
 * the home page, then announces the change. User actions, tab changes and filter changes travel
 * the other way, as events or tasks on the holder. m_initialFetchStarted orders the loading:
 * tryInitialFetch() sets it once, and reloads after a new filter or a return to the tab wait for
 * it. Post pages and profiles open through two free functions that need no controller.
 */
#include "orvia_one/features/home/bloc/social_feed_view.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/util/time_text.h"
#include "orvia_one/features/home/bloc/home_view.h"
#include "orvia_one/features/home/bloc/social_feed_rules.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "orvia_one/shared/social/user_profile_opener.h"

#include <QHash>
#include <QPointer>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The first page from scratch; nothing once the holder is gone.
QCoro::Task<> loadFirstPage(QPointer<SocialFeedBloc> bloc, QString mediaTypes)
{
    if (!bloc)
        co_return;
    QCoro::Task<bool> loading = bloc->blocToLoad(true, std::move(mediaTypes));
    co_await std::move(loading);
}

// A holder that is gone answers false, so the waiting caller still ends normally; loadMore()
// ignores the answer either way.
QCoro::Task<bool> loadNextPage(QPointer<SocialFeedBloc> bloc)
{
    if (!bloc)
        co_return false;
    QCoro::Task<bool> loading = bloc->blocToLoadMore();
    co_return co_await std::move(loading);
}

// The replies a desktop card shows; the phone card shows the first of them.
constexpr int PreviewReplies = 2;

// Blank addresses are dropped and the others trimmed, so a position in the result can differ from
// the one in post.images: of a blank address and " a ", just "a" is left, at index 0 instead of 1.
QStringList imageUrlsOf(const SocialFeedPost &post)
{
    QStringList urls;
    for (const SocialFeedImage &image : post.images) {
        if (!image.url.trimmed().isEmpty())
            urls.append(image.url.trimmed());
    }
    return urls;
}

// No reply is skipped, not even a deleted one, so a position in this list is also the index in
// post.replies. openReplyAuthor() looks a reply up by that index; filtering here would make it
// open the wrong profile.
QVariantList repliesOf(const SocialFeedPost &post)
{
    QVariantList replies;
    for (const SocialFeedReply &reply : post.replies) {
        // Checked before the append: a post with five replies gives entries 0 and 1, a post with
        // none an empty list.
        if (replies.size() == PreviewReplies)
            break;
        replies.append(QVariantMap{{u"memberId"_s, reply.memberId},
            {u"name"_s, displayMemberName(reply.memberName)},
            {u"image"_s, reply.memberProfileImage},
            {u"text"_s, reply.deleted ? qtTrId("deleted_replies") : reply.contents}});
    }
    return replies;
}

// The phone card's reply line: two styled runs whose texts are escaped, never markup.
QString firstReplyText(const SocialFeedPost &post)
{
    if (post.replies.isEmpty())
        return {};
    const SocialFeedReply &reply = post.replies.first();
    const QString text = reply.deleted ? qtTrId("deleted_replies") : reply.contents;
    // Escaping comes last, once name and text are final, so a name "A&B" is shown as typed and
    // cannot add styling. The gap is made of non-breaking spaces because rich text folds ordinary
    // ones into one.
    return u"<b><font color=\"#ffffff\">"_s + displayMemberName(reply.memberName).toHtmlEscaped()
        + u"</font></b>&nbsp;&nbsp;<font color=\"#999999\">"_s + text.toHtmlEscaped()
        + u"</font>"_s;
}

// The end of a reload, whatever it answered.
QCoro::Task<> refreshed(QCoro::Task<bool> load)
{
    // The answer is awaited and dropped, which gives blocToRefresh() a task without a value: it
    // ends the same way after a load that answered false.
    co_await std::move(load);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The arguments are taken by value because the coroutine can go on after its caller has returned,
// when references to the caller's objects would dangle.
QCoro::Task<> openSocialFeedPost(
    std::function<QCoro::Task<bool>(QString mediaType)> ensureServiceLoggedIn,
    NavigationContext from, SocialFeedPost post)
{
    if (ensureServiceLoggedIn) {
        QCoro::Task<bool> checking = ensureServiceLoggedIn(post.mediaType);
        const bool allowed = co_await std::move(checking);
        if (!allowed)
            co_return;
    }
    // Looked at after the sign-in check and not before it: the check can take a while, and the
    // page may have been left in the meantime.
    if (!from.router || !from.isMounted())
        co_return;
    QCoro::Task<QVariant> pushing
        = from.router->push(u"/home/feed/detail"_s, QVariant::fromValue(post));
    co_await std::move(pushing);
}

void openSocialFeedMember(UserProfileOpener *profiles, const SocialFeedPost &post, int replyIndex)
{
    // With two replies, 0 and 1 name a reply and -1 the author, while 2 and -2 end here. The upper
    // bound also keeps at() below within the list.
    if (!profiles || replyIndex >= post.replies.size() || replyIndex < -1)
        return;
    if (replyIndex < 0) {
        if (post.member.id != 0)
            profiles->pushUserProfile(post.member.id, post.member.name, post.member.image);
        return;
    }
    const SocialFeedReply &reply = post.replies.at(replyIndex);
    if (reply.memberId != 0)
        profiles->pushUserProfile(reply.memberId, reply.memberName, reply.memberProfileImage);
}

SocialFeedListModel::SocialFeedListModel(Clock *clock, QObject *parent)
    : KeyedListModel(parent), m_clock(clock)
{ }

SocialFeedListModel::~SocialFeedListModel() = default;

QVariant SocialFeedListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid index, a row out of range or a child index before rowAt() is reached, so
    // views that ask with a stale index get an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SocialFeedPost &post = rowAt(index.row()).post;
    switch (role) {
    case PostIdRole:
        return post.id;
    case MemberIdRole:
        return post.member.id;
    case MemberNameRole:
        return displayMemberName(post.member.name);
    case MemberImageRole:
        return post.member.image;
    case TimeLabelRole:
        return m_clock
            ? relativeTime(socialFeedRegistTimeMs(post.registDatetime).value_or(0), *m_clock)
            : QString();
    case TitleRole:
        return post.title;
    case ContentsRole:
        return post.contents;
    case ImageUrlsRole:
        return imageUrlsOf(post);
    case MediaTypeRole:
        return post.mediaType;
    case LikedRole:
        return post.thumbup;
    case LikeCountRole:
        return QString::number(post.thumbupCount);
    case ReplyCountRole:
        return QString::number(post.replyCount);
    case TagsRole:
        return post.tags;
    case RepliesRole:
        return repliesOf(post);
    case FirstReplyTextRole:
        return firstReplyText(post);
    default:
        return {};
    }
}

QHash<int, QByteArray> SocialFeedListModel::roleNames() const
{
    // Built on the first call and then shared by all instances. A role needs an entry here as well
    // as a case in data(), or QML cannot reach it by name.
    static const QHash<int, QByteArray> names{
        {PostIdRole, "postId"},
        {MemberIdRole, "memberId"},
        {MemberNameRole, "memberName"},
        {MemberImageRole, "memberImage"},
        {TimeLabelRole, "timeLabel"},
        {TitleRole, "title"},
        {ContentsRole, "contents"},
        {ImageUrlsRole, "imageUrls"},
        {MediaTypeRole, "mediaType"},
        {LikedRole, "liked"},
        {LikeCountRole, "likeCount"},
        {ReplyCountRole, "replyCount"},
        {TagsRole, "tags"},
        {RepliesRole, "replies"},
        {FirstReplyTextRole, "firstReplyText"},
    };
    return names;
}

// Rows are told apart by key, so keys must be unique even when a post comes twice. Ids 7, 9, 7
// become "7", "9" and "7#1". The first occurrence keeps the plain id, so posts appended later do
// not rename the rows before them.
void SocialFeedListModel::setPosts(const QList<SocialFeedPost> &posts)
{
    QList<SocialFeedRow> rows;
    rows.reserve(posts.size());
    QHash<qint64, int> seen;
    for (const SocialFeedPost &post : posts) {
        // operator[] starts an unseen id at 0 and the postfix increment hands back the old count,
        // so the first occurrence reads 0 and the second 1.
        const int occurrence = seen[post.id]++;
        QString key = QString::number(post.id);
        if (occurrence > 0)
            key += u'#' + QString::number(occurrence);
        rows.append({.key = std::move(key), .post = post});
    }
    setRows(rows);
}

// Has to mirror data(): a field that is shown but not compared here would leave its card with the
// old value. The id needs no comparison because the row's key is made from it.
QList<int> SocialFeedListModel::changedRoles(
    const SocialFeedRow &before, const SocialFeedRow &after) const
{
    const SocialFeedPost &a = before.post;
    const SocialFeedPost &b = after.post;
    QList<int> roles;
    if (a.member != b.member)
        roles << MemberIdRole << MemberNameRole << MemberImageRole;
    if (a.registDatetime != b.registDatetime)
        roles << TimeLabelRole;
    if (a.title != b.title)
        roles << TitleRole;
    if (a.contents != b.contents)
        roles << ContentsRole;
    if (a.images != b.images)
        roles << ImageUrlsRole;
    if (a.mediaType != b.mediaType)
        roles << MediaTypeRole;
    if (a.thumbup != b.thumbup)
        roles << LikedRole;
    if (a.thumbupCount != b.thumbupCount)
        roles << LikeCountRole;
    if (a.replyCount != b.replyCount)
        roles << ReplyCountRole;
    if (a.tags != b.tags)
        roles << TagsRole;
    // One field can feed several roles: the replies fill both the list of previews and the single
    // styled line, so both are reported.
    if (a.replies != b.replies)
        roles << RepliesRole << FirstReplyTextRole;
    return roles;
}

// Members are initialised in the order the class declares them. m_posts reads the clock out of
// m_feed, so m_feed has to stay declared before it.
SocialFeedViewController::SocialFeedViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_bloc(std::move(inputs.bloc))
    , m_home(inputs.home)
    , m_services(std::move(inputs.services))
    , m_feed(std::move(inputs.feed))
    , m_posts(std::make_unique<SocialFeedListModel>(m_feed.clock))
    , m_lastTab(inputs.home.currentTab())
{
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &SocialFeedViewController::follow);
    connect(&m_home, &HomeViewController::genreSelectionChanged, this,
        &SocialFeedViewController::filterChanged);
    connect(&m_home, &HomeViewController::currentTabChanged, this,
        &SocialFeedViewController::tabChanged);
    // Called once by hand, so that posts the holder already has reach the model and the badge
    // without waiting for its next change.
    follow();
    // Refreshing on a return to the home branch needs both the event source and the branch lookup.
    // Without either one, m_tabRefresh stays null and the tab and filter signals still work.
    if (m_services.events && m_services.currentBranch) {
        m_tabRefresh = new TabRefresh({.refreshTabIndex = ShellBranchIndex::Home},
            {.events = *m_services.events,
                .currentBranch = m_services.currentBranch,
                .isActive = [this] { return m_home.currentTab() == TabIndex; },
                .onTabRefreshNeeded
                = [this](TabRefresh::Flags flags) { onTabRefreshNeeded(flags.fromDeviceChanged); }},
            this);
    }
}

SocialFeedViewController::~SocialFeedViewController()
{
    m_bloc->close();
}

// A reload that keeps its cards is loading too, but the list is not empty then, so the cards stay
// in view instead of giving way to the skeleton.
bool SocialFeedViewController::showSkeleton() const
{
    const SocialFeedState &state = m_bloc->state();
    return state.status == SocialFeedStatus::loading && state.items.isEmpty();
}

// Depends on showSkeleton(), so the two are never true together; with no posts, exactly one of
// them is.
bool SocialFeedViewController::showEmpty() const
{
    return !showSkeleton() && m_bloc->state().items.isEmpty();
}

// The model and the badge are updated before the signal goes out, so whoever handles stateChanged
// already finds the new rows.
void SocialFeedViewController::follow()
{
    const SocialFeedState &state = m_bloc->state();
    m_posts->setPosts(state.items);
    m_home.setUnreadCount(state.unreadCount);
    Q_EMIT stateChanged();
}

// Without a filter the selection is an empty string, the same value a missing choice has for the
// callers.
QString SocialFeedViewController::selection() const
{
    const GenreFilterBloc *filter = m_home.genreFilter();
    return filter ? filter->state().genreIds() : QString();
}

NavigationContext SocialFeedViewController::context() const
{
    return m_services.context ? m_services.context() : NavigationContext{};
}

void SocialFeedViewController::filterChanged(const QString &genreIds)
{
    // The tab's badge follows the filter whether or not the list has loaded.
    m_bloc->add(SocialFeedFetchNewCountEvent{.mediaTypes = genreIds});
    // Before the first fetch there is nothing to reload: the new choices may be just what
    // tryInitialFetch() was waiting for, and it reads the selection itself.
    if (m_initialFetchStarted)
        m_bloc->add(SocialFeedLoadEvent{.mediaTypes = genreIds, .reset = true});
    else
        tryInitialFetch();
}

void SocialFeedViewController::tabChanged()
{
    // The old tab is taken and the new one stored in one step. Going from tab 0 to 1 gives
    // previous 0 and refreshes the feed; 1 to 2, or a repeated signal for tab 1, does nothing.
    const int previous = std::exchange(m_lastTab, m_home.currentTab());
    if (m_lastTab == TabIndex && previous != TabIndex)
        onFeedTabRefresh(false);
}

void SocialFeedViewController::started()
{
    tryInitialFetch();
}

// May be called from several places and as often as they like, since the flag lets one call
// through. A return for missing filter choices leaves the flag down, so filterChanged() can try
// again; without any filter the feed starts at once.
void SocialFeedViewController::tryInitialFetch()
{
    if (m_initialFetchStarted)
        return;
    const GenreFilterBloc *filter = m_home.genreFilter();
    // The filter has not loaded its choices yet: its first choices start the feed.
    if (filter && filter->state().genres.isEmpty())
        return;
    // Set before the task starts, so a second call during the load cannot start another. It stays
    // set if the load fails; onFeedTabRefresh() then reloads because the status is not loaded.
    m_initialFetchStarted = true;
    const bool loaded = m_bloc->state().status == SocialFeedStatus::loaded;
    detach(initialFetch(!loaded, selection()), u"socialFeed.initial"_s);
}

QCoro::Task<> SocialFeedViewController::initialFetch(bool reset, QString mediaTypes)
{
    // The controller can be destroyed while the load is awaited, so after the wait its members are
    // touched only through this pointer.
    QPointer<SocialFeedViewController> self(this);
    QPointer<SocialFeedBloc> bloc(m_bloc.get());
    // A list the holder has not loaded yet comes under the busy indicator, unless the device
    // error page covers the app; one it already holds reloads quietly.
    if (reset) {
        DeviceRefreshRunner runner({.busy = m_feed.busy,
            .suppression = nullptr,
            .deviceErrorCovers = m_feed.deviceErrorCovers});
        // The lambda is no coroutine itself: it passes copies to loadFirstPage(), whose own frame
        // keeps them, so the load does not depend on the lambda's captures.
        QCoro::Task<> loading = runner.run(
            [bloc, mediaTypes] { return ORVIA_UNIT::loadFirstPage(bloc, mediaTypes); });
        co_await std::move(loading);
    } else {
        QCoro::Task<bool> loading = m_bloc->blocToLoad(false, std::move(mediaTypes));
        co_await std::move(loading);
    }
    if (self)
        self->markReadIfFocused();
}

// The feed also loads while another tab is in front, for its badge. Marking as read then would
// clear posts the user has not seen, so the current tab is checked once the load has ended.
void SocialFeedViewController::markReadIfFocused()
{
    if (m_home.currentTab() == TabIndex)
        m_bloc->add(SocialFeedMarkReadEvent{});
}

// Does nothing until the first fetch has started, which keeps a tab or branch change from loading
// ahead of the filter's choices.
void SocialFeedViewController::refetch()
{
    if (m_initialFetchStarted)
        m_bloc->add(SocialFeedLoadEvent{.mediaTypes = selection()});
}

void SocialFeedViewController::onFeedTabRefresh(bool fromDeviceChanged)
{
    // The first fetch marks the posts as read itself when it ends, so nothing more is sent here.
    if (!m_initialFetchStarted) {
        tryInitialFetch();
        return;
    }
    if (fromDeviceChanged || m_bloc->state().status != SocialFeedStatus::loaded)
        refetch();
    m_bloc->add(SocialFeedMarkReadEvent{});
}

// Differs from onFeedTabRefresh() in two ways: it does not start the first fetch, and it sends the
// mark-read event only when it does not ask for a reload.
void SocialFeedViewController::onTabRefreshNeeded(bool fromDeviceChanged)
{
    if (m_home.currentTab() != TabIndex)
        return;
    if (fromDeviceChanged || m_bloc->state().status != SocialFeedStatus::loaded)
        refetch();
    else
        m_bloc->add(SocialFeedMarkReadEvent{});
}

void SocialFeedViewController::blocToLoadMore()
{
    detach(loadMore(), u"socialFeed.more"_s);
}

QCoro::Task<> SocialFeedViewController::loadMore()
{
    QPointer<SocialFeedBloc> bloc(m_bloc.get());
    // Without a busy indicator the page is loaded directly; both ways go through loadNextPage(),
    // which copes with a holder that is gone.
    if (!m_feed.busy) {
        QCoro::Task<bool> loading = ORVIA_UNIT::loadNextPage(bloc);
        co_await std::move(loading);
        co_return;
    }
    // The busy indicator counts the page until it is in (or refused).
    QCoro::Task<bool> loading = m_feed.busy->run([bloc] { return ORVIA_UNIT::loadNextPage(bloc); });
    co_await std::move(loading);
}

QmlCall SocialFeedViewController::blocToRefresh()
{
    return refreshed(m_bloc->blocToLoad(false, selection()));
}

void SocialFeedViewController::blocToToggleLike(qint64 postId)
{
    detach(m_bloc->blocToToggleLike(postId), u"socialFeed.like"_s);
}

// The pointer leads into the holder's state and is good only until that state changes, so use it
// at once or copy the post. Null means the post has left the list, for instance after a reload;
// the callers then do nothing.
const SocialFeedPost *SocialFeedViewController::postOf(qint64 postId) const
{
    for (const SocialFeedPost &post : m_bloc->state().items) {
        if (post.id == postId)
            return &post;
    }
    return nullptr;
}

void SocialFeedViewController::openPost(qint64 postId)
{
    // The post is copied into the task, because the list it comes from may be replaced while the
    // sign-in check runs.
    if (const SocialFeedPost *post = postOf(postId))
        detach(openPostTask(*post), u"socialFeed.open"_s);
}

QCoro::Task<> SocialFeedViewController::openPostTask(SocialFeedPost post)
{
    return openSocialFeedPost(m_feed.ensureServiceLoggedIn, context(), std::move(post));
}

void SocialFeedViewController::openAuthor(qint64 postId)
{
    if (const SocialFeedPost *post = postOf(postId))
        openSocialFeedMember(m_services.profiles, *post, -1);
}

void SocialFeedViewController::openReplyAuthor(qint64 postId, int replyIndex)
{
    if (const SocialFeedPost *post = postOf(postId))
        openSocialFeedMember(m_services.profiles, *post, replyIndex);
}

void SocialFeedViewController::openTag(const QString &tag)
{
    if (m_feed.openTag)
        m_feed.openTag(context(), tag);
}

} // namespace orvia

#include "moc_social_feed_view.cpp"
