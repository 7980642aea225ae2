/*
 * Serves the lyrics as rows plus one active index that data() compares with the row. New lyrics
 * reset the whole model, while a moved index touches two rows at most.
 */
#include "orvia_one/features/now_playing/bloc/lyric_line_list_model.h"

namespace orvia {

int LyricLineListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant LyricLineListModel::data(const QModelIndex &index, int role) const
{
    // Guarantees a row inside the list, which at() below requires.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case TextRole:
        return m_lines.at(index.row()).text;
    case ActiveRole:
        return index.row() == m_active;
    default:
        return {};
    }
}

QHash<int, QByteArray> LyricLineListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{TextRole, "lineText"}, {ActiveRole, "active"}};
    return names;
}

void LyricLineListModel::setLines(QList<LyricLine> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    // Cleared within the reset, so the old index cannot light a new line; set the active index
    // after the lines.
    m_active = -1;
    endResetModel();
}

void LyricLineListModel::setActiveIndex(int index)
{
    if (index == m_active)
        return;
    const int previous = std::exchange(m_active, index);
    for (const int row : {previous, index}) {
        // Skips -1 and indexes past the end: going from -1 to 3 notifies row 3 alone.
        if (row >= 0 && row < m_lines.size())
            Q_EMIT dataChanged(this->index(row), this->index(row), {ActiveRole});
    }
}

} // namespace orvia

#include "moc_lyric_line_list_model.cpp"
