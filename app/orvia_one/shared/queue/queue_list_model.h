#pragma once

#include "models/queue_item.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

namespace orvia {

class Clock;

// One row the queue tab shows: the entry, where it sits in the whole queue, and its marks.
struct QueueRow
{
    QueueItem item = {};
    int queueIndex = -1;
    bool isCurrent = false;
    bool isSelected = false;

    friend bool operator==(const QueueRow &, const QueueRow &) = default;
};

// The rows of the queue tab, fed by QueueBloc. A new list is applied as row removes, moves and
// inserts found by diffing entry identities (source tag, time added and track record, with a
// running count for repeats), then dataChanged for rows whose content changed, so a view keeps
// its scroll position and delegates; a 10,000-entry queue with one entry moved costs one move.
// The model never resets: even a wholly new queue is one remove and one insert.
class QueueListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by QueueBloc")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        ArtistRole,
        ImageUrlRole,
        DurationTextRole,
        QualityRole,
        IsExplicitRole,
        PlayTagRole,
        QueueTypeRole,
        QueueIndexRole,
        TrackJsonRole,
        IsCurrentRole,
        IsSelectedRole,
        // The row's QueueTileFace, what a queue tile shows.
        FaceRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    // The clock the rows' "added … ago" texts are read against; without one the face role is
    // an empty face. Must outlive the model.
    void setClock(const Clock *clock) { m_clock = clock; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<QueueRow> &rows() const { return m_rows; }

    void setRows(QList<QueueRow> rows);

    // "m:ss", "h:mm:ss" from an hour on; empty for 0 or less (unknown).
    [[nodiscard]] static QString durationText(int seconds);

Q_SIGNALS:
    void countChanged();

private:
    void removeGone(QList<int> &targets);
    void moveOutOfOrder(QList<int> &targets);
    void insertNew(const QList<QueueRow> &next, QList<int> &targets);
    void updateChanged(const QList<QueueRow> &next);

    QList<QueueRow> m_rows;
    const Clock *m_clock = nullptr;
};

} // namespace orvia
