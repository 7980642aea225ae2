#pragma once

#include "orvia_one/shared/queue/queue_list_model.h"

#include <QList>

namespace orvia {

// The rows of the video-queue tab: the queue tab's rows, plus whether each row's file can still
// be reached (the streamer may have lost the storage it sits on).
class VideoQueueListModel : public QueueListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by VideoQueueBloc")

public:
    enum VideoRole { IsUnavailableRole = FaceRole + 1 };
    Q_ENUM(VideoRole)

    using QueueListModel::QueueListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // `unavailable` holds one flag per row, in row order.
    void setVideoRows(QList<QueueRow> rows, QList<bool> unavailable);

private:
    QList<bool> m_unavailable;
};

} // namespace orvia
