#pragma once

#include "models/content_item.h"
#include "models/content_module.h"

#include <QDate>
#include <QList>
#include <QString>

namespace orvia {

// How media types travel in a recent request: one type, or a comma-separated list; at most one
// of the two is set.
struct RecentMediaQuery
{
    QString mediaType = {};
    QString mediaTypes = {};

    friend bool operator==(const RecentMediaQuery &, const RecentMediaQuery &) = default;
};

// The date bounds of one month of the listening history; all empty for all time.
struct HistoryDateQuery
{
    QString fromDate = {};
    QString recentDateType = {};
    QString toDate = {};

    friend bool operator==(const HistoryDateQuery &, const HistoryDateQuery &) = default;
};

// The rules of the "orvia|recent|…" view-all paths and the listening history: their grammar,
// paging sizes, media-type queries, month bounds and what a deletion names. Pure functions.
//
// Fields of a recent path, joined by "|": "orvia", "recent", the kind ("album", "playlist",
// "track", "artist", "youtube_track"), the media types (blank: the owner's), the media type
// left out ("YOUTUBE" or empty), the from and to dates (yyyyMMdd), the order type and the
// date type; missing trailing fields are empty.
class OrviaRecentPaths
{
public:
    [[nodiscard]] static bool isDeletableRecentPath(const QString &path);
    // 100 for recent tracks, 50 for every other list.
    [[nodiscard]] static int recentViewAllPageSize(const QString &path);
    // A recent list with other media types (the video list and other paths unchanged).
    [[nodiscard]] static ContentViewAll recentViewAllWithMediaTypes(
        const ContentViewAll &viewAll, const QString &mediaTypes);
    [[nodiscard]] static RecentMediaQuery resolveRecentMediaQuery(const QString &mediaTypes);
    // The media type of a provider id ("tidal" → "TIDAL"); empty for an unknown one.
    [[nodiscard]] static QString recentMediaTypesForProvider(const QString &providerId);
    [[nodiscard]] static QString historyMediaTypesOf(const ContentItem &entry);
    [[nodiscard]] static ContentViewAll historyViewAll(
        const QString &mediaTypes, const QString &kind, const QString &month);
    // From the first to the last day of `month` ("2024-02" → 20240201 to 20240229); no bounds
    // for any other text.
    [[nodiscard]] static HistoryDateQuery historyDateQuery(const QString &month);
    // "a, ,b" → "a,b".
    [[nodiscard]] static QString normalizeMediaTypes(const QString &mediaTypes);
    // The media types a "clear the list" request names for a recent path.
    [[nodiscard]] static QString mediaTypesForDeleteAll(const QString &path);
    // The history entries of `today`'s month and the 11 before it, after the all-time entry;
    // `mediaTypes` (trimmed) goes into each entry when not empty.
    [[nodiscard]] static QList<ContentItem> historyEntries(
        const QDate &today, const QString &mediaTypes);
    // The view-all path of a recent row.
    [[nodiscard]] static QString recentViewAllPath(
        const QString &kind, const QString &mediaTypes, const QString &excludeMediaType = {});
    // Each item tagged "_recentRow" with its position in the whole list.
    [[nodiscard]] static QList<ContentItem> tagRecentRows(QList<ContentItem> items, int offset);
    [[nodiscard]] static bool recentIsLastPage(const Json &reply);
};

} // namespace orvia
