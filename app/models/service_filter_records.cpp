#include "models/service_filter_records.h"

#include "core/lenient_json.h"

#include <algorithm>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

std::optional<KugouPerfectionTagGroup> KugouPerfectionTagGroup::fromJson(const Json &object)
{
    const std::optional<int> typeId = narrowToInt(integerOrIntegerText(member(object, "type_id")));
    if (!typeId)
        return std::nullopt;
    KugouPerfectionTagGroup group;
    group.typeId = *typeId;
    group.tagType = memberText(object, "tag_type");
    group.multipleChoice = isTrue(member(object, "multiple_choice"));
    if (const Json *children = member(object, "children"); children && children->is_array()) {
        for (const Json &child : *children) {
            if (!child.is_object())
                continue;
            KugouPerfectionTagChild tag{
                .id = memberText(child, "id"), .tagName = memberText(child, "tag_name")};
            if (!tag.id.isEmpty())
                group.children.append(std::move(tag));
        }
    }
    return group;
}

QList<KugouPerfectionFilterSelection> KugouPerfectionFilterSelection::toggled(
    const QList<KugouPerfectionFilterSelection> &selections, const KugouPerfectionTagGroup &group,
    const KugouPerfectionTagChild &child)
{
    const auto isTapped = [&](const KugouPerfectionFilterSelection &s) {
        return s.typeId == group.typeId && s.tagId == child.id;
    };
    QList<KugouPerfectionFilterSelection> next = selections;
    if (std::any_of(selections.cbegin(), selections.cend(), isTapped)) {
        next.removeIf(isTapped);
        return next;
    }
    if (!group.multipleChoice)
        next.removeIf(
            [&](const KugouPerfectionFilterSelection &s) { return s.typeId == group.typeId; });
    next.append({.typeId = group.typeId, .tagId = child.id, .tagName = child.tagName});
    return next;
}

KugouPerfectionApiArrays KugouPerfectionFilterSelection::toApiArrays(
    const QList<KugouPerfectionFilterSelection> &selections)
{
    std::map<int, QStringList> tagIdsByType; // ordered by type id
    for (const auto &selection : selections) {
        QStringList &tagIds = tagIdsByType[selection.typeId];
        if (!tagIds.contains(selection.tagId))
            tagIds.append(selection.tagId);
    }
    KugouPerfectionApiArrays arrays;
    for (const auto &[typeId, tagIds] : tagIdsByType) {
        arrays.tagIds.append(tagIds.join(u','));
        arrays.typeIds.append(typeId);
    }
    return arrays;
}

bool QobuzSearchFilter::isActive() const
{
    return !tags.isEmpty() || (searchIn && !searchIn->isEmpty());
}

QString QobuzSearchFilter::applyTo(const QString &query) const
{
    if (!isActive())
        return query;
    QString result = query;
    for (const auto &tag : tags)
        result += tag;
    if (searchIn)
        result += *searchIn;
    return result;
}

} // namespace orvia
