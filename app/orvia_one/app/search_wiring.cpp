#include "orvia_one/app/search_wiring.h"

#include "core/search_history_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/display/app_translations.h"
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
#include "sources/kugou/kugou_source.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_source.h"
#include "sources/tube/tube_source.h"

#include <QPointer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Preview = GlobalSearchPreview;

template<typename Map>
QMap<ContentItemKind, ContentPage> pagesOf(const Map &pages)
{
    QMap<ContentItemKind, ContentPage> out;
    for (const auto &[kind, page] : pages)
        out.insert(kind, page);
    return out;
}

QCoro::Task<Preview> tidalMainPreview(TidalSource *tidal, QString query)
{
    const TidalSource::SearchPreview found = co_await tidal->searchPreviewMain(query);
    co_return Preview{.pages = pagesOf(found.kinds), .topHit = found.topHit};
}

QCoro::Task<Preview> qobuzPreviewOf(QobuzSource *qobuz, QString query, int limit)
{
    const QobuzSource::SearchPreview found = co_await qobuz->searchPreview(query, limit);
    co_return Preview{.pages = pagesOf(found.pages), .topHit = found.top};
}

QCoro::Task<> pushQobuzFilterPage(NavigationContext context, QVariantMap properties)
{
    co_await pushShellPage(context,
        RoutePage::plain(u"QobuzSearchFilterScreen"_s,
            QUrl(u"qrc:/Orvia/Features/Search/QobuzSearchFilterScreen.qml"_s),
            std::move(properties)));
}

QCoro::Task<QStringList> suggestionsWhenInstalled(
    QPointer<ServicesBloc> services, TubeSource *tube, QString text)
{
    if (!services || !isZiruzIruzAppInstalled(services->state()))
        co_return QStringList();
    const QStringList found = co_await tube->searchSuggestions(text);
    co_return found;
}

QCoro::Task<bool> kugouRegionOf(QPointer<KugouAuthBloc> kugou)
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

std::optional<ContentProvider> providerFor(const ContentSources &sources, SearchService service)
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

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

AppGlobalSearch::AppGlobalSearch(const SearchWiringInputs &in, const SearchHistoryStore *history)
    : m_root(in.root)
    , m_content(m_root.contentSources())
    , m_repositories{{SearchService::orviaHome, m_content.orviaHome},
          {SearchService::music, m_content.music}, {SearchService::tidal, m_content.tidal},
          {SearchService::qobuz, m_content.qobuz}, {SearchService::bugs, m_content.bugs},
          {SearchService::kugou, m_content.kugou},
          {SearchService::appleMusic, m_content.appleMusic},
          {SearchService::ziruzIruz, m_content.ziruzIruz},
          {SearchService::vuruzIrido, m_content.vuruzIrido}}
    , m_tidal(&m_root.tidalSource())
    , m_qobuz(&m_root.qobuzSource())
    , m_kugou(&m_root.kugouSource())
    , m_tube(&m_root.tubeSource())
    , m_fill(&m_root.artistImageFill())
    , m_guard(in.guard)
    , m_auth(&m_root.authBloc())
    , m_services(&m_root.servicesBloc())
    , m_kugouAuth(&m_root.kugouAuthBloc())
    , m_router(&in.router)
    , m_history(history)
    , m_clock(in.clock)
    , m_events(in.events)
{ }

AppGlobalSearch::~AppGlobalSearch() = default;

ContentRepository *AppGlobalSearch::repository(SearchService service) const
{
    return m_repositories.value(service);
}

QCoro::Task<GlobalSearchPreview> AppGlobalSearch::tidalPreviewMain(QString query)
{
    return tidalMainPreview(m_tidal, std::move(query));
}

QCoro::Task<ContentPage> AppGlobalSearch::tidalPreviewPlaylists(QString query)
{
    return m_tidal->searchPreviewPlaylists(std::move(query));
}

QCoro::Task<GlobalSearchPreview> AppGlobalSearch::qobuzPreview(QString query, int limit)
{
    return qobuzPreviewOf(m_qobuz, std::move(query), limit);
}

QCoro::Task<QList<QobuzSearchFilterOption>> AppGlobalSearch::qobuzFilters(
    QString language, QString zone)
{
    return m_qobuz->fetchSearchFilters(std::move(language), std::move(zone));
}

QCoro::Task<> AppGlobalSearch::reportKugouSearch(
    QString query, QMap<ContentItemKind, QList<ContentItem>> items)
{
    return m_kugou->reportSearch(std::move(query), std::move(items));
}

QCoro::Task<QStringList> AppGlobalSearch::suggestions(
    QString text, std::shared_ptr<CancelToken> token)
{
    return m_tube->searchSuggestions(std::move(text), std::move(token));
}

QCoro::Task<QList<ContentItem>> AppGlobalSearch::fillArtistImages(
    ContentRepository *source, QList<ContentItem> items)
{
    return m_fill->fillMissingArtistImages(*source, std::move(items));
}

bool AppGlobalSearch::isAvailable(SearchService service) const
{
    const auto signedIn
        = [this](const QString &tag) { return m_guard && m_guard->isServiceLoggedIn(tag); };
    switch (service) {
    case SearchService::music:
        return true;
    case SearchService::orviaHome:
        return m_auth && hasOrviaAccessToken(*m_auth);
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
        return m_services && isZiruzIruzAppInstalled(m_services->state());
    case SearchService::vuruzIrido: {
        if (!m_services)
            return false;
        const auto &installed = m_services->state().installedServices;
        return !installed || installed->contains(MusicService::vuruzIrido);
    }
    }
    return false;
}

QCoro::Task<bool> AppGlobalSearch::kugouRegionAllowed() const
{
    return kugouRegionOf(m_kugouAuth);
}

std::unique_ptr<GlobalSearchBloc> AppGlobalSearch::makeBloc()
{
    return std::make_unique<GlobalSearchBloc>(GlobalSearchBloc::Inputs{.sources = *this,
        .availability = this,
        .languageCode = uiLanguageCode,
        .history = m_history,
        .clock = m_clock});
}

std::unique_ptr<VuruzIridoSearchBloc> AppGlobalSearch::makeRadioSearch()
{
    QPointer<AuthBloc> auth(&m_root.authBloc());
    return std::make_unique<VuruzIridoSearchBloc>(VuruzIridoSearchBloc::Inputs{
        .search = VuruzIridoChannelSearch(m_root.services().vuruzIrido),
        .controlApiBase
        = [connection = m_root.connectionGetter()] { return connection().controlApiBase(); },
        .accessToken = [auth]() -> std::optional<QString> {
            const std::optional<OrviaUser> user = auth ? auth->currentUser() : std::nullopt;
            if (!user || user->accessToken.trimmed().isEmpty())
                return std::nullopt;
            return user->accessToken;
        },
        .events = m_events});
}

std::optional<ContentProvider> AppGlobalSearch::providerOf(SearchService service)
{
    return providerFor(m_content, service);
}

QVariantMap AppGlobalSearch::routeArguments(int pageKey) const
{
    PageStackNavigator *navigator = m_router ? m_router->navigatorOf(pageKey) : nullptr;
    const RoutePage *page = navigator ? navigator->page(pageKey) : nullptr;
    return page ? page->screen.arguments : QVariantMap();
}

NavigationContext AppGlobalSearch::context(int pageKey) const
{
    return m_router ? m_router->contextOf(pageKey) : NavigationContext{};
}

QCoro::Task<> AppGlobalSearch::pushFilterPage(NavigationContext context, QVariantMap properties)
{
    return pushQobuzFilterPage(std::move(context), std::move(properties));
}

SearchWiring::SearchWiring() = default;
SearchWiring::~SearchWiring() = default;

std::unique_ptr<SearchWiring> makeSearchWiring(SearchWiringInputs in)
{
    auto wiring = std::make_unique<SearchWiring>();
    AppDependencies &root = in.root;
    wiring->history = std::make_unique<SearchHistoryStore>(root.preferences());
    wiring->search = std::make_unique<AppGlobalSearch>(in, wiring->history.get());
    AppGlobalSearch *search = wiring->search.get();
    wiring->screens = std::make_unique<GlobalSearchScreens>(GlobalSearchServices{.parts = search,
        .registration = &in.registration,
        .availability = search,
        .availabilityHolders
        = {QPointer<BlocBase>(&root.authBloc()), QPointer<BlocBase>(&root.servicesBloc())},
        .sources = root.contentSources(),
        .navigator = &root.contentNavigator(),
        .guard = in.guard,
        .play = &root.contentActionsServices(),
        .toasts = in.toasts,
        .sections = in.sections,
        .navigation = search,
        .dialogs = in.dialogs,
        .radioCloud = in.radioCloud,
        .clock = &in.clock});
    return wiring;
}

std::function<QCoro::Task<QStringList>(QString text)> headerSuggestions(AppDependencies &root)
{
    QPointer<ServicesBloc> services(&root.servicesBloc());
    TubeSource *tube = &root.tubeSource();
    return [services, tube](
               QString text) { return suggestionsWhenInstalled(services, tube, std::move(text)); };
}

} // namespace orvia
