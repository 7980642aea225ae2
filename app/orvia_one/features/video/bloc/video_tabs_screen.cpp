/*
 * Builds the state behind the video tabs' page and carries out its taps, loads and sign-in
 * changes. VideoTabsScreens keeps the inputs and makes a VideoTabsScreen per page, which in turn
 * makes the tab frame, the grids and the genres tab. These all hold a reference to that one
 * VideoTabsInputs, so it must outlive them. First loads go through startFirstLoad and taps through
 * tapVideoItem, while a media-tab reload is handed to the shown tab. The favourites grid alone
 * comes and goes, following the signed-in member.
 */
#include "orvia_one/features/video/bloc/video_tabs_screen.h"

#include "core/bloc.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/features/video/bloc/video_genre_bloc.h"
#include "orvia_one/features/video/bloc/video_tabs_view.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Waits for the load and drops its result, so that a list's fetch fits where a Task<> is wanted.
// An exception still reaches whoever awaits this.
QCoro::Task<> firstLoad(QCoro::Task<ResultValue<bool>> load)
{
    co_await std::move(load);
}

QCoro::Task<> nothingToDo()
{
    co_return;
}

QCoro::Task<> genresLoad(QCoro::Task<bool> load)
{
    co_await std::move(load);
}

// A first load under the busy indicator from the page's next frame while `presence` is shown,
// when the root gave a runner.
void startFirstLoad(
    const VideoTabsInputs &in, ScreenPresence presence, QCoro::Task<> load, const QString &tag)
{
    // A QCoro task starts running when it is created, so the load is already under way here; the
    // runner or detach only takes over waiting for it.
    if (in.refresh) {
        detach(in.refresh->scheduleBusyLoad(std::move(presence), std::move(load)), tag);
        return;
    }
    detach(std::move(load), tag);
}

// What a tap on an item of the video tabs does: a genre chip lists its genre, an album (or
// playlist, mix, artist) opens its page, anything else plays.
QCoro::Task<> tapVideoItem(const VideoTabsInputs &in, ContentItem item)
{
    // The coroutine keeps `in` as a reference, not a copy. Each case reads it only before its
    // co_await, and a use after one would need the inputs to be still alive by then.
    if (!in.provider)
        co_return;
    switch (video_tabs_rules::tapOf(item)) {
    case video_tabs_rules::VideoTap::openViewAll: {
        if (!in.router)
            co_return;
        const QString path = memberText(item.raw, "_viewAllPath");
        const ContentAllSource source{ContentAllViewAll{.viewAll = {.path = path, .type = {}}}};
        auto pushing = in.router->push(in.provider->viewAllRoute(),
            viewAllRouteExtra(QVariant::fromValue(source), item.title));
        co_await std::move(pushing);
        co_return;
    }
    case video_tabs_rules::VideoTap::openDetail: {
        if (!in.router)
            co_return;
        auto pushing = in.router->push(in.provider->detailRoute(), QVariant::fromValue(item));
        co_await std::move(pushing);
        co_return;
    }
    case video_tabs_rules::VideoTap::play: {
        // The mode is asked for at each tap, so a changed setting counts from the next tap on.
        const QueuePlayMode mode = in.app ? in.app->tapMode() : QueuePlayMode::directAdd;
        auto playing = in.provider->source().play(std::move(item), mode);
        co_await std::move(playing);
        co_return;
    }
    case video_tabs_rules::VideoTap::nothing:
        co_return;
    }
}

// A tap's task for QML, which never throws: a failed play shows nothing here.
QCoro::Task<QString> quietly(QCoro::Task<> task)
{
    // An exception from the task is rethrown at the co_await, which must therefore stand inside
    // the try. The empty string is the result after success and failure alike.
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        Logging::caught(u"videoTabs.tap"_s, error);
    }
    co_return QString();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

VideoContentGrid::VideoContentGrid(
    const VideoTabsInputs &inputs, QString path, ScreenPresence presence, QObject *parent)
    : QObject(parent), m_in(inputs), m_path(std::move(path))
{
    // Without an app, or when it makes no list, m_bloc stays null; the destructor, blocToTap and
    // onMediaTabRefresh test for that.
    if (!m_in.app)
        return;
    m_bloc = m_in.app->makeList(
        ContentAllSource{ContentAllViewAll{.viewAll = {.path = m_path, .type = QString()}}});
    if (!m_bloc)
        return;
    // The unique_ptr owns the list, so QML's garbage collector must not delete it.
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    startFirstLoad(
        m_in, std::move(presence), firstLoad(m_bloc->fetch(true)), u"videoGrid.firstLoad"_s);
}

VideoContentGrid::~VideoContentGrid()
{
    if (m_bloc)
        m_bloc->close();
}

bool VideoContentGrid::isAlbumLayout() const
{
    return m_path == u"video_albums"_s;
}

QCoro::QmlTask VideoContentGrid::blocToTap(int row)
{
    if (!m_bloc)
        return quietly(nothingToDo());
    // Rows of the model need not match positions in the items, so the row is translated first. A
    // negative position, or one past the items held now, makes the tap do nothing.
    const int position = m_bloc->model()->positionForRow(row);
    if (position < 0 || position >= m_bloc->state().items.size())
        return quietly(nothingToDo());
    // The item is copied into the task, so a reload while the tap is still running cannot change
    // it.
    return quietly(tapVideoItem(m_in, m_bloc->state().items.at(position)));
}

QCoro::Task<> VideoContentGrid::onMediaTabRefresh(bool force)
{
    // Unforced, a list loaded with 20 items is left alone, while one loaded but empty is fetched
    // again.
    if (!m_bloc || (!force && m_bloc->isLoaded() && !m_bloc->state().items.isEmpty()))
        return nothingToDo();
    return firstLoad(m_bloc->fetch());
}

VideoGenreTab::VideoGenreTab(
    const VideoTabsInputs &inputs, ScreenPresence presence, QObject *parent)
    : QObject(parent), m_in(inputs), m_modules(new ContentModuleListModel(this))
{
    if (m_in.provider) {
        m_bloc = std::make_unique<VideoGenreBloc>(
            VideoGenreBloc::Inputs{.interceptor = m_in.provider->source(), .events = m_in.events});
        // Connected before the first fetch, so that no state it emits is missed.
        connect(m_bloc.get(), &BlocBase::stateChanged, this, &VideoGenreTab::showState);
        startFirstLoad(m_in, std::move(presence), genresLoad(m_bloc->blocToFetch()),
            u"videoGenres.firstLoad"_s);
    }
    // Fills the model at once: the genre chips need no load and show even without a provider.
    showState();
}

VideoGenreTab::~VideoGenreTab()
{
    if (m_bloc)
        m_bloc->close();
}

bool VideoGenreTab::isLoading() const
{
    // Without a bloc the tab counts as loading for good. sections() relies on this: once
    // isLoading() is false, m_bloc is not null and its items can be read.
    return !m_bloc || m_bloc->state().loading;
}

QList<ContentModule> VideoGenreTab::sections() const
{
    QList<ContentModule> shown{ContentModule{.title = u"music_genre"_s,
        .items = video_tabs_rules::genreItems(),
        .viewAll = ContentViewAll{.path = u"video_genres"_s, .type = u"CATEGORY"_s},
        .chipRows = 3}};
    if (!isLoading()) {
        // Added after a failed load too, then with an empty list.
        shown.append(ContentModule{.title = u"video_all"_s,
            .items = m_bloc->state().items,
            .viewAll = ContentViewAll{.path = u"video_albums"_s, .type = QString()},
            .chipRows = 1});
    }
    return shown;
}

void VideoGenreTab::showState()
{
    // The model is filled before the signal, so whoever reacts to changed() finds the new sections
    // in place.
    m_modules->setModules(sections());
    Q_EMIT changed();
}

QCoro::QmlTask VideoGenreTab::blocToFetch()
{
    if (!m_bloc)
        return quietly(nothingToDo());
    return quietly(genresLoad(m_bloc->blocToFetch()));
}

void VideoGenreTab::blocToOpenViewAll(const ContentModule &module)
{
    openViewAll(module);
}

void VideoGenreTab::openViewAll(const ContentModule &module)
{
    if (!m_in.router || !m_in.provider)
        return;
    // Route and extra are built from `module` during this call, so the caller's reference need not
    // last until the push ends.
    detach(m_in.router->push(m_in.provider->viewAllRoute(),
               viewAllRouteExtra(QVariant::fromValue(contentAllSectionSource(module)),
                   contentAllSectionTitle(module))),
        u"videoGenres.viewAll"_s);
}

QCoro::QmlTask VideoGenreTab::blocToTap(const QVariant &item)
{
    // QML can pass any value here; one that does not convert to a ContentItem is ignored.
    if (!item.canConvert<ContentItem>())
        return quietly(nothingToDo());
    return quietly(tap(item.value<ContentItem>()));
}

QCoro::Task<> VideoGenreTab::tap(ContentItem item)
{
    // Errors stay in the returned task for the caller to handle; blocToTap wraps it in quietly for
    // QML.
    return tapVideoItem(m_in, std::move(item));
}

void VideoGenreTab::onMediaTabRefresh()
{
    // Unlike the grids, this tab fetches on every reload, whether forced or not and whatever it
    // already shows.
    if (m_bloc)
        detach(genresLoad(m_bloc->blocToFetch()), u"videoGenres.mediaTabRefresh"_s);
}

VideoTabsScreen::VideoTabsScreen(const VideoTabsInputs &inputs, bool inMediaHub, QObject *parent)
    : QObject(parent), m_in(inputs)
{
    std::function<int()> currentBranch;
    // With no app the function stays empty, and m_branchShown below then answers false.
    if (const VideoTabsSupport *app = m_in.app)
        currentBranch = [app] { return app->currentBranch(); };
    m_tabs = new VideoTabsView(
        {.events = m_in.events, .currentBranch = currentBranch, .inMediaHub = inMediaHub}, this);
    // Inside the hub the screen counts as shown while the hub's branch is.
    const int branch = inMediaHub ? ShellBranchIndex::Music : ShellBranchIndex::Video;
    m_branchShown = [current = currentBranch, branch] { return current && current() == branch; };
    // The pages start loading as they are made, and their presence calls m_branchShown and m_tabs,
    // so both must be set before this point.
    m_albums
        = new VideoContentGrid(m_in, u"video_albums"_s, presenceOf(VideoTabsView::Albums), this);
    m_genres = new VideoGenreTab(m_in, presenceOf(VideoTabsView::Genres), this);
    m_identity = new OrviaAuthIdentity({.openLogin = [this] { blocToSignIn(); }}, this);
    QQmlEngine::setObjectOwnership(m_identity, QQmlEngine::CppOwnership);
    if (m_in.authChanges)
        connect(m_in.authChanges, &BlocBase::stateChanged, this, &VideoTabsScreen::followSignIn);
    // Run once by hand for a member already signed in, since the connection reports only later
    // changes.
    followSignIn();
    if (m_in.events) {
        // The hub asks for its reloads itself.
        m_mediaTabRefresh
            = std::make_unique<MediaTabRefresh>(MediaTabRefresh::Inputs{.events = *m_in.events,
                .isActive = m_branchShown,
                .placement = [] { return MediaTabRefresh::Placement::Topmost; },
                .onMediaTabRefresh = [this](bool force, bool) { mediaTabRefresh(force); }});
    }
}

VideoTabsScreen::~VideoTabsScreen()
{
    // Its callbacks reach the tabs and pages of this screen, so it goes before any of them is
    // destroyed.
    m_mediaTabRefresh.reset();
}

void VideoTabsScreen::followSignIn()
{
    std::optional<QString> member;
    if (m_in.account && m_in.account->isSignedIn())
        member = m_in.account->memberId();
    // An auth state that leaves the member as it was keeps the grid and what it has loaded. The
    // second test compares having a member with having a grid, so a member without one still gets
    // it.
    if (member == m_identity->currentMemberId() && member.has_value() == isSignedIn())
        return;
    // The grid is replaced, not reused: going from member A to member B drops A's list before B's
    // is made.
    m_favorites.reset();
    if (member)
        m_favorites = std::make_unique<VideoContentGrid>(
            m_in, u"video_favorite"_s, presenceOf(VideoTabsView::My));
    m_identity->setMember(std::move(member));
    // Sent when one member follows another too: signedIn stays true then, but favorites is a new
    // object and shares this signal. It comes last, so that readers find the grid and the identity
    // both updated.
    Q_EMIT signedInChanged();
}

ScreenPresence VideoTabsScreen::presenceOf(int tab) const
{
    // A pending load can keep these functions longer than the screen lives. The QPointer turns
    // null with the screen, which then reads as not mounted and not active, and isActive tests it
    // before touching a member.
    const QPointer<const VideoTabsScreen> self(this);
    return {.isMounted = [self] { return !self.isNull(); },
        .isActive
        = [self,
              tab] { return self && self->m_branchShown() && self->m_tabs->currentTab() == tab; },
        .nextFrame = m_in.presence.nextFrame};
}

void VideoTabsScreen::blocToSignIn()
{
    // The push's end is not used: a sign-in is noticed through authChanges, which runs
    // followSignIn.
    if (m_in.router)
        detach(m_in.router->push(u"/login"_s), u"videoTabs.signIn"_s);
}

void VideoTabsScreen::mediaTabRefresh(bool force)
{
    switch (m_tabs->currentTab()) {
    case VideoTabsView::Albums:
        detach(m_albums->onMediaTabRefresh(force), u"videoGrid.mediaTabRefresh"_s);
        break;
    case VideoTabsView::Genres:
        m_genres->onMediaTabRefresh();
        break;
    case VideoTabsView::My:
        // Signed out there is no favourites grid, and the reload does nothing.
        if (m_favorites)
            detach(m_favorites->onMediaTabRefresh(force), u"videoGrid.mediaTabRefresh"_s);
        break;
    default:
        // The folder and media library pages are other features' and follow the bus themselves.
        break;
    }
}

VideoTabsScreens::VideoTabsScreens(VideoTabsInputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

VideoTabsScreens::~VideoTabsScreens() = default;

VideoTabsScreen *VideoTabsScreens::createScreen(QObject *page, bool inMediaHub)
{
    if (!page)
        return nullptr;
    // The page becomes the parent and so the owner, which is why a null page gets no screen. The
    // screen refers to m_inputs without copying it, so this object must outlive the page.
    return new VideoTabsScreen(m_inputs, inMediaHub, page);
}

} // namespace orvia

#include "moc_video_tabs_screen.cpp"
