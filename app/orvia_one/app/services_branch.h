#pragma once

// The streaming services' part of the app object: their sign-in views, sub-pages, settings
// panes, root screens, hub and feed tabs.

#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>
#include <QHash>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace orvia {

class AppKugouAccount;
class AppKugouPageSupport;
class AppKugouRecommend;
class BugsThemeScreens;
class ContentSectionServices;
class CurrentBranchTracker;
class CurrentServiceTracker;
class DeviceAccountSyncStatus;
class GenreFilterCache;
class KugouPageReports;
class KugouInAppPages;
class KugouSubPages;
class KugouTabScreens;
class MainShellController;
class NoticeDismissalStore;
class OrviaAnalytics;
class QobuzFeedGenreFilter;
class ServiceAuthScreens;
class ServiceAuthSync;
class ServiceFeedSignIn;
class ServiceFeedSources;
class ServiceFeedViewSupport;
class ServiceFeedViews;
class ServiceLoginGuard;
class ServiceScreens;
class ServiceSettingScreens;
class WebViewScreens;
struct ServiceFeedPrefetchers;
struct ServiceSubPages;
struct ServicesHubWiring;

// Makes and keeps the streaming services' screens for the app object, which calls its set-ups
// in the order the router's pages need them and hands on what they make. Made once the shell,
// the web views and the shown-branch trackers exist; everything it is handed outlives it.
class ServicesBranch
{
public:
    struct Inputs
    {
        AppScope app;
        // The app object: the context of the Kugou pages opened full-window.
        QObject &owner;
        WebViewScreens &webViews;
        MainShellController &shell;
        CurrentBranchTracker &branch;
        CurrentServiceTracker &service;
        ServiceAuthSync &authSync;
        ServiceLoginGuard *guard = nullptr;
        OrviaAnalytics *analytics = nullptr;
        DeviceAccountSyncStatus *accountSync = nullptr;
    };

    explicit ServicesBranch(Inputs inputs);
    ~ServicesBranch();
    ServicesBranch(const ServicesBranch &) = delete;
    ServicesBranch &operator=(const ServicesBranch &) = delete;

    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpSignInScreens();
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpServiceSubPages();
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpServiceSettingScreens();
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpServiceScreens();
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpServicesHub();
    // The feed tabs, once the genre filters and the module sections exist.
    void setUpServiceFeeds(GenreFilterCache *genreFilters, ContentSectionServices *sections);

    // See OrviaOneLiteApp.
    void openSignInWebPage(const QUrl &page, std::function<bool(const QString &)> watch);
    void openKugouSmsLoginPage();
    QCoro::Task<> openKugouVipPayment();

    [[nodiscard]] ServiceAuthScreens &authScreens() const { return *m_serviceAuthScreens; }
    [[nodiscard]] BugsThemeScreens &bugsThemeScreens() const;
    [[nodiscard]] KugouSubPages &kugouSubPages() const;
    [[nodiscard]] ServiceFeedPrefetchers &feedPrefetchers() const { return *m_feedPrefetchers; }
    [[nodiscard]] ServiceFeedViews &feedViews() const { return *m_serviceFeedViews; }
    [[nodiscard]] KugouInAppPages &kugouInAppPages() const { return *m_kugouPages; }
    [[nodiscard]] ServiceSettingScreens &settingScreens() const { return *m_serviceSettingScreens; }
    [[nodiscard]] KugouTabScreens &kugouTabScreens() const { return *m_kugouTabScreens; }
    [[nodiscard]] ServiceScreens &serviceScreens() const { return *m_serviceScreens; }
    // Kugou's page-click reports of the account screens, which the detail pages send too: made
    // with this object, told nothing once the Kugou sign-in went.
    [[nodiscard]] KugouPageReports &kugouPageReports() const;
    // Null without an event bus or a clock.
    [[nodiscard]] ServicesHubWiring *hub() const { return m_servicesHub.get(); }

private:
    struct SignInSupport;
    struct LateScreenParts;

    QCoro::Task<> openKugouPage(QUrl page);

    Inputs m_inputs;
    // What the sign-in views ask of the app; made with them, gone after them.
    std::unique_ptr<SignInSupport> m_signInSupport;
    // What the Kugou account screens ask of the app; made first, gone after them.
    std::unique_ptr<AppKugouAccount> m_kugouAccount;
    std::unique_ptr<ServicesHubWiring> m_servicesHub;
    std::unique_ptr<ServiceAuthScreens> m_serviceAuthScreens;
    std::unique_ptr<ServiceSubPages> m_serviceSubPages;
    std::unique_ptr<ServiceFeedPrefetchers> m_feedPrefetchers;
    // Go after the feeds that read them.
    std::vector<std::unique_ptr<ServiceFeedSignIn>> m_feedSignIns;
    std::unique_ptr<ServiceFeedSources> m_feedSources;
    std::unique_ptr<AppKugouPageSupport> m_kugouPageSupport;
    std::unique_ptr<KugouInAppPages> m_kugouPages;
    std::unique_ptr<NoticeDismissalStore> m_feedNotices;
    // Where the feed views stand in the app; gone after them.
    std::unique_ptr<ServiceFeedViewSupport> m_feedViewSupport;
    std::unique_ptr<ServiceFeedViews> m_serviceFeedViews;
    // The Qobuz feed tabs' one genre filter; the feed views hold it weakly.
    std::unique_ptr<QobuzFeedGenreFilter> m_qobuzFeedGenres;
    std::unique_ptr<ServiceSettingScreens> m_serviceSettingScreens;
    // What the Kugou recommendations ask of the app; gone after the screens' maker.
    std::unique_ptr<AppKugouRecommend> m_kugouRecommend;
    std::unique_ptr<KugouTabScreens> m_kugouTabScreens;
    // The feeds and Kugou's tabs as the service screens ask for them; gone after the screens.
    std::unique_ptr<LateScreenParts> m_lateScreenParts;
    std::unique_ptr<ServiceScreens> m_serviceScreens;
};

} // namespace orvia
