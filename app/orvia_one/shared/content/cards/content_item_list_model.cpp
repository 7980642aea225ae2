#include "orvia_one/shared/content/cards/content_item_list_model.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool sameKey(const ContentItem &a, const ContentItem &b)
{
    return a.kind == b.kind && a.id == b.id && a.title == b.title;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int ContentItemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ContentItemListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case FaceRole:
        return QVariant::fromValue(m_faces.at(index.row()));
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
    const int before = count();
    int kept = 0;
    while (kept < before && kept < items.size() && sameKey(m_faces.at(kept).item, items.at(kept))) {
        if (!(m_faces.at(kept).item == items.at(kept))) {
            m_faces[kept] = ContentItemFace::of(items.at(kept));
            Q_EMIT dataChanged(index(kept), index(kept), {FaceRole});
        }
        ++kept;
    }
    if (kept < before) {
        beginRemoveRows({}, kept, before - 1);
        m_faces.remove(kept, before - kept);
        endRemoveRows();
    }
    if (kept < items.size()) {
        beginInsertRows({}, kept, int(items.size()) - 1);
        for (qsizetype i = kept; i < items.size(); ++i)
            m_faces.append(ContentItemFace::of(items.at(i)));
        endInsertRows();
    }
    if (count() != before)
        Q_EMIT countChanged();
}

} // namespace orvia

#include "moc_content_item_list_model.cpp"
