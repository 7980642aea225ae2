#pragma once

#include "models/content_item.h"
#include "models/service_filter_records.h"
#include "orvia_one/features/search/bloc/global_search_rules.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// What one source answered for the current search.
struct ServiceSearchResult
{
    // From the submit until at least `expectedKinds` kinds have answered.
    bool isLoading = false;
    QMap<ContentItemKind, QList<ContentItem>> items = {};
    // The source's total per kind; a kind without a reported total has no entry.
    QMap<ContentItemKind, int> counts = {};
    std::optional<ContentItem> topHit = {};
    // 1 when Qobuz gave a most popular item.
    int extraCount = 0;
    int expectedKinds = 0;
    // The kinds whose search failed (their lists are empty for that reason, not as answers).
    QSet<ContentItemKind> failedKinds = {};

    // `extraCount` plus, per answered kind, its reported total or else its length.
    [[nodiscard]] int totalCount() const;
    [[nodiscard]] bool isFullyLoaded() const;
    // Every kind has answered and every one of them failed: the source's search failed, and
    // its tab says so rather than counting 0.
    [[nodiscard]] bool hasFailed() const;
    // New items and counts, loading ended; the top hit and the two numbers kept.
    [[nodiscard]] ServiceSearchResult withAnswers(
        QMap<ContentItemKind, QList<ContentItem>> nextItems,
        QMap<ContentItemKind, int> nextCounts) const;

    friend bool operator==(const ServiceSearchResult &, const ServiceSearchResult &) = default;
};

struct GlobalSearchState
{
    // The last submitted query, trimmed; empty when no search is shown.
    QString query = {};
    QMap<SearchService, ServiceSearchResult> results = {};
    QStringList suggestions = {};
    // Newest first.
    QStringList history = {};
    QobuzSearchFilter qobuzFilter = {};
    QList<QobuzSearchFilterOption> qobuzFilterOptions = {};
    std::optional<QString> toastMessage = {};

    // The query with the Qobuz filter applied.
    [[nodiscard]] QString qobuzQuery() const { return qobuzFilter.applyTo(query); }
    [[nodiscard]] ServiceSearchResult resultOf(SearchService service) const
    {
        return results.value(service);
    }

    friend bool operator==(const GlobalSearchState &, const GlobalSearchState &) = default;
};

struct GlobalSearchSubmittedEvent
{
    QString query;
};

struct GlobalSearchQueryChangedEvent
{
    QString query;
};

struct GlobalSearchQueryClearEvent
{
};

struct GlobalSearchHistoryRemovedEvent
{
    QString query;
};

struct GlobalSearchQobuzFilterChanged
{
    QobuzSearchFilter filter;
};

// A tab tells the true total of its paged list for `query`.
struct GlobalSearchCountOverrideEvent
{
    QString query;
    SearchService service = SearchService::music;
    int count = 0;

    friend bool operator==(
        const GlobalSearchCountOverrideEvent &, const GlobalSearchCountOverrideEvent &)
        = default;
};

struct GlobalSearchToastShownEvent
{
};

} // namespace orvia
