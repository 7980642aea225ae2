/*
 * Keeps one source's search tab in step with the search state and turns taps, view-all, retry and
 * the filter bar into navigation, playback or a new search. Each state arrives through update(),
 * which compares it with the copies kept from the last one and refills the section model only when
 * the result differs. The provider is looked up once at construction, and without it taps and
 * view-all open nothing. Waiting work runs in detached coroutines, which check that the view still
 * exists before they touch its members again.
 */
#include "orvia_one/features/search/bloc/global_search_service_tab_view.h"

#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/features/search/bloc/global_search_bloc.h"
#include "orvia_one/features/search/bloc/orvia_home_search_tab_view.h"
#include "orvia_one/features/search/bloc/qobuz_search_filter_view.h"
#include "orvia_one/features/search/bloc/vuruz_irido_search_tab_view.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_list/content_all_source.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The title is stored as given: a translation key for a kind's section, literal text for the top
// hit. Only a track section gets the limit of 5.
ContentModule sectionOf(QString title, QList<ContentItem> items, ContentItemKind kind)
{
    ContentModule module;
    module.title = std::move(title);
    module.items = std::move(items);
    module.layout = searchSectionLayout(kind);
    module.chipRows = 1;
    if (kind == ContentItemKind::track)
        module.trackLimit = 5;
    return module;
}

// Tells view-all which kind to list. An empty section with the trackList layout gives track; an
// empty one with another layout gives unknown.
ContentItemKind kindOfSection(const ContentModule &module)
{
    // A section's kind is that of its items; an empty section's, that of its layout.
    if (!module.items.isEmpty())
        return module.items.first().kind;
    return module.layout == ContentModuleLayout::trackList ? ContentItemKind::track
                                                           : ContentItemKind::unknown;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QList<ContentModule> searchResultModules(SearchService service, const ServiceSearchResult &result)
{
    QList<ContentModule> modules;
    if (result.topHit) {
        ContentModule top
            = sectionOf(searchTopHitTitle(service), {*result.topHit}, result.topHit->kind);
        // A best match that is a track would bring the track limit from sectionOf along; the top
        // section carries none.
        top.trackLimit.reset();
        modules.append(top);
    }
    // The order comes from the source's section list, not from the map. The key decides, not the
    // size: if track answered with an empty list and album is in failedKinds, the result is one
    // empty track section and no album section.
    for (ContentItemKind kind : searchSectionOrder(service)) {
        const auto found = result.items.constFind(kind);
        if (found != result.items.cend() && !result.failedKinds.contains(kind))
            modules.append(sectionOf(searchSectionTitleKey(service, kind), *found, kind));
    }
    return modules;
}

// `services` is held by reference, so the caller's struct must outlive this view. The radio and
// home parts are made here or not at all, which is why their properties can be constant.
GlobalSearchServiceTabView::GlobalSearchServiceTabView(SearchService service,
    const GlobalSearchServices &services, GlobalSearchBloc *bloc, int pageKey, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_services(services)
    , m_bloc(bloc)
    , m_pageKey(pageKey)
    , m_provider(services.parts ? services.parts->providerOf(service) : std::nullopt)
    , m_modules(std::make_unique<ContentModuleListModel>())
{
    // The unique_ptr deletes the model; C++ ownership keeps the QML engine from deleting it too.
    // The same holds for the radio and home views below.
    QQmlEngine::setObjectOwnership(m_modules.get(), QQmlEngine::CppOwnership);
    // The clock is tested before the search is made because the radio view's inputs dereference
    // it. makeRadioSearch() may itself return null, and then no radio view is made.
    std::unique_ptr<VuruzIridoSearchBloc> radio
        = service == SearchService::vuruzIrido && services.parts && services.clock
        ? services.parts->makeRadioSearch()
        : nullptr;
    if (radio) {
        m_radio = std::make_unique<VuruzIridoSearchTabView>(
            VuruzIridoSearchTabView::Inputs{.bloc = std::move(radio),
                .global = bloc,
                .dialogs = services.dialogs,
                .cloud = services.radioCloud,
                .clock = *services.clock});
        QQmlEngine::setObjectOwnership(m_radio.get(), QQmlEngine::CppOwnership);
    }
    if (service == SearchService::orviaHome && m_provider) {
        m_home = std::make_unique<OrviaHomeSearchTabView>(*m_provider, services, bloc, pageKey);
        QQmlEngine::setObjectOwnership(m_home.get(), QQmlEngine::CppOwnership);
    }
}

GlobalSearchServiceTabView::~GlobalSearchServiceTabView() = default;

void GlobalSearchServiceTabView::blocToRetry()
{
    // The holder is watched through a QPointer, so a retry after it is gone does nothing.
    if (m_bloc)
        m_bloc->retry(m_service);
}

QString GlobalSearchServiceTabView::sourceCode() const
{
    return m_provider ? m_provider->id().toUpper() : QString();
}

bool GlobalSearchServiceTabView::isFilterBarShown() const
{
    // The bar stays hidden until at least one filter option has arrived.
    return m_service == SearchService::qobuz && !m_options.isEmpty();
}

QStringList GlobalSearchServiceTabView::filterLabels() const
{
    return qobuzFilterBarLabels(m_filter, m_options);
}

void GlobalSearchServiceTabView::markOpened()
{
    if (m_opened)
        return;
    m_opened = true;
    Q_EMIT openedChanged();
}

void GlobalSearchServiceTabView::update(const GlobalSearchState &state)
{
    const auto found = state.results.constFind(m_service);
    // A source missing from the state becomes nullopt, so an entry that disappears counts as a
    // change and clears the sections.
    const std::optional<ServiceSearchResult> result
        = found == state.results.cend() ? std::nullopt : std::optional(*found);
    const bool qobuz = m_service == SearchService::qobuz;
    // On the other tabs a filter change is ignored and cannot cause an update by itself.
    const bool filterSame
        = !qobuz || (state.qobuzFilter == m_filter && state.qobuzFilterOptions == m_options);
    if (result == m_result && state.query == m_query && filterSame)
        return;
    // This compares with the previous query, so it must come before m_query is overwritten;
    // afterwards the two would be equal and the radio search would not hear of the new text.
    if (m_radio && state.query != m_query)
        m_radio->setQuery(state.query);
    if (m_home)
        m_home->update(state);
    m_query = state.query;
    if (qobuz) {
        m_filter = state.qobuzFilter;
        m_options = state.qobuzFilterOptions;
    }
    // A loading result empties the list and a finished one fills it, so going from no result
    // through loading to loaded counts two rebuilds. A change of query or filter alone leaves the
    // model untouched but still emits changed().
    if (result != m_result) {
        m_result = result;
        ++m_rebuilds;
        m_modules->setModules(m_result && !m_result->isLoading
                ? searchResultModules(m_service, *m_result)
                : QList<ContentModule>());
    }
    Q_EMIT changed();
}

NavigationContext GlobalSearchServiceTabView::context() const
{
    return m_services.navigation ? m_services.navigation->context(m_pageKey) : NavigationContext{};
}

void GlobalSearchServiceTabView::blocToTap(const QVariant &item)
{
    if (item.canConvert<ContentItem>())
        detach(tap(item.value<ContentItem>()), u"globalSearch.tap"_s);
}

// The item is taken by value because the coroutine can outlive the call that started it.
QCoro::Task<> GlobalSearchServiceTabView::tap(ContentItem item)
{
    QPointer self(this);
    if (ServiceLoginGuard *guard = m_services.guard) {
        const bool allowed = co_await guard->guardServiceItemAction(QPointer<QObject>(this), item);
        // The guard may wait for a long time and the tab can close meanwhile, so `self` is tested
        // before any member is read.
        if (!allowed || !self)
            co_return;
    }
    if (!m_provider)
        co_return;
    // The last argument says whether the item's own source tag leads to a provider; the
    // enqueueElsewhere branch repeats the same lookup to get it.
    const SearchTap where = searchItemTap(item, m_provider->id(), m_provider->detailRoute(),
        isZiruzIruzForeignPlaylist(item),
        contentProviderForSource(m_services.sources, searchItemSource(item)).has_value());
    switch (where.action) {
    case SearchTapAction::openForeignPlaylist:
        Q_EMIT acted(u"navigateToDetail:"_s + where.source);
        if (m_services.navigator) {
            QCoro::Task<> opening
                = m_services.navigator->navigateToDetail(context(), item, where.source);
            co_await std::move(opening);
        }
        co_return;
    case SearchTapAction::openDetail: {
        Q_EMIT acted(where.route);
        const NavigationContext here = context();
        // The push is detached, so tap() ends without waiting for it.
        if (here.router && here.isMounted())
            detach(here.router->push(where.route, QVariant::fromValue(item)),
                u"globalSearch.detail"_s);
        co_return;
    }
    case SearchTapAction::playNative:
    case SearchTapAction::enqueueElsewhere: {
        const std::optional<ContentProvider> provider = where.action == SearchTapAction::playNative
            ? m_provider
            : contentProviderForSource(m_services.sources, where.source);
        if (!provider)
            co_return;
        Q_EMIT acted(u"play:"_s + provider->id());
        if (!m_services.play)
            co_return;
        // The answer is not shown: the play commands tell a refusal on their own.
        QCoro::Task<PlayOutcome> playing
            = m_services.play->enqueue(*provider, item, m_services.play->tapQueueMode());
        co_await std::move(playing);
        co_return;
    }
    }
}

void GlobalSearchServiceTabView::blocToViewAll(const QVariant &module)
{
    if (!module.canConvert<ContentModule>() || !m_provider)
        return;
    const ContentModule row = module.value<ContentModule>();
    // On the Qobuz tab the filter is worked into the query text, so the full list searches with
    // the same filter as the section.
    const QString query = m_service == SearchService::qobuz ? m_filter.applyTo(m_query) : m_query;
    const ContentAllSource source{.kind = ContentAllSearch{.query = query,
                                      .kind = kindOfSection(row),
                                      .seeds = row.items,
                                      .total = std::nullopt,
                                      .seedsArePage = false}};
    // qtTrId returns the id itself when it finds no translation, so a literal title comes through
    // unchanged.
    const QString title = qtTrId(row.title.toUtf8().constData());
    Q_EMIT acted(m_provider->viewAllRoute());
    const NavigationContext here = context();
    if (here.router && here.isMounted())
        detach(here.router->push(m_provider->viewAllRoute(),
                   viewAllRouteExtra(QVariant::fromValue(source), title)),
            u"globalSearch.viewAll"_s);
}

void GlobalSearchServiceTabView::blocToOpenFilter()
{
    // One filter page at a time: the flag stays set from opening until the page has closed.
    if (m_filterOpen || !m_services.navigation)
        return;
    detach(openFilter(), u"globalSearch.qobuzFilter"_s);
}

QCoro::Task<> GlobalSearchServiceTabView::openFilter()
{
    QPointer self(this);
    m_filterOpen = true;
    // The apply callback captures this guarded pointer rather than the tab, so a filter applied
    // after the holder is gone is dropped.
    QPointer<GlobalSearchBloc> bloc = m_bloc;
    GlobalSearchNavigation *navigation = m_services.navigation;
    auto *view = new QobuzSearchFilterView(
        {.filter = m_filter,
            .options = m_options,
            .onApply =
                [bloc](QobuzSearchFilter filter) {
                    if (bloc)
                        bloc->add(GlobalSearchQobuzFilterChanged{.filter = std::move(filter)});
                },
            .close =
                [navigation](int pageKey) {
                    const NavigationContext page = navigation->context(pageKey);
                    if (page.navigator)
                        page.navigator->maybePop();
                }},
        this);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    Q_EMIT acted(u"QobuzSearchFilterScreen"_s);
    QCoro::Task<> shown = navigation->pushFilterPage(
        context(), {{u"filter"_s, QVariant::fromValue<QObject *>(view)}});
    co_await std::move(shown);
    // If the tab was destroyed while the page was shown, its child `view` went with it, so neither
    // may be touched here.
    if (!self)
        co_return;
    m_filterOpen = false;
    // Without this each opening would leave another view behind until the tab itself is deleted.
    view->deleteLater();
}

} // namespace orvia

#include "moc_global_search_service_tab_view.cpp"
