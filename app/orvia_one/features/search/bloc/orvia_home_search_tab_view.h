#pragma once

#include "orvia_one/features/search/bloc/global_search_services.h"
#include "orvia_one/features/search/bloc/global_search_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_MOC_INCLUDE("orvia_one/shared/content_list/content_all_bloc.h")

namespace orvia {

class ContentAllBloc;

// The key of the cloud playlists' list: the query, the number of playlists of the global
// answer and its total (-1 when none) joined by "-"; another key makes a new list.
[[nodiscard]] QString orviaHomeSearchListKey(
    const QString &query, const ServiceSearchResult &result);

// The cloud tab of the search page (OrviaHomeSearchTab.qml): the member playlists the global
// answer found, as the first page of a paged list over the cloud's playlist search that loads
// further pages as the grid nears its end, and reports the list's true total to the global
// search. A rate-limited further page shows the server's message as a toast. A cloud search
// that failed makes no list: the tab says so, and its Retry searches the cloud again.
class OrviaHomeSearchTabView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the search page")

    // Null while the global answer is loading, and after it failed.
    Q_PROPERTY(orvia::ContentAllBloc *list READ list NOTIFY listChanged)
    // The cloud's search failed: no list, the failure's words and a Retry.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY listChanged)

public:
    OrviaHomeSearchTabView(ContentProvider provider, const GlobalSearchServices &services,
        QPointer<GlobalSearchBloc> global, int pageKey, QObject *parent = nullptr);
    ~OrviaHomeSearchTabView() override;

    [[nodiscard]] ContentAllBloc *list() const { return m_list.get(); }
    [[nodiscard]] bool hasFailed() const { return m_failed; }

    void update(const GlobalSearchState &state);

    Q_INVOKABLE void blocToTap(const QVariant &item);
    // The failure's Retry: the cloud is searched again for the query.
    Q_INVOKABLE void blocToRetry();

Q_SIGNALS:
    void listChanged();

private:
    Q_DISABLE_COPY_MOVE(OrviaHomeSearchTabView)

    void followList();
    void dropList();
    QCoro::Task<> tap(ContentItem item);

    ContentProvider m_provider;
    const GlobalSearchServices &m_services;
    QPointer<GlobalSearchBloc> m_global;
    int m_pageKey;
    QString m_query;
    QString m_key;
    std::unique_ptr<ContentAllBloc> m_list;
    bool m_failed = false;
    bool m_wasLoading = true;
    int m_lastTotal = -2;
    QString m_lastToast;
};

} // namespace orvia
