#include "orvia_one/app/orvia_one_lite_app.h"

#include "core/detach.h"
#include "core/notice_dismissal_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_periphery_wiring.h"
#include "orvia_one/app/content_list_wiring.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/kugou_tab_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/app/service_screen_wiring.h"
#include "orvia_one/app/service_setting_wiring.h"
#include "orvia_one/app/service_sub_pages_wiring.h"
#include "orvia_one/app/services_hub_wiring.h"
#include "orvia_one/core/events/refresh_hooks.h"
#include "orvia_one/core/util/portal_file_chooser.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_screens.h"
#include "orvia_one/features/kugou/bloc/kugou_sub_pages.h"
#include "orvia_one/features/kugou/bloc/kugou_tab_screens.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_editor.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/features/service_auth/bloc/service_auth_screens.h"
#include "orvia_one/features/service_feed/bloc/kugou_in_app_pages.h"
#include "orvia_one/features/service_feed/bloc/qobuz_feed_genre_filter.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"
#include "orvia_one/features/service_feed/bloc/service_feed_views.h"
#include "orvia_one/features/service_screens/bloc/service_screen.h"
#include "orvia_one/features/service_settings/bloc/service_setting_screens.h"
#include "orvia_one/features/services/bloc/services_screens.h"
#include "orvia_one/features/shell/bloc/desktop_shell.h"
#include "orvia_one/features/web_view/oauth_redirect.h"
#include "orvia_one/features/web_view/web_view_screens.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/content/service_auth_sync.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A service's sign-in as the feed tabs read it.
template<typename User>
ServiceFeedSignIn feedSignInOf(ServiceAuthBloc<User> &bloc)
{
    QPointer<BlocBase> holder(&bloc);
    auto *auth = &bloc;
    return ServiceFeedSignIn{.holder = &bloc,
        .signedIn = [holder, auth] { return holder && auth->isSignedIn(); },
        .signedOut =
            [holder, auth] {
                return holder
                    && std::holds_alternative<typename ServiceAuthBloc<User>::Unauthenticated>(
                        auth->state());
            },
        .identity = [holder, auth]() -> std::optional<QString> {
            if (!holder)
                return std::nullopt;
            const std::optional<User> user = auth->user();
            if (!user)
                return std::nullopt;
            return serviceTokenOf(*user);
        }};
}

// The maker-cloud account as the feeds read it: its member's id is who is signed in.
ServiceFeedSignIn feedMemberOf(AuthBloc &bloc)
{
    QPointer<AuthBloc> holder(&bloc);
    return ServiceFeedSignIn{.holder = &bloc,
        .signedIn = [holder] { return holder && holder->isAuthenticated(); },
        .signedOut = [holder] { return !holder || !holder->isAuthenticated(); },
        .identity = [holder]() -> std::optional<QString> {
            const std::optional<OrviaUser> member = holder ? holder->currentUser() : std::nullopt;
            if (!member)
                return std::nullopt;
            return member->orviaId;
        }};
}

QCoro::Task<std::optional<QString>> kugouPaymentPageUrl(QPointer<KugouAuthBloc> kugou)
{
    if (!kugou)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> asking = kugou->paymentPageUrl();
    co_return co_await std::move(asking);
}

QCoro::Task<> refreshKugouProfile(QPointer<KugouAuthBloc> kugou, QString base)
{
    if (!kugou)
        co_return;
    ServiceAuthReply reply;
    kugou->add(KugouAuthRefreshProfileEvent{.controlApiBase = std::move(base), .completer = reply});
    QCoro::Task<ResultValue<>> waiting = reply.future();
    co_await std::move(waiting);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The streaming services' sign-in views: an OAuth sign-in opens the in-app browser over the
// shown branch, watched until its redirect; the Kugou SMS sign-in is a page of its own.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpSignInScreens()
{
    AppDependencies &root = *m_inputs.dependencies;
    QPointer<PlayerAwareGoRouter> router(m_router.get());
    m_serviceAuthScreens = std::make_unique<ServiceAuthScreens>(ServiceAuthScreenInputs{
        .tidal = &root.tidalAuthBloc(),
        .qobuz = &root.qobuzAuthBloc(),
        .bugs = &root.bugsAuthBloc(),
        .kugou = &root.kugouAuthBloc(),
        .appleMusic = &root.appleMusicAuthBloc(),
        .controlApiBase
        = [connection = root.connectionGetter()] { return connection().controlApiBase(); },
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .clock = m_inputs.clock,
        .redirectCode = oauthRedirectCode,
        .openWebPage
        = [this](QUrl page,
              OAuthSignInController::Watch watch) { openSignInWebPage(page, std::move(watch)); },
        .openSmsLogin = [this] { openKugouSmsLoginPage(); },
        .closePage =
            [router] {
                if (router)
                    router->pop();
            },
    });
    return m_serviceAuthScreens->screenPages();
}

BugsThemeScreens &OrviaOneLiteApp::bugsThemeScreens() const
{
    return *m_serviceSubPages->bugsTheme;
}

KugouSubPages &OrviaOneLiteApp::kugouSubPages() const
{
    return *m_serviceSubPages->kugou;
}

// The services' settings panes; the Qobuz pane's download link opens its page on the shown
// branch.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpServiceSettingScreens()
{
    QPointer<PlayerAwareGoRouter> router(m_router.get());
    m_serviceSettingScreens = std::make_unique<ServiceSettingScreens>(serviceSettingInputs(
        *m_inputs.dependencies, m_dialogs.get(), m_toastBloc.get(), m_inputs.clock, [router] {
            if (router)
                detach(router->push(u"/qobuz/download"_s), u"serviceSetting.downloads"_s);
        }));
    m_kugouTabScreens = makeKugouTabScreens(*m_inputs.dependencies, m_router.get(), m_dialogs.get(),
        m_gridColumns.get(), m_inputs.clock,
        [this] { detach(openKugouVipPayment(), u"kugou.openVip"_s); },
        {.events = m_inputs.events, .suppression = m_inputs.suppression});
    return m_serviceSettingScreens->screenPages();
}

// The five service root screens. The feeds are made after the screens' pages, so the screens
// read them when they are made.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpServiceScreens()
{
    m_serviceScreens = makeServiceScreens(ServiceScreenParts{.root = m_inputs.dependencies,
        .tracker = m_currentService.get(),
        .authSync = m_serviceAuthSync.get(),
        .analytics = m_periphery->analytics.get(),
        .frameWait = m_frameWait,
        .prefetchers = [this] { return m_feedPrefetchers.get(); },
        .feedViews = [this] { return m_serviceFeedViews.get(); },
        .authScreens = m_serviceAuthScreens.get(),
        .settingScreens = m_serviceSettingScreens.get(),
        .kugouTabScreens = [this] { return m_kugouTabScreens.get(); },
        .busy = std::make_shared<const DeviceRefreshRunner>(DeviceRefreshRunner::Inputs{
            .busy = &m_inputs.dependencies->busyController(), .suppression = m_inputs.suppression}),
        .clock = m_inputs.clock});
    return m_serviceScreens->screenPages();
}

void OrviaOneLiteApp::openKugouSmsLoginPage()
{
    const UrlRouter::ScreenPage sms
        = m_serviceAuthScreens->screenPages().value(u"KugouSmsLoginScreen"_s);
    detach(pushShellPage(m_router->contextOf(-1),
               RoutePage::plain(u"KugouSmsLoginScreen"_s, QUrl(sms.file), sms.properties)),
        u"signIn.smsPage"_s);
}

void OrviaOneLiteApp::openSignInWebPage(
    const QUrl &page, std::function<bool(const QString &)> watch)
{
    UrlRouter::ScreenPage web = m_webViewScreens->screenPages().value(u"InAppWebViewScreen"_s);
    QVariantMap params = m_webViewScreens->watchedPageParams(page, std::move(watch));
    params.insert(u"signIn"_s, true);
    web.properties.insert(u"params"_s, params);
    detach(pushShellPage(m_router->contextOf(-1),
               RoutePage::plain(u"InAppWebViewScreen"_s, QUrl(web.file), web.properties)),
        u"signIn.webPage"_s);
}

// The feed tabs of the five services: their prefetchers follow the sign-ins from here on; the
// service screens make each tab's view through serviceFeedViews().
void OrviaOneLiteApp::setUpServiceFeeds()
{
    AppDependencies &root = *m_inputs.dependencies;
    m_feedPrefetchers = std::make_unique<ServiceFeedPrefetchers>(root.tidalContentInterceptor(),
        root.qobuzContentInterceptor(), root.appleMusicContentInterceptor(),
        root.bugsContentInterceptor(), root.kugouContentInterceptor());
    m_feedSources = std::make_unique<ServiceFeedSources>(
        ServiceFeedSources::Inputs{.tidal = &root.tidalContentInterceptor(),
            .qobuz = &root.qobuzContentInterceptor(),
            .appleMusic = &root.appleMusicContentInterceptor(),
            .bugs = &root.bugsContentInterceptor(),
            .kugou = &root.kugouContentInterceptor(),
            .tidalAuth = ORVIA_UNIT::feedSignInOf(root.tidalAuthBloc()),
            .qobuzAuth = ORVIA_UNIT::feedSignInOf(root.qobuzAuthBloc()),
            .appleMusicAuth = ORVIA_UNIT::feedSignInOf(root.appleMusicAuthBloc()),
            .bugsAuth = ORVIA_UNIT::feedSignInOf(root.bugsAuthBloc()),
            .kugouAuth = ORVIA_UNIT::feedSignInOf(root.kugouAuthBloc()),
            .orviaAuth = ORVIA_UNIT::feedMemberOf(root.authBloc()),
            .prefetchers = m_feedPrefetchers.get(),
            .cacheStore = &root.homeFeedCacheStore(),
            .artistImageFill = &root.artistImageFill(),
            .accountSync = m_inputs.accountSync,
            .orviaHome = &root.orviaHomeInterceptor(),
            .events = m_inputs.events,
            .clock = m_inputs.clock,
            .connection = root.connectionGetter()});
    m_feedSources->followSignIns();
    QPointer<PlayerAwareGoRouter> router(m_router.get());
    QPointer<ToastBloc> toasts(m_toastBloc.get());
    QPointer<KugouAuthBloc> kugou(&root.kugouAuthBloc());
    m_kugouPages = std::make_unique<KugouInAppPages>(KugouInAppPages::Inputs{
        .paymentPageUrl = [kugou] { return ORVIA_UNIT::kugouPaymentPageUrl(kugou); },
        .refreshProfile
        = [kugou](QString base) { return ORVIA_UNIT::refreshKugouProfile(kugou, std::move(base)); },
        .openPage = [this](QString url) { return openKugouPage(QUrl(url)); },
        .controlApiBase
        = [connection = root.connectionGetter()] { return connection().controlApiBase(); },
        .toast =
            [toasts](QString key) {
                if (toasts)
                    toasts->showKey(key);
            }});
    const PlayCommands *actions = &root.contentActionsServices();
    m_feedNotices = std::make_unique<NoticeDismissalStore>(root.preferences());
    const ServiceFeedSignIn qobuzSignIn = ORVIA_UNIT::feedSignInOf(root.qobuzAuthBloc());
    m_qobuzFeedGenres
        = std::make_unique<QobuzFeedGenreFilter>(QobuzFeedGenreFilter::Inputs{.loadGenres
            = [qobuz = &root.qobuzContentInterceptor()] { return qobuzGenreChoices(qobuz); },
            .preferences = &root.preferences(),
            .events = m_inputs.events,
            .cache = m_genreFilters.get(),
            .signIn = qobuzSignIn.holder,
            .signedOut = qobuzSignIn.signedOut});
    m_serviceFeedViews = std::make_unique<ServiceFeedViews>(
        ServiceFeedViewServices{.sources = m_feedSources.get(),
            .navigator = &root.contentNavigator(),
            .guard = m_serviceLoginGuard.get(),
            .kugouPages = m_kugouPages.get(),
            .notices = m_feedNotices.get(),
            .currentBranch
            = [tracker
                  = QPointer(m_currentBranch.get())] { return tracker ? tracker->index() : 0; },
            .tapQueueMode = [actions] { return actions->tapQueueMode(); },
            .qobuzGenreSelection
            = [genres = m_qobuzFeedGenres.get()] { return genres->genreIds(); },
            .qobuzGenres = m_qobuzFeedGenres.get(),
            .context =
                [router](int pageKey) {
                    return router ? router->contextOf(pageKey) : NavigationContext{};
                },
            .busy = std::make_shared<const DeviceRefreshRunner>(DeviceRefreshRunner::Inputs{
                .busy = &root.busyController(), .suppression = m_inputs.suppression}),
            .nextFrame = m_frameWait},
        m_contentSections.get());
}

// A Kugou page full-window over the shell; finishes once the member closed it.
// The in-app pages are made after the sub-pages that open them; a tap before then opens none.
QCoro::Task<> OrviaOneLiteApp::openKugouVipPayment()
{
    if (!m_kugouPages)
        co_return;
    QCoro::Task<> opening = m_kugouPages->openVipPayment(QPointer<QObject>(this));
    co_await std::move(opening);
}

QCoro::Task<> OrviaOneLiteApp::openKugouPage(QUrl page)
{
    UrlRouter::ScreenPage web = m_webViewScreens->screenPages().value(u"InAppWebViewScreen"_s);
    web.properties.insert(u"params"_s,
        m_webViewScreens->watchedPageParams(page, [](const QString &) { return false; }));
    QCoro::Task<QVariant> shown = pushShellPage(m_router->contextOf(-1),
        RoutePage::plain(u"InAppWebViewScreen"_s, QUrl(web.file), web.properties));
    co_await std::move(shown);
}

// The services hub's list and manage pages, and how a service opens from them.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpServicesHub()
{
    if (!m_inputs.events || !m_inputs.clock)
        return {};
    m_servicesHub = makeServicesHubWiring({.root = *m_inputs.dependencies,
        .router = *m_router,
        .shell = m_desktopShell->shell(),
        .branch = *m_currentBranch,
        .authSync = *m_serviceAuthSync,
        .events = *m_inputs.events,
        .clock = *m_inputs.clock,
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .prefetchers = [this] { return m_feedPrefetchers.get(); }});
    return m_servicesHub->screens->screenPages();
}

VuruzIridoChannelEditorServices OrviaOneLiteApp::vuruzIridoEditorSources()
{
    AppDependencies &root = *m_inputs.dependencies;
    return {.download = [this] { return m_artworkDownload.get(); },
        .pickFile = [this]() -> QCoro::Task<std::optional<QString>> {
            return LegacyGalleryPick::pickOne(m_inputs.clock,
                m_fileChooser ? m_fileChooser->asFileChooser() : LegacyGalleryPick::FileChooser{});
        },
        .searchImages =
            [router = QPointer(m_router.get()), search = &root.naverImageSearchInterceptor(),
                clock = m_inputs.clock,
                toasts = QPointer(m_toastBloc.get())](QString query, int max) {
                return searchedImages(router, search, clock, toasts, std::move(query), max);
            }};
}

} // namespace orvia
