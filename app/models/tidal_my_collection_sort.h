#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The three sort slots of the Tidal My Collection lists. In the saved JSON they are "default",
// "album" and "track".
enum class TidalMyCollectionSortSlot { Defaults, Album, Track };

// "TidalMyCollectionSortSlot.defaults", ".album", ".track".
[[nodiscard]] QString toString(TidalMyCollectionSortSlot slot);

// One sort choice: the sort field sent to Tidal ("DATE", "NAME", "ALBUM", "ARTIST",
// "RELEASE_DATE") and its direction ("ASC", "DESC"). `name` is the translation key of the label.
struct TidalMyCollectionFilter
{
    TidalMyCollectionSortSlot slot = TidalMyCollectionSortSlot::Defaults;
    QString name;
    QString value;
    QString orderDirection;

    // DATE descending, labelled "music_filter_recent_add".
    [[nodiscard]] static TidalMyCollectionFilter initial(TidalMyCollectionSortSlot slot);
    // Any value is taken in its text form; missing members give the initial filter's.
    [[nodiscard]] static TidalMyCollectionFilter fromJson(const Json &map);
    // {"type", "name", "value", "orderDirection"}, all texts.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const TidalMyCollectionFilter &, const TidalMyCollectionFilter &)
        = default;
};

// An option offered for a slot.
struct TidalMyCollectionSortOption
{
    QString value;
    QString direction;
    QString labelKey;

    friend bool operator==(const TidalMyCollectionSortOption &, const TidalMyCollectionSortOption &)
        = default;
};

class TidalMyCollectionSort
{
public:
    // In the order they are offered; the first is the slot's initial filter.
    [[nodiscard]] static QList<TidalMyCollectionSortOption> optionsFor(
        TidalMyCollectionSortSlot slot);
    // Paths ending "/favorites/albums" or "/favorites/tracks" have their own slot.
    [[nodiscard]] static TidalMyCollectionSortSlot slotForPath(const QString &path);
    // Only these paths show the sort control and send the saved filter.
    [[nodiscard]] static bool isMyCollectionPath(const QString &path);
    // The slot's option with the filter's value and direction (with its own label), or the
    // slot's initial filter when the slot offers no such option.
    [[nodiscard]] static TidalMyCollectionFilter normalize(const TidalMyCollectionFilter &filter);
    [[nodiscard]] static TidalMyCollectionFilter fromOption(
        TidalMyCollectionSortSlot slot, const TidalMyCollectionSortOption &option);
    // Exactly three filters, for Defaults, Album and Track in this order; anything missing or
    // unreadable gives that slot's initial filter.
    [[nodiscard]] static QList<TidalMyCollectionFilter> decodeList(
        const std::optional<QString> &saved);
    [[nodiscard]] static QString encodeList(const QList<TidalMyCollectionFilter> &filters);
};

} // namespace orvia
