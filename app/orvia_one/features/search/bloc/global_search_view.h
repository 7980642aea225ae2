#pragma once

#include "orvia_one/features/search/bloc/global_search_services.h"
#include "orvia_one/features/search/bloc/global_search_state.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

Q_MOC_INCLUDE("orvia_one/features/search/bloc/global_search_service_tab_view.h")
Q_MOC_INCLUDE("orvia_one/features/search/bloc/search_list_models.h")

namespace orvia {

class GlobalSearchBloc;
class GlobalSearchRegistration;
class GlobalSearchServiceTabView;
class SearchTabListModel;
class SearchTextListModel;

// The search page "/global_search" (GlobalSearchScreen.qml): its own GlobalSearchBloc, the
// tabs of the sources available now in display order with the selected one, the history while
// nothing is searched and the suggestions for a chosen text, and the header's way in (the
// page registers itself with the GlobalSearchRegistration while it lives).
//
// After a submit without a preselected source the page moves to the first tab that has
// results, but only once every tab before it finished with none. Tabs are rebuilt when the
// member's sign-in or the streamer's services change which sources are available; the Kugou
// tab shows once its region check passed.
class GlobalSearchView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the search page")

    Q_PROPERTY(QString query READ query NOTIFY changed)
    // What the body shows: "results", "suggestions" or "history".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(orvia::SearchTabListModel *tabs READ tabs CONSTANT)
    Q_PROPERTY(orvia::SearchTextListModel *suggestions READ suggestions CONSTANT)
    Q_PROPERTY(orvia::SearchTextListModel *history READ history CONSTANT)

public:
    struct Inputs
    {
        GlobalSearchServices services;
        // The route's query (trimmed; blank: none) and preselected source (none: no source).
        QString query = {};
        std::optional<SearchService> preselected = {};
        int pageKey = -1;
    };

    explicit GlobalSearchView(Inputs inputs, QObject *parent = nullptr);
    ~GlobalSearchView() override;

    [[nodiscard]] GlobalSearchBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] QString query() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] int currentIndex() const { return m_index; }
    [[nodiscard]] SearchTabListModel *tabs() const { return m_tabModel.get(); }
    [[nodiscard]] SearchTextListModel *suggestions() const { return m_suggestions.get(); }
    [[nodiscard]] SearchTextListModel *history() const { return m_history.get(); }
    [[nodiscard]] const QList<SearchService> &visibleTabs() const { return m_tabs; }

    // Once the page is drawn: the Kugou region check, then the route's query searched.
    Q_INVOKABLE void start();
    // The body of the tab at `index`; null outside the tabs.
    orvia::GlobalSearchServiceTabView *tabAt(int index);
    // The body of the tab of `service` (its name), made on first use; null for an unknown name.
    Q_INVOKABLE orvia::GlobalSearchServiceTabView *tabFor(const QString &service);
    Q_INVOKABLE void selectTab(int index);
    // A suggestion or history row: searched.
    Q_INVOKABLE void selectSuggestion(const QString &text);
    Q_INVOKABLE void removeHistory(const QString &text);

    // The header's submit while the page is open: blank clears the search.
    void submitFromHeader(const QString &text);
    void updateFromHeader(const QString &text);

Q_SIGNALS:
    void changed();
    void currentIndexChanged();

private:
    Q_DISABLE_COPY_MOVE(GlobalSearchView)

    [[nodiscard]] QList<SearchService> computeVisibleTabs() const;
    [[nodiscard]] int indexOf(std::optional<SearchService> service) const;
    void submit(const QString &text);
    void clearQuery();
    void rebuildTabs(std::optional<SearchService> preferred);
    void setIndex(int index);
    void follow();
    void maybeAutoFocusTab(const GlobalSearchState &state);
    void refreshTabs();
    // The shown tab's page is made from now on (GlobalSearchServiceTabView::opened).
    void openCurrentTab();
    QCoro::Task<> resolveKugouRegion(QString initialQuery);

    Inputs m_inputs;
    QPointer<GlobalSearchRegistration> m_registration;
    std::unique_ptr<GlobalSearchBloc> m_bloc;
    std::unique_ptr<SearchTabListModel> m_tabModel;
    std::unique_ptr<SearchTextListModel> m_suggestions;
    std::unique_ptr<SearchTextListModel> m_history;
    QList<SearchService> m_tabs;
    QHash<SearchService, GlobalSearchServiceTabView *> m_tabViews;
    int m_index = 0;
    QString m_queryText;
    std::optional<QString> m_pendingAutoFocus;
    bool m_kugouRegion = false;
    bool m_started = false;
    std::optional<QString> m_lastToast;
    QString m_shownQuery;
};

} // namespace orvia
