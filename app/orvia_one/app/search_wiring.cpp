#include "orvia_one/app/search_wiring.h"

#include "core/search_history_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/core/display/app_translations.h"
#include "orvia_one/features/search/bloc/global_search_bloc.h"
#include "orvia_one/features/search/bloc/global_search_screens.h"
#include "orvia_one/features/search/bloc/vuruz_irido_search_bloc.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/search/global_search_registration.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "services/dio_services.h"
#include "services/http/request_options.h"
#include "sources/content_artist_image_fill.h"
#include "sources/kugou/kugou_content_interceptor.h"
#include "sources/qobuz/qobuz_content_interceptor.h"
#include "sources/tidal/tidal_content_interceptor.h"
#include "sources/tube/tube_interceptor.h"

#include <QPointer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Preview = GlobalSearchBloc::Preview;

template<typename Map>
QMap<ContentItemKind, ContentPage> pagesOf(const Map &pages)
{
    QMap<ContentItemKind, ContentPage> out;
    for (const auto &[kind, page] : pages)
        out.insert(kind, page);
    return out;
}

QCoro::Task<Preview> tidalPreviewMain(TidalContentInterceptor *tidal, QString query)
{
    const TidalContentInterceptor::SearchPreview found = co_await tidal->searchPreviewMain(query);
    co_return Preview{.pages = pagesOf(found.kinds), .topHit = found.topHit};
}

QCoro::Task<Preview> qobuzPreview(QobuzContentInterceptor *qobuz, QString query, int limit)
{
    const QobuzContentInterceptor::SearchPreview found
        = co_await qobuz->searchPreview(query, limit);
    co_return Preview{.pages = pagesOf(found.pages), .topHit = found.top};
}

QCoro::Task<> pushFilterPage(NavigationContext context, QVariantMap properties)
{
    co_await pushShellPage(context,
        RoutePage::plain(u"QobuzSearchFilterScreen"_s,
            QUrl(u"qrc:/Orvia/Features/Search/QobuzSearchFilterScreen.qml"_s),
            std::move(properties)));
}

QCoro::Task<QStringList> suggestionsWhenInstalled(
    QPointer<ServicesBloc> services, TubeInterceptor *tube, QString text)
{
    if (!services || !isZiruzIruzAppInstalled(services->state()))
        co_return QStringList();
    const QStringList found = co_await tube->searchSuggestions(text);
    co_return found;
}

QCoro::Task<bool> kugouRegionAllowed(QPointer<KugouAuthBloc> kugou)
{
    if (!kugou)
        co_return false;
    const bool allowed = co_await kugou->isRegionAccessible();
    co_return allowed;
}

QString uiLanguageCode()
{
    const AppTranslator *translator = installedAppTranslator();
    const std::optional<AppLocale> locale
        = translator ? translator->localizations().locale() : std::nullopt;
    return locale ? locale->languageCode() : QString();
}

bool hasOrviaAccessToken(const AuthBloc &auth)
{
    const std::optional<OrviaUser> user = auth.currentUser();
    return auth.isAuthenticated() && user && !user->accessToken.trimmed().isEmpty();
}

// Which sources the member can reach now.
std::function<bool(SearchService)> availability(
    AppDependencies &root, QPointer<ServiceLoginGuard> guard)
{
    QPointer<AuthBloc> auth(&root.authBloc());
    QPointer<ServicesBloc> services(&root.servicesBloc());
    return [guard, auth, services](SearchService service) {
        const auto signedIn
            = [guard](const QString &tag) { return guard && guard->isServiceLoggedIn(tag); };
        switch (service) {
        case SearchService::music:
            return true;
        case SearchService::orviaHome:
            return auth && hasOrviaAccessToken(*auth);
        case SearchService::tidal:
            return signedIn(u"TIDAL"_s);
        case SearchService::qobuz:
            return signedIn(u"QOBUZ"_s);
        case SearchService::bugs:
            return signedIn(u"BUGS"_s);
        case SearchService::kugou:
            return signedIn(u"KUGOU"_s);
        case SearchService::appleMusic:
            return signedIn(u"APPLE_MUSIC"_s);
        case SearchService::ziruzIruz:
            return services && isZiruzIruzAppInstalled(services->state());
        case SearchService::vuruzIrido: {
            if (!services)
                return false;
            const auto &installed = services->state().installedServices;
            return !installed || installed->contains(MusicService::vuruzIrido);
        }
        }
        return false;
    };
}

std::optional<ContentProvider> providerOf(const ContentSources &sources, SearchService service)
{
    const auto over = [](ContentRepository *source, ContentProvider (*make)(ContentRepository &)) {
        return source ? std::optional<ContentProvider>(make(*source)) : std::nullopt;
    };
    switch (service) {
    case SearchService::orviaHome:
        return over(sources.orviaHome, orviaHomeContentProvider);
    case SearchService::music:
        return over(sources.music, musicContentProvider);
    case SearchService::tidal:
        return over(sources.tidal, tidalContentProvider);
    case SearchService::qobuz:
        return over(sources.qobuz, qobuzContentProvider);
    case SearchService::bugs:
        return over(sources.bugs, bugsContentProvider);
    case SearchService::kugou:
        return over(sources.kugou, kugouContentProvider);
    case SearchService::appleMusic:
        return over(sources.appleMusic, appleMusicContentProvider);
    case SearchService::ziruzIruz:
        return over(sources.ziruzIruz, ziruzIruzMyContentProvider);
    case SearchService::vuruzIrido:
        return over(sources.vuruzIrido, vuruzIridoContentProvider);
    }
    return std::nullopt;
}

GlobalSearchBloc::Sources blocSources(AppDependencies &root)
{
    const ContentSources &content = root.contentSources();
    TidalContentInterceptor *tidal = &root.tidalContentInterceptor();
    QobuzContentInterceptor *qobuz = &root.qobuzContentInterceptor();
    KugouContentInterceptor *kugou = &root.kugouContentInterceptor();
    TubeInterceptor *tube = &root.tubeInterceptor();
    const ContentArtistImageFill *fill = &root.artistImageFill();
    return GlobalSearchBloc::Sources{
        .repositories = {{SearchService::orviaHome, content.orviaHome},
            {SearchService::music, content.music}, {SearchService::tidal, content.tidal},
            {SearchService::qobuz, content.qobuz}, {SearchService::bugs, content.bugs},
            {SearchService::kugou, content.kugou}, {SearchService::appleMusic, content.appleMusic},
            {SearchService::ziruzIruz, content.ziruzIruz},
            {SearchService::vuruzIrido, content.vuruzIrido}},
        .tidalPreviewMain
        = [tidal](QString query) { return tidalPreviewMain(tidal, std::move(query)); },
        .tidalPreviewPlaylists
        = [tidal](QString query) { return tidal->searchPreviewPlaylists(std::move(query)); },
        .qobuzPreview = [qobuz](QString query,
                            int limit) { return qobuzPreview(qobuz, std::move(query), limit); },
        .qobuzFilters =
            [qobuz](QString language, QString zone) {
                return qobuz->fetchSearchFilters(std::move(language), std::move(zone));
            },
        .kugouReport =
            [kugou](QString query, QMap<ContentItemKind, QList<ContentItem>> items) {
                return kugou->reportSearch(std::move(query), std::move(items));
            },
        .suggestions =
            [tube](QString text, std::shared_ptr<CancelToken> token) {
                return tube->searchSuggestions(std::move(text), std::move(token));
            },
        .fillArtistImages =
            [fill](ContentRepository *source, QList<ContentItem> items) {
                return fill->fillMissingArtistImages(*source, std::move(items));
            }};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SearchWiring::SearchWiring() = default;
SearchWiring::~SearchWiring() = default;

std::unique_ptr<SearchWiring> makeSearchWiring(SearchWiringInputs in)
{
    auto wiring = std::make_unique<SearchWiring>();
    AppDependencies &root = in.root;
    wiring->history = std::make_unique<SearchHistoryStore>(root.preferences());
    const std::function<bool(SearchService)> isAvailable
        = availability(root, QPointer<ServiceLoginGuard>(in.guard));
    QPointer<KugouAuthBloc> kugouAuth(&root.kugouAuthBloc());
    const std::function<QCoro::Task<bool>()> kugouRegion
        = [kugouAuth] { return kugouRegionAllowed(kugouAuth); };
    const SearchHistoryStore *history = wiring->history.get();
    Clock *clock = &in.clock;
    GlobalSearchBloc::Sources sources = blocSources(root);
    const ContentSources content = root.contentSources();
    QPointer<PlayerAwareGoRouter> router(&in.router);
    wiring->screens = std::make_unique<GlobalSearchScreens>(GlobalSearchServices{.makeBloc
        =
            [sources, isAvailable, kugouRegion, history, clock] {
                return std::make_unique<GlobalSearchBloc>(
                    GlobalSearchBloc::Inputs{.sources = sources,
                        .isAvailable = isAvailable,
                        .kugouRegion = kugouRegion,
                        .languageCode = uiLanguageCode,
                        .history = history,
                        .clock = *clock});
            },
        .registration = &in.registration,
        .isAvailable = isAvailable,
        .kugouRegion = kugouRegion,
        .availabilityHolders
        = {QPointer<BlocBase>(&root.authBloc()), QPointer<BlocBase>(&root.servicesBloc())},
        .providerOf = [content](SearchService service) { return providerOf(content, service); },
        .sources = content,
        .navigator = &root.contentNavigator(),
        .guard = in.guard,
        .play = &root.contentActionsServices(),
        .toasts = in.toasts,
        .sections = in.sections,
        .routeArguments =
            [router](int pageKey) {
                PageStackNavigator *navigator = router ? router->navigatorOf(pageKey) : nullptr;
                const RoutePage *page = navigator ? navigator->page(pageKey) : nullptr;
                return page ? page->screen.arguments : QVariantMap();
            },
        .context
        = [router](
              int pageKey) { return router ? router->contextOf(pageKey) : NavigationContext{}; },
        .makeRadioSearch =
            [&root, events = in.events] {
                QPointer<AuthBloc> auth(&root.authBloc());
                return std::make_unique<VuruzIridoSearchBloc>(
                    VuruzIridoSearchBloc::Inputs{.service = root.services().vuruzIrido,
                        .controlApiBase
                        = [connection
                              = root.connectionGetter()] { return connection().controlApiBase(); },
                        .accessToken = [auth]() -> std::optional<QString> {
                            const std::optional<OrviaUser> user
                                = auth ? auth->currentUser() : std::nullopt;
                            if (!user || user->accessToken.trimmed().isEmpty())
                                return std::nullopt;
                            return user->accessToken;
                        },
                        .events = events});
            },
        .dialogs = in.dialogs,
        .radioCloud = in.radioCloud,
        .clock = clock,
        .pushFilterPage = pushFilterPage});
    return wiring;
}

std::function<QCoro::Task<QStringList>(QString text)> headerSuggestions(AppDependencies &root)
{
    QPointer<ServicesBloc> services(&root.servicesBloc());
    TubeInterceptor *tube = &root.tubeInterceptor();
    return [services, tube](
               QString text) { return suggestionsWhenInstalled(services, tube, std::move(text)); };
}

} // namespace orvia
