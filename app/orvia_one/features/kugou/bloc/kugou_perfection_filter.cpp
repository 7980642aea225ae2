/*
 * Presents the tag groups as a list model with one row per group, and keeps the picks in a
 * separate list that toggle and reset change. The groups are not altered by either, so the rows
 * stay put and only the checked role is announced as changed. A static helper places the filter
 * panel inside the window.
 */
#include "orvia_one/features/kugou/bloc/kugou_perfection_filter.h"

#include <QVariantList>

#include <algorithm>

namespace orvia {

KugouPerfectionFilter::KugouPerfectionFilter(QList<KugouPerfectionTagGroup> groups,
    QList<KugouPerfectionFilterSelection> filter, QObject *parent)
    : QAbstractListModel(parent), m_groups(std::move(groups)), m_selected(std::move(filter))
{ }

KugouPerfectionFilter::~KugouPerfectionFilter() = default;

int KugouPerfectionFilter::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_groups.size());
}

QVariant KugouPerfectionFilter::data(const QModelIndex &index, int role) const
{
    // Rejects foreign, nested and out-of-range indexes, so at() below gets a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const KugouPerfectionTagGroup &group = m_groups.at(index.row());
    switch (role) {
    case TitleRole:
        return group.tagType;
    case TagNamesRole: {
        QStringList names;
        for (const KugouPerfectionTagChild &child : group.children)
            names.append(child.tagName);
        return names;
    }
    // Walks the children in the same order as the names role, so entry i of one list belongs to
    // entry i of the other.
    case CheckedRole: {
        QVariantList checked;
        for (const KugouPerfectionTagChild &child : group.children)
            checked.append(isSelected(group.typeId, child.id));
        return checked;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> KugouPerfectionFilter::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {TitleRole, "title"}, {TagNamesRole, "tagNames"}, {CheckedRole, "checked"}};
    return names;
}

bool KugouPerfectionFilter::isSelected(int typeId, const QString &tagId) const
{
    // Both ids must match: the same tag id in two groups counts as two different tags.
    return std::any_of(
        m_selected.begin(), m_selected.end(), [&](const KugouPerfectionFilterSelection &pick) {
            return pick.typeId == typeId && pick.tagId == tagId;
        });
}

void KugouPerfectionFilter::toggle(int group, int tag)
{
    if (group < 0 || group >= m_groups.size())
        return;
    const KugouPerfectionTagGroup &chosen = m_groups.at(group);
    if (tag < 0 || tag >= chosen.children.size())
        return;
    m_selected
        = KugouPerfectionFilterSelection::toggled(m_selected, chosen, chosen.children.at(tag));
    // A single-choice group's earlier pick goes too, so the whole row redraws.
    Q_EMIT dataChanged(index(group), index(group), {CheckedRole});
}

void KugouPerfectionFilter::reset()
{
    m_selected.clear();
    // Without groups there is no first or last row, and dataChanged needs valid indexes.
    if (!m_groups.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_groups.size()) - 1), {CheckedRole});
}

QPointF KugouPerfectionFilter::placement(QPointF anchor, QSizeF size)
{
    // An anchor at (100, 200) gives left 87 and top 230 when the panel fits there.
    qreal left = anchor.x() - 13;
    if (left + PanelWidth > size.width() - Margin)
        left = size.width() - PanelWidth - Margin;
    // Applied last, so in a window too narrow for the panel the left margin is kept and the right
    // side overflows.
    left = std::max(left, Margin);
    qreal top = anchor.y() + 30;
    // A panel that would pass the bottom is moved up just far enough, and may then cover the
    // anchor.
    if (top + PanelHeight > size.height() - Margin)
        top = std::max(size.height() - PanelHeight - Margin, Margin);
    // Still needed when the panel fits below: an anchor above the window, say y = -50, gives top
    // -20.
    top = std::max(top, Margin);
    return {left, top};
}

} // namespace orvia

#include "moc_kugou_perfection_filter.cpp"
