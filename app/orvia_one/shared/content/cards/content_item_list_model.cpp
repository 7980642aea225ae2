/*
 * Serves content items to card views as ready-made faces, leaving the row bookkeeping to its base
 * class.
 */
#include "orvia_one/shared/content/cards/content_item_list_model.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool sameKey(const ContentItem &a, const ContentItem &b)
{
    // The title belongs to the key, so a renamed item with the same id counts as a different row.
    return a.kind == b.kind && a.id == b.id && a.title == b.title;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QVariant ContentItemListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case FaceRole:
        return QVariant::fromValue(m_rows.at(index.row()));
    case PositionRole:
        return index.row();
    default:
        return {};
    }
}

QHash<int, QByteArray> ContentItemListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{FaceRole, "face"}, {PositionRole, "position"}};
    return names;
}

void ContentItemListModel::setItems(const QList<ContentItem> &items)
{
    // The first comparison looks at the key alone, the second at the whole item, so an item can
    // keep its key and still count as changed.
    const bool counted = replaceRows(
        items,
        [](const ContentItemFace &row, const ContentItem &item) { return sameKey(row.item, item); },
        [](const ContentItemFace &row, const ContentItem &item) { return row.item == item; },
        &ContentItemFace::of, FaceRole);
    if (counted)
        Q_EMIT countChanged();
}

} // namespace orvia

#include "moc_content_item_list_model.cpp"
