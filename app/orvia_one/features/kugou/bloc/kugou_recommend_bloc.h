#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/error_value.h"
#include "core/result_value.h"
#include "models/content_item.h"
#include "models/service_filter_records.h"
#include "ui_kit/qml_call.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class ContentItemListModel;

// One page of the curated albums and the service's count of all of them.
struct KugouRecommendPage
{
    QList<ContentItem> items = {};
    qint64 total = 0;
};

// What the recommendations ask of the Kugou content source.
struct KugouRecommendPort
{
    // Empty on any failure.
    std::function<QCoro::Task<QList<KugouPerfectionTagGroup>>()> tagGroups;
    // `page` counts from 1.
    std::function<QCoro::Task<KugouRecommendPage>(
        QList<KugouPerfectionFilterSelection> filter, int page)>
        albums;
};

struct KugouRecommendState
{
    enum class Phase { Initial, Loading, Loaded, Error };

    Phase phase = Phase::Initial;
    QList<KugouPerfectionFilterSelection> filter = {};
    QList<KugouPerfectionTagGroup> tagGroups = {};
    // Loaded only.
    QList<ContentItem> items = {};
    int page = 0; // the last page loaded
    qint64 total = 0;
    bool hasMore = false;
    bool loadingMore = false;
    bool refreshing = false;
    // Error only.
    std::optional<ErrorValue> error = {};

    struct Patch
    {
        std::optional<QList<ContentItem>> items = {};
        std::optional<int> page = {};
        std::optional<qint64> total = {};
        std::optional<bool> hasMore = {};
        std::optional<bool> loadingMore = {};
        std::optional<bool> refreshing = {};
    };

    // The loaded fields replaced; phase, filter and tag groups kept.
    [[nodiscard]] KugouRecommendState copyWith(const Patch &p) const;
    [[nodiscard]] bool isLoaded() const { return phase == Phase::Loaded; }

    friend bool operator==(const KugouRecommendState &, const KugouRecommendState &) = default;
};

using KugouRecommendReply = Completer<ResultValue<>>;

// Page 1 for the current filter. `showLoading`: from nothing loaded, show the skeleton.
struct KugouRecommendFetchEvent
{
    bool showLoading = false;
    std::optional<KugouRecommendReply> reply = {};
};

struct KugouRecommendLoadMoreEvent
{
};

struct KugouRecommendFilterAppliedEvent
{
    QList<KugouPerfectionFilterSelection> filter = {};
};

// The Kugou recommendations tab: the curated high-resolution albums, 50 a page, filtered by
// the service's tag groups. Made per tab page and closed with it.
//
// Fetches and filter changes run as they arrive; every fetch takes a new generation and one
// overtaken by a newer fetch publishes nothing (its reply still answers). Loads of more run one
// at a time (another arriving meanwhile is dropped) and carry the generation they began in: a
// page that arrives after a newer fetch began is dropped, so it never lands on the new list.
// A failed refresh of a shown list keeps the list; a failed first load shows the error; a
// failed load of more keeps `hasMore`, so the same page is asked again.
class KugouRecommendBloc : public ORVIA_BLOC(KugouRecommendState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Kugou tab screens")

    Q_PROPERTY(bool skeleton READ showsSkeleton NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)
    // Loaded with items, or refreshing: the grid shows (else the empty view).
    Q_PROPERTY(bool showsGrid READ showsGrid NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY stateChanged)
    // The picked tags' names, in filter order.
    Q_PROPERTY(QStringList chips READ chips NOTIFY stateChanged)
    Q_PROPERTY(bool canFilter READ canFilter NOTIFY stateChanged)
    Q_PROPERTY(orvia::ContentItemListModel *items READ items CONSTANT)

public:
    explicit KugouRecommendBloc(KugouRecommendPort port, QObject *parent = nullptr);
    ~KugouRecommendBloc() override;

    [[nodiscard]] bool showsSkeleton() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] bool isLoaded() const { return state().isLoaded(); }
    [[nodiscard]] bool showsGrid() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] bool hasMore() const { return state().hasMore; }
    [[nodiscard]] bool isLoadingMore() const { return state().loadingMore; }
    [[nodiscard]] QStringList chips() const;
    [[nodiscard]] bool canFilter() const { return !state().tagGroups.isEmpty(); }
    [[nodiscard]] ContentItemListModel *items() const { return m_items; }

    QCoro::Task<ResultValue<>> fetch(bool showLoading);
    // Pull to refresh: a fetch without the skeleton; the task ends with its reply.
    Q_INVOKABLE orvia::QmlCall blocToFetch(bool showLoading);
    Q_INVOKABLE void blocToLoadMore();
    void blocToApplyFilter(QList<KugouPerfectionFilterSelection> filter);

private:
    Q_DISABLE_COPY_MOVE(KugouRecommendBloc)

    QCoro::Task<> onFetch(KugouRecommendFetchEvent event, Emitter emitter);
    QCoro::Task<> onLoadMore(KugouRecommendLoadMoreEvent event, Emitter emitter);
    void onFilterApplied(KugouRecommendFilterAppliedEvent event, Emitter emitter);

    KugouRecommendPort m_port;
    ContentItemListModel *m_items;
    quint64 m_generation = 0;
};

} // namespace orvia
