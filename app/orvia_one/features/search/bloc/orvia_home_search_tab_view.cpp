/*
 * Keeps a paged playlist list in step with the global answer for the cloud source and reports the
 * list's total back. update() compares a key made from each answer and either leaves the list
 * alone or replaces it with one seeded from that answer. The list's changes arrive in
 * followList(), which passes on its toast and then its count. That count can lead to another
 * update(), so a list may be replaced from inside its own signal.
 */
#include "orvia_one/features/search/bloc/orvia_home_search_tab_view.h"

#include "core/detach.h"
#include "orvia_one/features/search/bloc/global_search_bloc.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_all_events.h"
#include "orvia_one/shared/shell/music_service.h"
#include "ui_kit/toast_bloc.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// For "jazz" with 20 playlists the key is "jazz-20-57" when the total is 57 and "jazz-20--1" when
// none was reported.
QString orviaHomeSearchListKey(const QString &query, const ServiceSearchResult &result)
{
    const int found = int(result.items.value(ContentItemKind::playlist).size());
    const int total = result.counts.value(ContentItemKind::playlist, -1);
    return u"%1-%2-%3"_s.arg(query).arg(found).arg(total);
}

OrviaHomeSearchTabView::OrviaHomeSearchTabView(ContentProvider provider,
    const GlobalSearchServices &services, QPointer<GlobalSearchBloc> global, int pageKey,
    QObject *parent)
    : QObject(parent)
    , m_provider(std::move(provider))
    , m_services(services)
    , m_global(std::move(global))
    , m_pageKey(pageKey)
{ }

OrviaHomeSearchTabView::~OrviaHomeSearchTabView()
{
    dropList();
}

// m_list is null as soon as this returns, though the object itself lives on until the event loop
// deletes it.
void OrviaHomeSearchTabView::dropList()
{
    if (!m_list)
        return;
    // What the list tells while it goes is not this tab's any more.
    disconnect(m_list.get(), nullptr, this, nullptr);
    m_list->close();
    // Later: the list may be telling its own change right now.
    m_list.release()->deleteLater();
}

void OrviaHomeSearchTabView::update(const GlobalSearchState &state)
{
    const auto found = state.results.constFind(SearchService::orviaHome);
    const bool failed = found != state.results.cend() && found->hasFailed();
    if (found == state.results.cend() || found->isLoading || failed) {
        // Forgetting the key makes the next good answer build a new list, even when a retry brings
        // the same numbers as before.
        m_key.clear();
        // Repeated loading or failed states signal nothing; only a list that goes or a changed
        // failure does.
        if (m_list || failed != m_failed) {
            dropList();
            m_failed = failed;
            Q_EMIT listChanged();
        }
        return;
    }
    m_failed = false;
    const QString key = orviaHomeSearchListKey(state.query, *found);
    // The same answer keeps the list, and with it the pages loaded since.
    if (key == m_key)
        return;
    m_key = key;
    // Kept for the reports: a count has to name the query its list was made for.
    m_query = state.query;
    const QList<ContentItem> playlists = found->items.value(ContentItemKind::playlist);
    const auto total = found->counts.constFind(ContentItemKind::playlist);
    dropList();
    // A missing total is passed as nullopt, so it stays distinct from a reported total of 0.
    m_list = std::make_unique<ContentAllBloc>(ContentAllBloc::Inputs{
        .repository = m_provider.source(),
        .source = ContentAllSource{.kind
            = ContentAllSearch{.query = state.query,
                .kind = ContentItemKind::playlist,
                .seeds = playlists,
                .total = total == found->counts.cend() ? std::nullopt : std::optional<int>(*total),
                .seedsArePage = true}},
        .shows = [services = &m_services](const ContentItem &item) {
            // The video service's playlists only where the streamer has its app.
            return !isZiruzIruzContentItem(item) || !services->availability
                || services->availability->isAvailable(SearchService::ziruzIruz);
        }});
    QQmlEngine::setObjectOwnership(m_list.get(), QQmlEngine::CppOwnership);
    // Reset for the new list: its first state that is not loading reports a count, even if the old
    // list ended with the same total.
    m_wasLoading = true;
    m_lastTotal = -2;
    m_lastToast.clear();
    // Connected before the first fetch, so changes made during add() are not missed.
    connect(m_list.get(), &BlocBase::stateChanged, this, &OrviaHomeSearchTabView::followList);
    m_list->add(ContentAllFetchEvent{.initial = true});
    Q_EMIT listChanged();
}

void OrviaHomeSearchTabView::followList()
{
    ContentAllBloc *list = m_list.get();
    if (!list)
        return;
    const bool loading = list->isLoading();
    const int total = list->total();
    // Worked out before the remembered values are overwritten. A report needs loading to have just
    // ended or the total to have changed: 57 after 57 is silent, 60 after 57 is told.
    const bool report = !loading && (m_wasLoading || total != m_lastTotal) && m_global;
    // A negative total means none is known, so the list's own count is reported instead.
    const int count = total >= 0 ? total : list->count();
    m_wasLoading = loading;
    m_lastTotal = total;
    const QString toast = list->toastMessage();
    if (toast != m_lastToast) {
        // Remembered before the list is told the toast was shown, so a state change during that
        // call does not show it twice.
        m_lastToast = toast;
        if (!toast.isEmpty()) {
            if (m_services.toasts)
                m_services.toasts->show(toast);
            list->blocToToastShown();
        }
    }
    // Last: the global search may answer at once with a new first page, which replaces this
    // list.
    if (report)
        m_global->add(GlobalSearchCountOverrideEvent{
            .query = m_query, .service = SearchService::orviaHome, .count = count});
}

void OrviaHomeSearchTabView::blocToRetry()
{
    if (m_global)
        m_global->retry(SearchService::orviaHome);
}

void OrviaHomeSearchTabView::blocToTap(const QVariant &item)
{
    if (item.canConvert<ContentItem>())
        detach(tap(item.value<ContentItem>()), u"globalSearch.orviaHomeTap"_s);
}

QCoro::Task<> OrviaHomeSearchTabView::tap(ContentItem item)
{
    // The tab may go while the login guard waits, so no member is read after that wait until
    // `self` is checked.
    QPointer self(this);
    if (ServiceLoginGuard *guard = m_services.guard) {
        const bool allowed = co_await guard->guardServiceItemAction(QPointer<QObject>(this), item);
        if (!allowed || !self)
            co_return;
    }
    if (!m_services.navigator || !m_services.navigation)
        co_return;
    QCoro::Task<> opening = m_services.navigator->navigateToDetail(
        m_services.navigation->context(m_pageKey), item, u"ORVIA"_s);
    // Nothing of this tab is read from here on, so opening the page may outlast it.
    co_await std::move(opening);
}

} // namespace orvia

#include "moc_orvia_home_search_tab_view.cpp"
