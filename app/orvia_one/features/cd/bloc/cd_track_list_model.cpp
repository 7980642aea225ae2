/*
 * Holds the finished track rows and tells attached views what changed. setRows() is the one place
 * that writes the rows: it answers with a model reset or with signals for single rows, while
 * data() reads fields back under the names that roleNames() gives to QML.
 */
#include "orvia_one/features/cd/bloc/cd_track_list_model.h"

namespace orvia {

int CdTrackListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CdTrackListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex() also rejects a row past rowCount(), so the at() below it stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CdTrackRow &row = m_rows.at(index.row());
    switch (role) {
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case DurationTextRole:
        return row.durationText;
    case IsCurrentRole:
        return row.isCurrent;
    case IsPlayingRole:
        return row.isPlaying;
    default:
        return {};
    }
}

QHash<int, QByteArray> CdTrackListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {TitleRole, "title"},
        {SubtitleRole, "subtitle"},
        {DurationTextRole, "durationText"},
        {IsCurrentRole, "isCurrent"},
        {IsPlayingRole, "isPlaying"},
    };
    return names;
}

void CdTrackListModel::setRows(QList<CdTrackRow> rows)
{
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        // Sent only on this path, because a list of equal length leaves the count as it was.
        Q_EMIT countChanged();
        return;
    }
    for (int i = 0; i < rows.size(); ++i) {
        // When the playing mark moves from row 3 to row 4, two rows differ and two dataChanged
        // signals go out; an identical list sends none.
        if (rows.at(i) == m_rows.at(i))
            continue;
        m_rows[i] = rows.at(i);
        const QModelIndex at = index(i);
        Q_EMIT dataChanged(at, at);
    }
}

} // namespace orvia

#include "moc_cd_track_list_model.cpp"
