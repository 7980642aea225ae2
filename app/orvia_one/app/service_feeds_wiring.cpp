/*
 * Builds the streaming services' feed tabs from the root's objects and returns them as one
 * ServiceFeedParts that owns them. Small adapters turn each sign-in holder into a
 * ServiceFeedSignIn, which the feed sources and the Qobuz genre filter borrow by raw pointer.
 * makeServiceFeeds creates the pieces in dependency order, and the views come last because they
 * point at most of the others. The adapters watch their holders through QPointer, so a holder that
 * is destroyed first reads as absent and is not called.
 */
#include "orvia_one/app/service_feeds_wiring.h"

#include "core/notice_dismissal_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/content_list_wiring.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/features/service_feed/bloc/kugou_in_app_pages.h"
#include "orvia_one/features/service_feed/bloc/qobuz_feed_genre_filter.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"
#include "orvia_one/features/service_feed/bloc/service_feed_views.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "sources/apple_music/apple_music_source.h"
#include "sources/bugs/bugs_source.h"
#include "sources/cloud/orvia_home_source.h"
#include "sources/kugou/kugou_source.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_source.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A service's sign-in as the feed tabs read it; nothing once its state holder went.
template<typename User>
class BlocFeedSignIn final : public ServiceFeedSignIn
{
public:
    // Both members point at the same bloc. The QPointer turns null when the bloc is destroyed,
    // while the typed pointer gives access to the sign-in calls that BlocBase lacks.
    explicit BlocFeedSignIn(ServiceAuthBloc<User> &bloc) : m_holder(&bloc), m_auth(&bloc) { }

    [[nodiscard]] BlocBase *holder() const override { return m_holder; }
    [[nodiscard]] bool signedIn() const override { return m_holder && m_auth->isSignedIn(); }
    // Not the opposite of signedIn(): a bloc that is still loading, or one that is gone, answers
    // false to both. Only the Unauthenticated state counts as signed out.
    [[nodiscard]] bool signedOut() const override
    {
        return m_holder
            && std::holds_alternative<typename ServiceAuthBloc<User>::Unauthenticated>(
                m_auth->state());
    }
    // Who is signed in, told by the token that serviceTokenOf takes from the user. Without a
    // holder or a user there is no identity, which is distinct from an empty string.
    [[nodiscard]] std::optional<QString> identity() const override
    {
        if (!m_holder)
            return std::nullopt;
        const std::optional<User> user = m_auth->user();
        if (!user)
            return std::nullopt;
        return serviceTokenOf(*user);
    }

private:
    QPointer<BlocBase> m_holder;
    // Does not turn null when the bloc goes, so read it only after m_holder has been checked, as
    // each method above does.
    ServiceAuthBloc<User> *m_auth;
};

// The maker-cloud account as the feeds read it: its member's id is who is signed in.
class MemberFeedSignIn final : public ServiceFeedSignIn
{
public:
    explicit MemberFeedSignIn(AuthBloc &bloc) : m_holder(&bloc) { }

    [[nodiscard]] BlocBase *holder() const override { return m_holder; }
    [[nodiscard]] bool signedIn() const override { return m_holder && m_holder->isAuthenticated(); }
    // Here a holder that is gone counts as signed out, whereas BlocFeedSignIn then answers false
    // to both questions. With this adapter exactly one of signedIn() and signedOut() is true.
    [[nodiscard]] bool signedOut() const override
    {
        return !m_holder || !m_holder->isAuthenticated();
    }
    [[nodiscard]] std::optional<QString> identity() const override
    {
        const std::optional<OrviaUser> member = m_holder ? m_holder->currentUser() : std::nullopt;
        if (!member)
            return std::nullopt;
        return member->orviaId;
    }

private:
    QPointer<AuthBloc> m_holder;
};

// Keeps `signIn` in the feeds' parts and hands it out.
template<typename SignIn>
ServiceFeedSignIn *kept(ServiceFeedParts &parts, std::unique_ptr<SignIn> signIn)
{
    // The vector owns the adapter through a unique_ptr, so later push_backs, or a move of the
    // whole parts, move only the owning pointer. The raw pointer returned here stays valid until
    // the adapter itself is destroyed.
    parts.signIns.push_back(std::move(signIn));
    return parts.signIns.back().get();
}

template<typename User>
ServiceFeedSignIn *feedSignInOf(ServiceFeedParts &parts, ServiceAuthBloc<User> &bloc)
{
    return kept(parts, std::make_unique<BlocFeedSignIn<User>>(bloc));
}

// A free function taking the QPointer by value, so the coroutine frame has its own copy and never
// reaches back into the AppKugouPageSupport that started it. The holder is tested before the call
// and not touched after it.
QCoro::Task<std::optional<QString>> kugouPaymentPageUrl(QPointer<KugouAuthBloc> kugou)
{
    if (!kugou)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> asking = kugou->paymentPageUrl();
    co_return co_await std::move(asking);
}

// Turns an event into something to wait for: the event carries a copy of the reply, and the task
// finishes when that reply is completed. Without a holder it finishes at once. Like the function
// above, it uses no member of the page support.
QCoro::Task<> refreshKugouProfile(QPointer<KugouAuthBloc> kugou, QString base)
{
    if (!kugou)
        co_return;
    ServiceAuthReply reply;
    kugou->add(KugouAuthRefreshProfileEvent{.controlApiBase = std::move(base), .completer = reply});
    QCoro::Task<ResultValue<>> waiting = reply.future();
    co_await std::move(waiting);
}

// The feed views' place in the app: the shell's shown branch, the router's pages, and the
// play commands' tap queue mode. Answers as if on the first branch with pages nowhere once the
// tracker or the router went.
class AppServiceFeedViewSupport final : public ServiceFeedViewSupport
{
public:
    AppServiceFeedViewSupport(
        CurrentBranchTracker *branch, PlayerAwareGoRouter &router, const PlayCommands &actions)
        : m_tracker(branch), m_router(&router), m_actions(&actions)
    { }

    // The tracker may be null from the start, since the inputs allow no branch; index 0 then
    // stands for the first branch.
    int currentBranch() const override { return m_tracker ? m_tracker->index() : 0; }
    NavigationContext context(int pageKey) const override
    {
        return m_router ? m_router->contextOf(pageKey) : NavigationContext{};
    }
    QueuePlayMode tapQueueMode() const override { return m_actions->tapQueueMode(); }

private:
    QPointer<CurrentBranchTracker> m_tracker;
    QPointer<PlayerAwareGoRouter> m_router;
    // A plain pointer with no guard, unlike the two above, so the play commands must outlive this
    // object.
    const PlayCommands *m_actions;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Kugou's holder is looked up once, here, and watched from then on. The root is kept by reference
// and must outlive this object, since controlApiBase() asks it for the connection each time.
AppKugouPageSupport::AppKugouPageSupport(Inputs inputs)
    : m_root(inputs.root)
    , m_kugou(&inputs.root.kugouAuthBloc())
    , m_toasts(inputs.toasts)
    , m_openPage(std::move(inputs.openPage))
{ }

AppKugouPageSupport::~AppKugouPageSupport() = default;

QCoro::Task<std::optional<QString>> AppKugouPageSupport::paymentPageUrl()
{
    return kugouPaymentPageUrl(m_kugou);
}

QCoro::Task<> AppKugouPageSupport::refreshProfile(QString controlApiBase)
{
    return refreshKugouProfile(m_kugou, std::move(controlApiBase));
}

std::optional<QString> AppKugouPageSupport::controlApiBase() const
{
    return m_root.connection().controlApiBase();
}

// Calling an empty std::function throws, so Inputs::openPage has to be set before a page can be
// opened.
QCoro::Task<> AppKugouPageSupport::openPage(QString url)
{
    return m_openPage(QUrl(url));
}

void AppKugouPageSupport::toast(QString key)
{
    if (m_toasts)
        m_toasts->showKey(key);
}

// The order of the steps follows the order of the members in ServiceFeedParts. Members are
// destroyed in reverse, so the views go first and the prefetchers last, and each part is gone
// before the parts it points at. A new part that borrows from another must be declared after it
// there and made after it here.
ServiceFeedParts makeServiceFeeds(ServiceFeedsInputs in)
{
    ServiceFeedParts parts;
    AppDependencies &root = in.app.root;
    parts.prefetchers = std::make_unique<ServiceFeedPrefetchers>(root.tidalSource(),
        root.qobuzSource(), root.appleMusicSource(), root.bugsSource(), root.kugouSource());
    // Held in a variable because two parts share this adapter: the sources take it as qobuzAuth,
    // and the genre filter below asks it for its holder and its signed-out state.
    ServiceFeedSignIn *qobuzSignIn = feedSignInOf(parts, root.qobuzAuthBloc());
    // Braced initializers run from left to right, and each feedSignInOf or kept call also appends
    // to parts.signIns. With Qobuz added above, the vector ends up with six adapters: Qobuz,
    // Tidal, Apple Music, Bugs, Kugou and the member.
    parts.sources = std::make_unique<ServiceFeedSources>(
        ServiceFeedSources::Inputs{.tidal = &root.tidalSource(),
            .qobuz = &root.qobuzSource(),
            .appleMusic = &root.appleMusicSource(),
            .bugs = &root.bugsSource(),
            .kugou = &root.kugouSource(),
            .tidalAuth = feedSignInOf(parts, root.tidalAuthBloc()),
            .qobuzAuth = qobuzSignIn,
            .appleMusicAuth = feedSignInOf(parts, root.appleMusicAuthBloc()),
            .bugsAuth = feedSignInOf(parts, root.bugsAuthBloc()),
            .kugouAuth = feedSignInOf(parts, root.kugouAuthBloc()),
            .orviaAuth = kept(parts, std::make_unique<MemberFeedSignIn>(root.authBloc())),
            .prefetchers = parts.prefetchers.get(),
            .cacheStore = &root.homeFeedCacheStore(),
            .artistImageFill = &root.artistImageFill(),
            .accountSync = in.accountSync,
            .orviaHome = &root.orviaHomeSource(),
            .events = in.app.events,
            .clock = in.app.clock,
            .connection = root.connectionGetter()});
    parts.sources->followSignIns();
    QPointer<PlayerAwareGoRouter> router(&in.app.router);
    // Made before the pages, which keep raw pointers to it.
    parts.kugouPageSupport = std::make_unique<AppKugouPageSupport>(AppKugouPageSupport::Inputs{
        .root = root, .toasts = in.app.toasts, .openPage = std::move(in.openPage)});
    // One object fills both roles: as membership it answers for the purchase page and the profile,
    // as host it opens pages and shows toasts.
    parts.kugouPages = std::make_unique<KugouInAppPages>(KugouInAppPages::Inputs{
        .membership = parts.kugouPageSupport.get(), .host = parts.kugouPageSupport.get()});
    const PlayCommands *actions = &root.contentActionsServices();
    parts.notices = std::make_unique<NoticeDismissalStore>(root.preferences());
    // The holder is read once, now, but signedOut asks the adapter each time it is called. That
    // lambda and loadGenres capture raw pointers, so the adapter and the Qobuz source must outlive
    // the filter; the adapter does, as signIns is declared before qobuzGenres.
    parts.qobuzGenres = std::make_unique<QobuzFeedGenreFilter>(QobuzFeedGenreFilter::Inputs{
        .loadGenres = [qobuz = &root.qobuzSource()] { return qobuzGenreChoices(qobuz); },
        .preferences = &root.preferences(),
        .events = in.app.events,
        .cache = in.genreFilters,
        .signIn = qobuzSignIn->holder(),
        .signedOut = [qobuzSignIn] { return qobuzSignIn->signedOut(); }});
    parts.viewSupport
        = std::make_unique<AppServiceFeedViewSupport>(in.branch, in.app.router, *actions);
    // Last, because every parts pointer passed here must already exist. The guard and the sections
    // come from the inputs and may be null.
    parts.views = std::make_unique<ServiceFeedViews>(
        ServiceFeedViewServices{.sources = parts.sources.get(),
            .navigator = &root.contentNavigator(),
            .guard = in.guard,
            .kugouPages = parts.kugouPages.get(),
            .notices = parts.notices.get(),
            .support = parts.viewSupport.get(),
            .qobuzGenres = parts.qobuzGenres.get(),
            .busy = std::make_shared<const DeviceRefreshRunner>(DeviceRefreshRunner::Inputs{
                .busy = &root.busyController(), .suppression = in.app.suppression}),
            .nextFrame = in.app.frameWait},
        in.sections);
    // Moving the parts out leaves the objects where they are on the heap, so the raw pointers
    // between them still hold for the caller.
    return parts;
}

} // namespace orvia
