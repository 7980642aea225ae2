/*
 * Serves the page's rows to QML by role and turns each new list into single removals, moves,
 * inserts and updates instead of a model reset, so a view can keep its delegates for rows that
 * stay. Rows are paired by key, not by position.
 */
#include "orvia_one/features/media_library/bloc/media_library_row_model.h"

#include <algorithm>

namespace orvia {

// The list is flat: a valid parent is itself a row and has no children.
int MediaLibraryRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MediaLibraryRowModel::data(const QModelIndex &index, int role) const
{
    // Also refuses a row past the end, which keeps the at() below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MediaLibraryRowView &row = m_rows.at(index.row());
    switch (role) {
    case DisplayPathRole:
        return row.displayPath;
    case StatusTextRole:
        return row.statusText;
    case SpinningRole:
        return row.spinning;
    case ShowsIntervalRole:
        return row.showsInterval;
    case IntervalLabelRole:
        return row.intervalLabel;
    case DropdownOpenRole:
        return row.dropdownOpen;
    default:
        return {};
    }
}

QHash<int, QByteArray> MediaLibraryRowModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{DisplayPathRole, "displayPath"},
        {StatusTextRole, "statusText"}, {SpinningRole, "spinning"},
        {ShowsIntervalRole, "showsInterval"}, {IntervalLabelRole, "intervalLabel"},
        {DropdownOpenRole, "dropdownOpen"}};
    return names;
}

void MediaLibraryRowModel::setRows(QList<MediaLibraryRowView> rows)
{
    const int before = count();
    // Rows that went, from the end so the indexes below stay right.
    for (int i = count() - 1; i >= 0; --i) {
        const QString &key = m_rows.at(i).key;
        // Counting copies handles duplicate keys. With A, B, A held and only A wanted, the last A
        // goes (2 held, 1 kept), then B (1 held, 0 kept), and the first A stays.
        const auto kept = std::count_if(rows.cbegin(), rows.cend(),
            [&key](const MediaLibraryRowView &row) { return row.key == key; });
        const auto held = std::count_if(m_rows.cbegin(), m_rows.cbegin() + i + 1,
            [&key](const MediaLibraryRowView &row) { return row.key == key; });
        if (held > kept) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // New rows where they belong; the rest in place.
    for (int i = 0; i < int(rows.size()); ++i) {
        // Rows before i already match the new list, so only position i and those after it are
        // still open.
        if (i < count() && m_rows.at(i).key == rows.at(i).key) {
            if (!(m_rows.at(i) == rows.at(i))) {
                m_rows[i] = rows.at(i);
                Q_EMIT dataChanged(index(i), index(i));
            }
            continue;
        }
        // The search starts at i, so a row already placed is not taken again for a duplicate key.
        const auto later = std::find_if(m_rows.cbegin() + std::min(i, count()), m_rows.cend(),
            [&rows, i](const MediaLibraryRowView &row) { return row.key == rows.at(i).key; });
        if (later != m_rows.cend()) {
            const int from = int(later - m_rows.cbegin());
            // The row at i has just failed to match, so from is above i, as Qt needs for a valid
            // upward move. Going from A, B, C to C, A, B takes one move from 2 to 0; A and B then
            // match in place.
            beginMoveRows({}, from, from, {}, i);
            m_rows.move(from, i);
            endMoveRows();
            m_rows[i] = rows.at(i);
            // A move tells views only about the position, so the new content is announced
            // separately.
            Q_EMIT dataChanged(index(i), index(i));
            continue;
        }
        beginInsertRows({}, i, i);
        m_rows.insert(i, rows.at(i));
        endInsertRows();
    }
    if (count() > int(rows.size())) {
        beginRemoveRows({}, int(rows.size()), count() - 1);
        m_rows.resize(rows.size());
        endRemoveRows();
    }
    // Swapping one row for another leaves the count as it was and sends no signal.
    if (count() != before)
        Q_EMIT countChanged();
}

} // namespace orvia

#include "moc_media_library_row_model.cpp"
