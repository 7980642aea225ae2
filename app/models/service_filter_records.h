#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// Kugou's curated-album ("perfection") filter: groups of tags the user picks from, sent as
// "type_ids_children" and "type_ids" of the curated-album search. Qobuz's search filter: query
// fragments appended to the search text. All compared over all fields, in order.

struct KugouPerfectionTagChild
{
    QString id = {}; // never empty
    QString tagName = {}; // shown on the chip

    friend bool operator==(const KugouPerfectionTagChild &, const KugouPerfectionTagChild &)
        = default;
};

struct KugouPerfectionTagGroup
{
    QString tagType = {}; // the group's title
    int typeId = 0;
    bool multipleChoice = false; // several tags of the group may be picked together
    QList<KugouPerfectionTagChild> children = {}; // in the service's order

    // Nothing when "type_id" is neither an integer nor an integer's text: the caller skips
    // such a group. Children that are no objects or have an empty id are left out;
    // "multiple_choice" counts only as the JSON boolean true.
    [[nodiscard]] static std::optional<KugouPerfectionTagGroup> fromJson(const Json &object);

    friend bool operator==(const KugouPerfectionTagGroup &, const KugouPerfectionTagGroup &)
        = default;
};

// The two parallel lists of a curated-album search: entry i of both belongs to one type.
struct KugouPerfectionApiArrays
{
    QStringList tagIds = {}; // per type, its tag ids joined by ","
    QList<int> typeIds = {}; // ascending

    friend bool operator==(const KugouPerfectionApiArrays &, const KugouPerfectionApiArrays &)
        = default;
};

// One picked tag.
struct KugouPerfectionFilterSelection
{
    int typeId = 0;
    QString tagId = {};
    QString tagName = {};

    // The selections after the user taps `child` of `group`: a selected tag is taken out;
    // otherwise it is added, after the other tags of its group are taken out when the group
    // allows one tag only.
    [[nodiscard]] static QList<KugouPerfectionFilterSelection> toggled(
        const QList<KugouPerfectionFilterSelection> &selections,
        const KugouPerfectionTagGroup &group, const KugouPerfectionTagChild &child);

    // Tag ids grouped by type in selection order without repeats, the types in ascending order.
    [[nodiscard]] static KugouPerfectionApiArrays toApiArrays(
        const QList<KugouPerfectionFilterSelection> &selections);

    friend bool operator==(
        const KugouPerfectionFilterSelection &, const KugouPerfectionFilterSelection &)
        = default;
};

struct QobuzSearchFilterOption
{
    QString query = {}; // the fragment the option adds to the search text
    QString label = {};
    bool isUnique = false; // its group is a single choice
    int order = 0; // options are shown in ascending order

    friend bool operator==(const QobuzSearchFilterOption &, const QobuzSearchFilterOption &)
        = default;
};

// The chosen Qobuz filter; the empty filter has no tags and no `searchIn`.
struct QobuzSearchFilter
{
    QStringList tags = {}; // fragments of the chosen options, in the order chosen, no repeats
    std::optional<QString> searchIn = {}; // the fragment of the chosen single-choice option

    [[nodiscard]] bool isActive() const;
    // `query` followed directly by every non-empty tag and then `searchIn`, exactly as the
    // service wrote the fragments; `query` unchanged when the filter is not active.
    [[nodiscard]] QString applyTo(const QString &query) const;

    friend bool operator==(const QobuzSearchFilter &, const QobuzSearchFilter &) = default;
};

} // namespace orvia
