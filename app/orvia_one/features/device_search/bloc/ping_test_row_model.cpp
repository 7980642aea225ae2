/*
 * Keeps one flat list of rows for a QML view and, when setRows replaces it, signals no more than
 * the difference calls for.
 */
#include "orvia_one/features/device_search/bloc/ping_test_row_model.h"

namespace orvia {

int PingTestRowModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant PingTestRowModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid, foreign and out-of-range indexes before at() is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PingTestRow &row = m_rows.at(index.row());
    switch (role) {
    case LabelKeyRole:
        return row.labelKey;
    case Qt::DisplayRole:
    case LabelRole:
        return row.label;
    case ValueRole:
        return row.value;
    case ValueColourRole:
        return row.valueColour;
    default:
        return {};
    }
}

QHash<int, QByteArray> PingTestRowModel::roleNames() const
{
    return {{LabelKeyRole, "labelKey"}, {LabelRole, "label"}, {ValueRole, "value"},
        {ValueColourRole, "valueColour"}};
}

void PingTestRowModel::setRows(const QList<PingTestRow> &rows)
{
    if (rows == m_rows)
        return;
    // With a different count, rows are not matched up by position.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i])
            continue;
        // Stored before the signal, since views read the new value in response to it.
        m_rows[i] = rows[i];
        const QModelIndex changed = index(static_cast<int>(i));
        Q_EMIT dataChanged(changed, changed);
    }
}

} // namespace orvia

#include "moc_ping_test_row_model.cpp"
