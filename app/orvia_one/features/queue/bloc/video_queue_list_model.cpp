#include "orvia_one/features/queue/bloc/video_queue_list_model.h"

namespace orvia {

QVariant VideoQueueListModel::data(const QModelIndex &index, int role) const
{
    if (role != IsUnavailableRole)
        return QueueListModel::data(index, role);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_unavailable.value(index.row(), false);
}

QHash<int, QByteArray> VideoQueueListModel::roleNames() const
{
    static const QHash<int, QByteArray> names = [this] {
        QHash<int, QByteArray> all = QueueListModel::roleNames();
        all.insert(IsUnavailableRole, "isUnavailable");
        return all;
    }();
    return names;
}

void VideoQueueListModel::setVideoRows(QList<QueueRow> rows, QList<bool> unavailable)
{
    // The flags are set after the rows, and when any changed every row reads its flag again: a
    // video queue is short, and rows may have moved meanwhile.
    setRows(std::move(rows));
    const QList<bool> previous = std::exchange(m_unavailable, std::move(unavailable));
    if (previous != m_unavailable && count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {IsUnavailableRole});
}

} // namespace orvia

#include "moc_video_queue_list_model.cpp"
