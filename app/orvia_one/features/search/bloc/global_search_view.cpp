/*
 * Turns the search bloc's state into what the page shows: the tab row, the suggestion and history
 * lists, the tab bodies and the selected index. Input goes the other way, as events added to the
 * bloc, and its effect comes back through follow(). m_index is a position in m_tabs, so whatever
 * rebuilds m_tabs has to look the index up again. Tab bodies are made on demand by tabFor() and
 * kept until the page goes. Without a bloc the page still has its tabs, but no bodies and no
 * search.
 */
#include "orvia_one/features/search/bloc/global_search_view.h"

#include "core/detach.h"
#include "orvia_one/features/search/bloc/global_search_bloc.h"
#include "orvia_one/features/search/bloc/global_search_service_tab_view.h"
#include "orvia_one/features/search/bloc/search_list_models.h"
#include "orvia_one/shared/search/global_search_registration.h"
#include "ui_kit/toast_bloc.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// m_inputs is declared before the members that use it, so they read the moved-in copy and not the
// emptied parameter.
GlobalSearchView::GlobalSearchView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_registration(m_inputs.services.registration)
    , m_bloc(m_inputs.services.parts ? m_inputs.services.parts->makeBloc() : nullptr)
    , m_tabModel(std::make_unique<SearchTabListModel>())
    , m_suggestions(std::make_unique<SearchTextListModel>())
    , m_history(std::make_unique<SearchTextListModel>())
{
    // The unique_ptrs own these parentless models; explicit C++ ownership keeps the QML engine
    // from deleting them as well.
    QQmlEngine::setObjectOwnership(m_tabModel.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_suggestions.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_history.get(), QQmlEngine::CppOwnership);
    // Trimmed before it is copied: a route query of blanks becomes empty, so body() begins with
    // the history and start() submits nothing.
    m_inputs.query = m_inputs.query.trimmed();
    m_queryText = m_inputs.query;
    m_tabs = computeVisibleTabs();
    // Needs m_tabs filled. A preselected source without a tab yet, such as Kugou before its region
    // check, gives 0 here and is looked up again by rebuildTabs().
    m_index = indexOf(m_inputs.preselected);
    if (m_bloc) {
        connect(m_bloc.get(), &BlocBase::stateChanged, this, &GlobalSearchView::follow);
        m_history->show(m_bloc->state().history);
    }
    for (const QPointer<BlocBase> &holder : m_inputs.services.availabilityHolders) {
        if (!holder)
            continue;
        // A rebuild moves the selection back to the preselected tab when there is one, so it runs
        // only if the visible sources really differ.
        connect(holder, &BlocBase::stateChanged, this, [this] {
            if (computeVisibleTabs() != m_tabs)
                rebuildTabs(m_inputs.preselected);
        });
    }
    refreshTabs();
    if (m_registration) {
        // The callbacks go through a guarded pointer, so a call that comes after the page is gone
        // does nothing.
        QPointer self(this);
        m_registration->registerPage(
            this,
            [self](const QString &text) {
                if (self)
                    self->submitFromHeader(text);
            },
            [self](const QString &text) {
                if (self)
                    self->updateFromHeader(text);
            });
    }
}

GlobalSearchView::~GlobalSearchView()
{
    if (m_registration)
        m_registration->unregisterPage(this);
    // The tabs read the services this view holds: they go first.
    qDeleteAll(m_tabViews);
    // Children deleted by hand leave the parent's child list, so QObject's destructor does not
    // delete them again; the map must not keep their pointers.
    m_tabViews.clear();
    if (m_bloc)
        m_bloc->close();
}

QString GlobalSearchView::query() const
{
    return m_bloc ? m_bloc->state().query : QString();
}

QString GlobalSearchView::body() const
{
    // The submitted query outranks the text. Since m_queryText decides between the other two, code
    // that changes it has to see that changed() is emitted.
    if (!query().isEmpty())
        return u"results"_s;
    if (!m_queryText.trimmed().isEmpty())
        return u"suggestions"_s;
    return u"history"_s;
}

// Music needs no availability object; the other sources do, and Kugou also needs m_kugouRegion,
// which stays true once set.
QList<SearchService> GlobalSearchView::computeVisibleTabs() const
{
    QList<SearchService> visible;
    for (SearchService service : searchTabOrder()) {
        bool shown = service == SearchService::music
            || (m_inputs.services.availability
                && m_inputs.services.availability->isAvailable(service));
        if (service == SearchService::kugou)
            shown = shown && m_kugouRegion;
        if (shown)
            visible.append(service);
    }
    return visible;
}

int GlobalSearchView::indexOf(std::optional<SearchService> service) const
{
    if (!service || m_tabs.isEmpty())
        return 0;
    // A source without a tab gives -1, raised to 0, so the first tab stands in for it.
    return std::max<int>(int(m_tabs.indexOf(*service)), 0);
}

void GlobalSearchView::start()
{
    if (m_started)
        return;
    m_started = true;
    detach(resolveKugouRegion(m_inputs.query), u"globalSearch.start"_s);
}

// The query is taken by value, so the coroutine keeps its own copy across the wait.
QCoro::Task<> GlobalSearchView::resolveKugouRegion(QString initialQuery)
{
    QPointer self(this);
    // The route's query is searched at once: the region check only decides the Kugou tab.
    if (!initialQuery.isEmpty() && m_bloc)
        m_bloc->add(GlobalSearchSubmittedEvent{.query = initialQuery});
    const SearchAvailability *availability = m_inputs.services.availability;
    const bool signedIn = availability && availability->isAvailable(SearchService::kugou);
    if (!signedIn)
        co_return;
    const bool allowed = co_await availability->kugouRegionAllowed();
    // The page may be gone after the wait, so `self` is tested before m_kugouRegion or another
    // member is read.
    if (!self || !allowed || m_kugouRegion)
        co_return;
    m_kugouRegion = true;
    rebuildTabs(m_inputs.preselected);
}

GlobalSearchServiceTabView *GlobalSearchView::tabAt(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return nullptr;
    return tabFor(searchServiceName(m_tabs.at(index)));
}

GlobalSearchServiceTabView *GlobalSearchView::tabFor(const QString &name)
{
    const std::optional<SearchService> service = searchServiceFromName(name);
    if (!service || !m_bloc)
        return nullptr;
    if (GlobalSearchServiceTabView *made = m_tabViews.value(*service))
        return made;
    // Held by value: the first update may make QML ask for other tabs, which grows the map.
    auto *tab = new GlobalSearchServiceTabView(
        *service, m_inputs.services, m_bloc.get(), m_inputs.pageKey, this);
    QQmlEngine::setObjectOwnership(tab, QQmlEngine::CppOwnership);
    // Stored before update(): if that makes QML ask for this same tab, the map already has it and
    // no second one is made.
    m_tabViews.insert(*service, tab);
    tab->update(m_bloc->state());
    // If the new tab is the selected one, earlier refreshes found no body to mark as opened, so it
    // is done now.
    openCurrentTab();
    return tab;
}

void GlobalSearchView::selectTab(int index)
{
    if (index >= 0 && index < m_tabs.size())
        setIndex(index);
}

void GlobalSearchView::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    // The tab rows carry the selection too, so they are refreshed before listeners hear of the new
    // index.
    refreshTabs();
    Q_EMIT currentIndexChanged();
}

void GlobalSearchView::submit(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !m_bloc)
        return;
    // Set before the event is added, so answers that come at once already find it. It is stored
    // trimmed because maybeAutoFocusTab() compares it with the state's trimmed query.
    if (!m_inputs.preselected)
        m_pendingAutoFocus = trimmed;
    m_bloc->add(GlobalSearchSubmittedEvent{.query = trimmed});
}

void GlobalSearchView::selectSuggestion(const QString &text)
{
    m_queryText = text;
    Q_EMIT changed();
    submit(text);
}

void GlobalSearchView::removeHistory(const QString &text)
{
    if (m_bloc)
        m_bloc->add(GlobalSearchHistoryRemovedEvent{.query = text});
}

void GlobalSearchView::submitFromHeader(const QString &text)
{
    const QString trimmed = text.trimmed();
    m_queryText = trimmed;
    if (trimmed.isEmpty())
        clearQuery();
    else
        submit(trimmed);
    Q_EMIT changed();
}

void GlobalSearchView::updateFromHeader(const QString &text)
{
    if (m_bloc)
        m_bloc->add(GlobalSearchQueryChangedEvent{.query = text});
}

// Emits at most currentIndexChanged(); changed() is left to the caller, as submitFromHeader()
// does.
void GlobalSearchView::clearQuery()
{
    m_queryText.clear();
    m_pendingAutoFocus.reset();
    setIndex(indexOf(m_inputs.preselected));
    if (m_bloc)
        m_bloc->add(GlobalSearchQueryClearEvent{});
}

void GlobalSearchView::rebuildTabs(std::optional<SearchService> preferred)
{
    // Without a preferred source the selection is kept by source, not by position. With three tabs
    // and index 2, losing the second tab puts the same source at index 1, and
    // currentIndexChanged() follows.
    if (!preferred && !m_tabs.isEmpty())
        preferred = m_tabs.at(std::clamp<int>(m_index, 0, int(m_tabs.size()) - 1));
    m_tabs = computeVisibleTabs();
    // The bodies of tabs that are gone stay until the page goes: a page being taken down may
    // still read its body, and a source that comes back finds its tab as it was.
    const int before = m_index;
    m_index = indexOf(preferred);
    refreshTabs();
    Q_EMIT changed();
    if (before != m_index)
        Q_EMIT currentIndexChanged();
}

void GlobalSearchView::refreshTabs()
{
    m_tabModel->show(searchTabRows(m_tabs,
        m_bloc ? m_bloc->state().results : QMap<SearchService, ServiceSearchResult>(), m_index));
    openCurrentTab();
}

void GlobalSearchView::openCurrentTab()
{
    if (m_index < 0 || m_index >= m_tabs.size())
        return;
    // value() gives null for a tab without a body and makes none; tabFor() calls this again once
    // it has made one.
    if (GlobalSearchServiceTabView *shown = m_tabViews.value(m_tabs.at(m_index)))
        shown->markOpened();
}

void GlobalSearchView::follow()
{
    const GlobalSearchState &state = m_bloc->state();
    for (GlobalSearchServiceTabView *tab : std::as_const(m_tabViews))
        tab->update(state);
    m_suggestions->show(state.suggestions);
    m_history->show(state.history);
    refreshTabs();
    if (state.toastMessage != m_lastToast) {
        // Remembered before the shown event is added: if the bloc changes its state at once, the
        // nested follow() does not show the same message again. Storing the cleared message later
        // lets the same words be shown another time.
        m_lastToast = state.toastMessage;
        if (state.toastMessage) {
            if (!state.toastMessage->isEmpty() && m_inputs.services.toasts)
                m_inputs.services.toasts->show(*state.toastMessage);
            // An empty message is not shown but is still acknowledged.
            m_bloc->add(GlobalSearchToastShownEvent{});
        }
    }
    if (!state.query.isEmpty())
        maybeAutoFocusTab(state);
    if (state.query != m_shownQuery) {
        m_shownQuery = state.query;
        Q_EMIT changed();
    }
}

void GlobalSearchView::maybeAutoFocusTab(const GlobalSearchState &state)
{
    // Answers to a query other than the last one submitted here move nothing.
    if (m_inputs.preselected || !m_pendingAutoFocus || *m_pendingAutoFocus != state.query)
        return;
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        const auto found = state.results.constFind(m_tabs.at(i));
        // An unfinished tab ends the pass but keeps the pending move. If the first tab finished
        // with 0 and the second has 2 of 3 kinds, this returns; when the third kind arrives and
        // the total is 12, a later pass selects index 1.
        if (found == state.results.cend() || found->isLoading
            || found->items.size() < found->expectedKinds)
            return;
        if (found->totalCount() > 0) {
            m_pendingAutoFocus.reset();
            setIndex(int(i));
            return;
        }
    }
    // Every tab finished with nothing: the selection stays, and later count changes for this
    // search cannot move it.
    m_pendingAutoFocus.reset();
}

} // namespace orvia

#include "moc_global_search_view.cpp"
