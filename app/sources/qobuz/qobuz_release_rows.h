#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>

#include <utility>

// Qobuz's release lists (an artist's albums, singles and live records) and the sort suffix the
// content list puts on their view-all paths. Pure; never failing.
namespace orvia {

// The release records of an artist release-list answer, each normalised: the map entries of
// the first of "items", "albums", "releases" that is a list (or a map with an "items" list).
[[nodiscard]] QList<Json> qobuzReleaseRows(const Json &response);
// One release record: its nested "album", "release" or "item" record copied over it, the
// "dates" "original" and "stream" as "release_date_original" and "release_date_stream" (unless
// present), and an artist name given as {"display": …} as that text.
[[nodiscard]] Json qobuzNormalizeReleaseRow(const Json &row);
// Seconds since the epoch of a release: "released_at" when a number, else the first date of
// "release_date_original", "release_date_stream", "release_date_download" (local time when it
// names no zone), else the score of its "album" record; 0 when it has no date.
[[nodiscard]] qint64 qobuzReleaseDateScore(const Json &record);
// The items newest first by the score of their raw records.
[[nodiscard]] QList<ContentItem> qobuzSortByReleaseDateDesc(QList<ContentItem> items);

// The (sort, order) a path ends with ("…|release_date|asc"), else ("release_date", "desc").
[[nodiscard]] std::pair<QString, QString> qobuzSortFromPath(const QString &path);
// The path without that suffix; unchanged when it has none.
[[nodiscard]] QString stripQobuzSortSuffix(const QString &path);

} // namespace orvia
