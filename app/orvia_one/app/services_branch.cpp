#include "orvia_one/app/services_branch.h"

#include "core/detach.h"
#include "core/notice_dismissal_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_periphery_wiring.h"
#include "orvia_one/app/content_list_wiring.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/kugou_account_wiring.h"
#include "orvia_one/app/kugou_tab_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/service_feeds_wiring.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/app/service_screen_wiring.h"
#include "orvia_one/app/service_setting_wiring.h"
#include "orvia_one/app/service_sub_pages_wiring.h"
#include "orvia_one/app/services_hub_wiring.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/app_state/util/portal_file_chooser.h"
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

// The streaming services' sign-in views over their sign-in state holders, asking the app
// through `context` and `pages`.
ServiceAuthScreenInputs serviceAuthScreenInputs(
    const AppScope &app, ServiceSignInContext *context, ServiceSignInPages *pages)
{
    AppDependencies &root = app.root;
    return ServiceAuthScreenInputs{
        .tidal = &root.tidalAuthBloc(),
        .qobuz = &root.qobuzAuthBloc(),
        .bugs = &root.bugsAuthBloc(),
        .kugou = &root.kugouAuthBloc(),
        .appleMusic = &root.appleMusicAuthBloc(),
        .context = context,
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .clock = app.clock,
        .pages = pages,
    };
}

// The five service root screens over the app's scope: `parts` as the app object holds them,
// completed with the root, the frame wait, the busy overlay's refresh runner and the clock.
ServiceScreenParts serviceScreenParts(const AppScope &app, ServiceScreenParts parts)
{
    parts.root = &app.root;
    parts.frameWait = app.frameWait;
    parts.busy = std::make_shared<const DeviceRefreshRunner>(DeviceRefreshRunner::Inputs{
        .busy = &app.root.busyController(), .suppression = app.suppression});
    parts.clock = app.clock;
    return parts;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The sign-in views' way into the app: the connected streamer, the OAuth redirect's reading, the
// in-app browser over the shown branch watched until its redirect, Kugou's SMS sign-in page, and
// the router's pop (nothing once the router went).
struct ServicesBranch::SignInSupport final : ServiceSignInContext, ServiceSignInPages
{
    explicit SignInSupport(ServicesBranch &branch)
        : branch(branch), root(&branch.m_inputs.app.root), router(&branch.m_inputs.app.router)
    { }

    std::optional<QString> controlApiBase() const override
    {
        return root->connection().controlApiBase();
    }
    std::optional<QString> redirectCode(
        const QUrl &address, const QUrl &redirect, const QString &state) const override
    {
        return oauthRedirectCode(address, redirect, state);
    }

    void openWebPage(QUrl page, SignInPageWatch watch) override
    {
        branch.openSignInWebPage(page, std::move(watch));
    }
    void openSmsLogin() override { branch.openKugouSmsLoginPage(); }
    void closePage() override
    {
        if (router)
            router->pop();
    }

    ServicesBranch &branch;
    const AppDependencies *root;
    QPointer<PlayerAwareGoRouter> router;
};

// The feeds and Kugou's tabs of this branch, each null until made.
struct ServicesBranch::LateScreenParts final : ServiceScreenLateParts
{
    explicit LateScreenParts(const ServicesBranch &branch) : branch(branch) { }

    ServiceFeedPrefetchers *prefetchers() const override { return branch.m_feedPrefetchers.get(); }
    ServiceFeedViews *feedViews() const override { return branch.m_serviceFeedViews.get(); }
    KugouTabScreens *kugouTabScreens() const override { return branch.m_kugouTabScreens.get(); }

    const ServicesBranch &branch;
};

ServicesBranch::ServicesBranch(Inputs inputs)
    : m_inputs(std::move(inputs))
    , m_kugouAccount(std::make_unique<AppKugouAccount>(
          AppKugouAccount::Inputs{.kugou = m_inputs.app.root.kugouAuthBloc(),
              .router = &m_inputs.app.router,
              .openVipPayment = [this] { return openKugouVipPayment(); }}))
    , m_lateScreenParts(std::make_unique<LateScreenParts>(*this))
{ }

ServicesBranch::~ServicesBranch() = default;

// The Bugs theme page and the Kugou profile, quality and free-listening pages.
QHash<QString, UrlRouter::ScreenPage> ServicesBranch::setUpServiceSubPages()
{
    AppDependencies &root = m_inputs.app.root;
    m_serviceSubPages
        = std::make_unique<ServiceSubPages>(makeServiceSubPages(root, m_inputs.app.router,
            m_inputs.app.clock, m_inputs.app.toasts, m_inputs.guard, m_kugouAccount->port(),
            [suppression = QPointer<OverlaySuppressionRegistry>(m_inputs.app.suppression),
                health = QPointer<DeviceHealthBloc>(&root.deviceHealthBloc())] {
                return isDeviceErrorCoveringUi(suppression, health);
            }));
    QHash<QString, UrlRouter::ScreenPage> pages = m_serviceSubPages->bugsTheme->screenPages();
    pages.insert(m_serviceSubPages->kugou->screenPages());
    return pages;
}

// The streaming services' sign-in views: an OAuth sign-in opens the in-app browser over the
// shown branch, watched until its redirect; the Kugou SMS sign-in is a page of its own; a
// finished sign-in closes the page it is on.
QHash<QString, UrlRouter::ScreenPage> ServicesBranch::setUpSignInScreens()
{
    m_signInSupport = std::make_unique<SignInSupport>(*this);
    m_serviceAuthScreens = std::make_unique<ServiceAuthScreens>(
        serviceAuthScreenInputs(m_inputs.app, m_signInSupport.get(), m_signInSupport.get()));
    return m_serviceAuthScreens->screenPages();
}

BugsThemeScreens &ServicesBranch::bugsThemeScreens() const
{
    return *m_serviceSubPages->bugsTheme;
}

KugouSubPages &ServicesBranch::kugouSubPages() const
{
    return *m_serviceSubPages->kugou;
}

KugouPageReports &ServicesBranch::kugouPageReports() const
{
    return *m_kugouAccount;
}

// The services' settings panes; the Qobuz pane's download link opens its page on the shown
// branch.
QHash<QString, UrlRouter::ScreenPage> ServicesBranch::setUpServiceSettingScreens()
{
    QPointer<PlayerAwareGoRouter> router(&m_inputs.app.router);
    m_serviceSettingScreens = std::make_unique<ServiceSettingScreens>(serviceSettingInputs(
        m_inputs.app.root, m_inputs.app.dialogs, m_inputs.app.toasts, m_inputs.app.clock, [router] {
            if (router)
                detach(router->push(u"/qobuz/download"_s), u"serviceSetting.downloads"_s);
        }));
    m_kugouRecommend
        = std::make_unique<AppKugouRecommend>(AppKugouRecommend::Inputs{.root = m_inputs.app.root,
            .router = &m_inputs.app.router,
            .suppression = m_inputs.app.suppression});
    m_kugouTabScreens = makeKugouTabScreens(m_inputs.app.root, m_inputs.app.dialogs,
        m_inputs.app.gridColumns, m_inputs.app.clock, m_kugouAccount->port(),
        m_kugouRecommend.get(), m_inputs.app.events);
    return m_serviceSettingScreens->screenPages();
}

// The five service root screens. The feeds are made after the screens' pages, so the screens
// read them when they are made.
QHash<QString, UrlRouter::ScreenPage> ServicesBranch::setUpServiceScreens()
{
    m_serviceScreens = makeServiceScreens(serviceScreenParts(m_inputs.app,
        {.tracker = &m_inputs.service,
            .authSync = &m_inputs.authSync,
            .analytics = m_inputs.analytics,
            .frameWait = {},
            .late = m_lateScreenParts.get(),
            .authScreens = m_serviceAuthScreens.get(),
            .settingScreens = m_serviceSettingScreens.get()}));
    return m_serviceScreens->screenPages();
}

void ServicesBranch::openKugouSmsLoginPage()
{
    const UrlRouter::ScreenPage sms
        = m_serviceAuthScreens->screenPages().value(u"KugouSmsLoginScreen"_s);
    detach(pushShellContentRoute(m_inputs.app.router.contextOf(-1),
               RoutePage::plain(u"KugouSmsLoginScreen"_s, QUrl(sms.file), sms.properties)),
        u"signIn.smsPage"_s);
}

void ServicesBranch::openSignInWebPage(const QUrl &page, std::function<bool(const QString &)> watch)
{
    UrlRouter::ScreenPage web = m_inputs.webViews.screenPages().value(u"InAppWebViewScreen"_s);
    QVariantMap params = m_inputs.webViews.watchedPageParams(page, std::move(watch));
    params.insert(u"signIn"_s, true);
    web.properties.insert(u"params"_s, params);
    detach(pushShellContentRoute(m_inputs.app.router.contextOf(-1),
               RoutePage::plain(u"InAppWebViewScreen"_s, QUrl(web.file), web.properties)),
        u"signIn.webPage"_s);
}

// The feed tabs of the five services: their prefetchers follow the sign-ins from here on; the
// service screens make each tab's view through serviceFeedViews().
void ServicesBranch::setUpServiceFeeds(
    GenreFilterCache *genreFilters, ContentSectionServices *sections)
{
    ServiceFeedParts feeds = makeServiceFeeds({.app = m_inputs.app,
        .accountSync = m_inputs.accountSync,
        .genreFilters = genreFilters,
        .guard = m_inputs.guard,
        .branch = &m_inputs.branch,
        .sections = sections,
        .openPage = [this](QUrl page) { return openKugouPage(std::move(page)); }});
    m_feedPrefetchers = std::move(feeds.prefetchers);
    m_feedSignIns = std::move(feeds.signIns);
    m_feedSources = std::move(feeds.sources);
    m_kugouPageSupport = std::move(feeds.kugouPageSupport);
    m_kugouPages = std::move(feeds.kugouPages);
    m_feedNotices = std::move(feeds.notices);
    m_feedViewSupport = std::move(feeds.viewSupport);
    m_serviceFeedViews = std::move(feeds.views);
    m_qobuzFeedGenres = std::move(feeds.qobuzGenres);
}

// A Kugou page full-window over the shell; finishes once the member closed it.
// The in-app pages are made after the sub-pages that open them; a tap before then opens none.
QCoro::Task<> ServicesBranch::openKugouVipPayment()
{
    if (!m_kugouPages)
        co_return;
    QCoro::Task<> opening = m_kugouPages->openVipPayment(QPointer<QObject>(&m_inputs.owner));
    co_await std::move(opening);
}

QCoro::Task<> ServicesBranch::openKugouPage(QUrl page)
{
    UrlRouter::ScreenPage web = m_inputs.webViews.screenPages().value(u"InAppWebViewScreen"_s);
    web.properties.insert(u"params"_s,
        m_inputs.webViews.watchedPageParams(page, [](const QString &) { return false; }));
    QCoro::Task<QVariant> shown = pushShellPage(m_inputs.app.router.contextOf(-1),
        RoutePage::plain(u"InAppWebViewScreen"_s, QUrl(web.file), web.properties));
    co_await std::move(shown);
}

// The services hub's list and manage pages, and how a service opens from them.
QHash<QString, UrlRouter::ScreenPage> ServicesBranch::setUpServicesHub()
{
    if (!m_inputs.app.events || !m_inputs.app.clock)
        return {};
    m_servicesHub = makeServicesHubWiring({.root = m_inputs.app.root,
        .router = m_inputs.app.router,
        .shell = m_inputs.shell,
        .branch = m_inputs.branch,
        .authSync = m_inputs.authSync,
        .events = *m_inputs.app.events,
        .clock = *m_inputs.app.clock,
        .toasts = m_inputs.app.toasts,
        .dialogs = m_inputs.app.dialogs,
        .prefetchers = [this] { return m_feedPrefetchers.get(); }});
    return m_servicesHub->screens->screenPages();
}

} // namespace orvia
