/*
 * Stands between the profile page in QML and the bloc that holds the member's state. Requests go
 * to the bloc as events or calls; its stateChanged comes back through follow(), which fills the
 * friend model and signals the page, and the getters then read the bloc's current state. Taps,
 * dialogs and the editor run as coroutines that can outlast the page, so they hold a QPointer to
 * the controller and test it after a wait before using members again. Optional services are tested
 * before use, and a missing one usually turns its action into a no-op.
 */
#include "orvia_one/features/home/bloc/user_profile_view.h"

#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "models/content_module.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/util/time_text.h"
#include "orvia_one/features/home/bloc/member_list_model.h"
#include "orvia_one/features/home/bloc/user_profile_rules.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/social/user_profile_opener.h"
#include "orvia_one/shared/util/count_text.h"
#include "sources/content_repository.h"
#include "ui_kit/dialog_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString ViewAllRoute = u"/home/all"_s;

// Drops the answer and swallows standard exceptions, so the task given to QML ends normally
// whether the action succeeded, was declined or threw. The inner task is taken by value, which
// keeps it alive in this coroutine's frame while it runs.
QCoro::Task<> overWhenAnswered(QCoro::Task<bool> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &) { }
}

// The kinds whose tap opens their detail page; every other kind is queued.
bool opensDetail(ContentItemKind kind)
{
    // Also decides what tap() requires: a kind listed here needs a navigator and a known source,
    // the others need the play commands.
    return kind == ContentItemKind::album || kind == ContentItemKind::playlist
        || kind == ContentItemKind::mix || kind == ContentItemKind::artist;
}

ContentModule section(
    const char *titleKey, QList<ContentItem> items, std::optional<ContentViewAll> link)
{
    // The title goes as its key, which the section translates as it draws: a language switched
    // while the profile is open reaches it too.
    ContentModule module;
    // fromLatin1 suits translation keys, which are plain ASCII; translated text must not be passed
    // here.
    module.title = QString::fromLatin1(titleKey);
    module.items = std::move(items);
    module.viewAll = std::move(link);
    module.chipRows = 1;
    return module;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

UserProfileViewController::UserProfileViewController(
    Inputs inputs, std::optional<Member> seed, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_friends(std::make_unique<MemberListModel>())
{
    // Connected before the first event is added, so a state the bloc emits while handling it
    // already reaches follow(). The bloc must not be null: it is used here without a test.
    connect(m_in.bloc.get(), &BlocBase::stateChanged, this, &UserProfileViewController::follow);
    if (m_in.services.events) {
        m_resumed = m_in.services.events->subscribe<AppResumedEvent>(
            this, [this](const AppResumedEvent &) { m_in.bloc->blocToFetch(m_in.memberId); });
    }
    m_in.bloc->add(UserProfileFetchEvent{
        .memberId = m_in.memberId, .showLoading = true, .seed = std::move(seed)});
    // Takes over the state as it stands now, so the friend model and the remembered lists are
    // filled even if the bloc has not emitted yet.
    follow();
}

UserProfileViewController::~UserProfileViewController()
{
    // Runs while the bloc still exists: m_in, which owns it, is destroyed only after this body.
    m_in.bloc->close();
}

void UserProfileViewController::follow()
{
    const UserProfileState &state = m_in.bloc->state();
    // The model is filled before stateChanged goes out, so a handler of that signal finds the
    // friends matching the rest of the state.
    m_friends->setMembers(state.friends, std::nullopt);
    Q_EMIT stateChanged();
    // Compares with the lists last announced: a state that only flips actionInProgress emits
    // stateChanged but leaves the sections alone.
    if (state.playlists != m_shownPlaylists || state.feeds != m_shownFeeds) {
        m_shownPlaylists = state.playlists;
        m_shownFeeds = state.feeds;
        Q_EMIT sectionsChanged();
    }
}

bool UserProfileViewController::showLoading() const
{
    const UserProfileState &state = m_in.bloc->state();
    // A member already present, from the seed or an earlier load, keeps the page visible during a
    // reload. Loading without a member shows the indicator, loading with one shows the page, and
    // not loading without one shows the failure.
    return state.status == UserProfileStatus::loading && !state.member;
}

bool UserProfileViewController::showFailed() const
{
    return !showLoading() && !m_in.bloc->state().member;
}

void UserProfileViewController::retry()
{
    m_in.bloc->add(UserProfileFetchEvent{.memberId = m_in.memberId, .showLoading = true});
}

QString UserProfileViewController::name() const
{
    const std::optional<Member> &member = m_in.bloc->state().member;
    return member ? displayMemberName(member->name) : QString();
}

QString UserProfileViewController::profileImage() const
{
    const std::optional<Member> &member = m_in.bloc->state().member;
    // A picture address of blanks only becomes empty, the same answer as for no member.
    return member ? member->profileImage.trimmed() : QString();
}

QString UserProfileViewController::email() const
{
    const UserProfileState &state = m_in.bloc->state();
    // Another member's address stays hidden even when the loaded record contains it.
    return state.isOwnProfile && state.member ? state.member->email : QString();
}

QString UserProfileViewController::comment() const
{
    const std::optional<Member> &member = m_in.bloc->state().member;
    return member ? member->comment : QString();
}

QStringList UserProfileViewController::gallery() const
{
    const std::optional<Member> &member = m_in.bloc->state().member;
    return member ? member->images : QStringList();
}

QString UserProfileViewController::gradeIcon() const
{
    const UserProfileState &state = m_in.bloc->state();
    return state.isOwnProfile && state.member ? profileGradeIcon(state.member->level) : QString();
}

QString UserProfileViewController::friendActionLabelKey() const
{
    return profileFriendActionLabelKey(m_in.bloc->state().friendStatus);
}

QString UserProfileViewController::feedCount() const
{
    // The total from the state, not the length of the loaded list, which may hold only part of the
    // posts.
    return formatCount(m_in.bloc->state().feedTotalCount);
}

QString UserProfileViewController::playlistCount() const
{
    return formatCount(m_in.bloc->state().playlistTotalCount);
}

QString UserProfileViewController::friendCount() const
{
    return formatCount(m_in.bloc->state().friendsTotalCount);
}

QList<ContentItem> UserProfileViewController::feedItems() const
{
    return profileFeedItems(m_in.bloc->state().feeds);
}

QVariant UserProfileViewController::playlistModule() const
{
    // For member 42 the link's path is "member_playlist:42". openPlaylistsViewAll() builds the
    // same path, so the two have to change together.
    return QVariant::fromValue(section("profile_stat_playlist", m_in.bloc->state().playlists,
        ContentViewAll{
            .path = u"member_playlist:"_s + QString::number(m_in.memberId), .type = {}}));
}

QVariant UserProfileViewController::feedModule() const
{
    // Carries no link: the full feed has no path here and is opened by openFeedViewAll() with a
    // loader instead.
    return QVariant::fromValue(section("profile_stat_feed", feedItems(), std::nullopt));
}

NavigationContext UserProfileViewController::context() const
{
    return m_in.services.context ? m_in.services.context() : NavigationContext{};
}

QCoro::QmlTask UserProfileViewController::friendAction()
{
    return overWhenAnswered(runFriendAction());
}

QCoro::Task<bool> UserProfileViewController::runFriendAction()
{
    // The page can close while the dialog is open, which would leave "this" dangling after the
    // wait.
    QPointer self(this);
    const ProfileFriendConfirm confirm = profileFriendConfirm(m_in.bloc->state().friendStatus);
    if (!confirm.titleKey.isEmpty()) {
        DialogService *dialogs = m_in.services.dialogs;
        // With no way to ask, a removal or a cancel is not carried out at all; a request or an
        // accept has no title key and never gets here.
        if (!dialogs)
            co_return false;
        OrviaDialogOptions options{.title = qtTrId(qPrintable(confirm.titleKey)),
            .message = qtTrId(qPrintable(confirm.messageKey)),
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")};
        QCoro::Task<std::optional<bool>> asking = dialogs->showOrviaDialog(std::move(options));
        const std::optional<bool> confirmed = co_await std::move(asking);
        // A dialog closed without an answer gives no value, which differs from true just as a "no"
        // does, so only an explicit yes goes on.
        if (!self || confirmed != true)
            co_return false;
    }
    QCoro::Task<bool> acting = m_in.bloc->blocToFriendAction();
    co_return co_await std::move(acting);
}

void UserProfileViewController::openFriend(qint64 memberId)
{
    // Ids of 0 and below, such as the -1 that Inputs starts with, open nothing.
    if (memberId > 0 && m_in.services.profiles)
        m_in.services.profiles->pushUserProfile(memberId);
}

void UserProfileViewController::openFriendsViewAll()
{
    if (m_pushes.memberFriends)
        m_pushes.memberFriends(m_in.memberId);
}

void UserProfileViewController::pushViewAll(QVariant source, const QString &title)
{
    // The push is detached, so the caller does not wait for the list page to close.
    if (m_in.profile.router)
        detach(m_in.profile.router->push(ViewAllRoute, viewAllRouteExtra(std::move(source), title)),
            u"profile.viewAll"_s);
}

void UserProfileViewController::openPlaylistsViewAll()
{
    const ContentAllSource list{ContentAllViewAll{
        .viewAll = ContentViewAll{
            .path = u"member_playlist:"_s + QString::number(m_in.memberId), .type = {}}}};
    pushViewAll(QVariant::fromValue(list), qtTrId("profile_stat_playlist"));
}

void UserProfileViewController::openFeedViewAll()
{
    // The loader captures these copies and not "this", so the list page can run it after the
    // profile page is gone.
    CloudMemberLists *home = m_in.profile.home;
    SocialFeedUseCases *feed = m_in.feed;
    const qint64 memberId = m_in.memberId;
    const ContentAllSource list{ContentAllLoader{
        .load = [home, feed, memberId] { return loadAllProfileFeedItems(home, feed, memberId); }}};
    pushViewAll(QVariant::fromValue(list), qtTrId("profile_stat_feed"));
}

QCoro::QmlTask UserProfileViewController::tapItem(const QVariant &item)
{
    // A value that is no ContentItem still gets a task, one already finished, so QML can wait on
    // the result in either case.
    if (!item.canConvert<ContentItem>())
        return quietly(finishedTask());
    return quietly(tap(item.value<ContentItem>()));
}

QCoro::Task<> UserProfileViewController::tap(ContentItem item)
{
    QPointer self(this);
    // Context and source are read before the first wait; the source must also be a copy, because
    // the item is moved away further down.
    const NavigationContext from = context();
    const QString source = memberText(item.raw, "source");
    if (m_in.profile.support) {
        QCoro::Task<bool> asking = m_in.profile.support->allowItem(item);
        const bool allowed = co_await std::move(asking);
        if (!self || !allowed)
            co_return;
    }
    const UserProfileServices &profile = m_in.profile;
    if (opensDetail(item.kind)) {
        // A source without a provider ends the tap here with nothing opened.
        if (profile.navigator && profile.sources
            && contentProviderForSource(*profile.sources, source).has_value()) {
            QCoro::Task<> opening
                = profile.navigator->navigateToDetail(from, std::move(item), source);
            co_await std::move(opening);
        }
        // A detail kind stops here even when it could not be opened; it never falls through to
        // playing.
        co_return;
    }
    if (!profile.actions || !profile.sources || !profile.sources->orviaHome)
        co_return;
    const ContentProvider provider = orviaHomeContentProvider(*profile.sources->orviaHome);
    // Passed without siblings or index, so the item goes to the play commands alone and not as
    // part of its section.
    QCoro::Task<PlayOutcome> playing = playTappedItem(*profile.actions, provider, std::move(item),
        TappedItemPlace{.siblings = std::nullopt, .index = std::nullopt});
    co_await std::move(playing);
}

void UserProfileViewController::openFriendManager()
{
    if (m_pushes.friendManager)
        m_pushes.friendManager();
}

void UserProfileViewController::openLibrary()
{
    if (m_pushes.library)
        m_pushes.library();
}

QCoro::QmlTask UserProfileViewController::openEditProfile()
{
    return quietly(editProfile());
}

QCoro::Task<> UserProfileViewController::editProfile()
{
    QPointer self(this);
    // A copy, because the bloc's state can be replaced while the editor is open.
    const std::optional<Member> member = m_in.bloc->state().member;
    if (!member || !m_in.bloc->state().isOwnProfile || !m_in.profile.support)
        co_return;
    QCoro::Task<bool> editing = m_in.profile.support->openEditProfile(context(), *member);
    const bool saved = co_await std::move(editing);
    // Only a save reloads, and only if the page still exists; leaving the editor without saving
    // keeps the state as it is.
    if (saved && self)
        self->m_in.bloc->blocToFetch(self->m_in.memberId);
}

void UserProfileViewController::logout()
{
    // Does nothing on another member's page, whatever QML calls.
    if (isOwnProfile() && m_in.profile.support)
        m_in.profile.support->logout();
}

} // namespace orvia

#include "moc_user_profile_view.cpp"
