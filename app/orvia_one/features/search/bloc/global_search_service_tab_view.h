#pragma once

#include "orvia_one/features/search/bloc/global_search_services.h"
#include "orvia_one/features/search/bloc/global_search_state.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_module_list_model.h")
Q_MOC_INCLUDE("orvia_one/features/search/bloc/vuruz_irido_search_tab_view.h")
Q_MOC_INCLUDE("orvia_one/features/search/bloc/orvia_home_search_tab_view.h")

namespace orvia {

class ContentModuleListModel;
class OrviaHomeSearchTabView;
class VuruzIridoSearchTabView;

// The sections of one source's result: the top hit (Tidal, Qobuz) above one section per kind
// that answered, in the source's order. An entry with no items still gives its section; a
// kind whose search failed gives none.
[[nodiscard]] QList<ContentModule> searchResultModules(
    SearchService service, const ServiceSearchResult &result);

// The body of one source's tab on the search page (GlobalSearchServiceTabView.qml): its sections,
// its loading and empty states and, on the Qobuz tab, the filter bar. It rebuilds only when
// its own source's result (or, on the Qobuz tab, the filter or its options) changed, so an
// answer for one source leaves the other tabs alone. Lives as long as its tab.
class GlobalSearchServiceTabView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the search page")

    Q_PROPERTY(QString service READ serviceName CONSTANT)
    Q_PROPERTY(QString sourceCode READ sourceCode CONSTANT)
    Q_PROPERTY(orvia::ContentModuleListModel *modules READ modules CONSTANT)
    // The radio tab's own paged search; null on every other tab.
    Q_PROPERTY(orvia::VuruzIridoSearchTabView *radio READ radio CONSTANT)
    // The cloud tab's paged playlists; null on every other tab.
    Q_PROPERTY(orvia::OrviaHomeSearchTabView *home READ home CONSTANT)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // Every kind of this source's search failed: the tab says so with a retry.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    // The first section is the top hit, which has no view-all.
    Q_PROPERTY(bool hasTopHit READ hasTopHit NOTIFY changed)
    Q_PROPERTY(bool filterBarShown READ isFilterBarShown NOTIFY changed)
    Q_PROPERTY(QStringList filterLabels READ filterLabels NOTIFY changed)
    // The tab has been the shown one: its page is made then, and kept from then on.
    Q_PROPERTY(bool opened READ isOpened NOTIFY openedChanged)

public:
    GlobalSearchServiceTabView(SearchService service, const GlobalSearchServices &services,
        GlobalSearchBloc *bloc, int pageKey, QObject *parent = nullptr);
    ~GlobalSearchServiceTabView() override;

    [[nodiscard]] SearchService service() const { return m_service; }
    [[nodiscard]] QString serviceName() const { return searchServiceName(m_service); }
    [[nodiscard]] QString sourceCode() const;
    [[nodiscard]] ContentModuleListModel *modules() const { return m_modules.get(); }
    [[nodiscard]] VuruzIridoSearchTabView *radio() const { return m_radio.get(); }
    [[nodiscard]] OrviaHomeSearchTabView *home() const { return m_home.get(); }
    [[nodiscard]] bool hasResult() const { return m_result.has_value(); }
    [[nodiscard]] bool isLoading() const { return m_result && m_result->isLoading; }
    [[nodiscard]] bool hasFailed() const { return m_result && m_result->hasFailed(); }
    [[nodiscard]] bool hasTopHit() const { return m_result && m_result->topHit.has_value(); }
    [[nodiscard]] bool isFilterBarShown() const;
    [[nodiscard]] QStringList filterLabels() const;
    [[nodiscard]] bool isOpened() const { return m_opened; }
    // The tab is shown: its page is made (once).
    void markOpened();
    // How many times the sections were rebuilt.
    [[nodiscard]] int rebuilds() const { return m_rebuilds; }

    // Follows the holder's state.
    void update(const GlobalSearchState &state);

    // An item of a section: its page, or played.
    Q_INVOKABLE void blocToTap(const QVariant &item);
    // A section's view-all: the full paged list of its kind.
    Q_INVOKABLE void blocToViewAll(const QVariant &module);
    Q_INVOKABLE void blocToOpenFilter();
    // Searches this source again for the current query.
    Q_INVOKABLE void blocToRetry();

Q_SIGNALS:
    void changed();
    void openedChanged();
    // What a tap or view-all did, for the tests: the route pushed, "play:<source>" …
    void acted(const QString &what);

private:
    Q_DISABLE_COPY_MOVE(GlobalSearchServiceTabView)

    QCoro::Task<> tap(ContentItem item);
    QCoro::Task<> openFilter();
    [[nodiscard]] NavigationContext context() const;

    SearchService m_service;
    const GlobalSearchServices &m_services;
    QPointer<GlobalSearchBloc> m_bloc;
    int m_pageKey;
    std::optional<ContentProvider> m_provider;
    std::unique_ptr<ContentModuleListModel> m_modules;
    std::unique_ptr<VuruzIridoSearchTabView> m_radio;
    std::unique_ptr<OrviaHomeSearchTabView> m_home;
    std::optional<ServiceSearchResult> m_result;
    bool m_opened = false;
    QString m_query;
    QobuzSearchFilter m_filter;
    QList<QobuzSearchFilterOption> m_options;
    bool m_filterOpen = false;
    int m_rebuilds = 0;
};

} // namespace orvia
