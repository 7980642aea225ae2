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

// The rows of a list without a copy of its entries: the entries as the state holds them (an
// implicitly shared list, so handing it over copies nothing) and, per row, which of them it
// shows with its place in the whole queue and its marks. A queue near the file cap has a
// quarter of a million entries; a row of its own per entry would be a copy of the queue on
// every new state.
struct QueueShownRows
{
    struct Row
    {
        int entry = -1; // index into `items`
        int queueIndex = -1;
        bool isCurrent = false;
        bool isSelected = false;

        friend bool operator==(const Row &, const Row &) = default;
    };

    QList<QueueItem> items = {};
    QList<Row> rows = {};

    // The same rows, each entry copied once: for short lists built row by row.
    [[nodiscard]] static QueueShownRows of(const QList<QueueRow> &rows);
    // Row by row, each entry copied: for tests and short lists.
    [[nodiscard]] QList<QueueRow> toRows() const;
};

// The rows of the queue tab, fed by QueueBloc. A new list is applied as row removes, moves and
// inserts found by diffing entry identities (source tag, time added and track record, with a
// running count for repeats), then dataChanged for rows whose content changed, so a view keeps
// its scroll position and delegates; a 10,000-entry queue with one entry moved costs one move.
// The model never resets: even a wholly new queue is one remove and one insert.
//
// The model keeps the entries list it is given and reads each row's entry from it. A new list
// that is the same entries (the same shared list, or one equal to it) with the same rows in the
// same order is no change, and with only marks changed it is dataChanged for those rows alone:
// neither keys nor compares the entries of a large queue.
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
    // The rows shown, each entry copied (for inspection; a view reads data()).
    [[nodiscard]] QList<QueueRow> rows() const;
    // The entry shown at `row`; `row` must be a valid row.
    [[nodiscard]] const QueueItem &itemAt(int row) const;

    void setRows(const QList<QueueRow> &rows);
    void setRows(QueueShownRows rows);

    // "m:ss", "h:mm:ss" from an hour on; empty for 0 or less (unknown).
    [[nodiscard]] static QString durationText(int seconds);

Q_SIGNALS:
    void countChanged();

private:
    using Row = QueueShownRows::Row;

    // Only the marks of the rows changed: the same entries in the same rows.
    [[nodiscard]] bool sameEntries(const QueueShownRows &next) const;
    void updateMarks(QList<Row> next);
    void applyDifference(QueueShownRows next);
    void removeGone(QList<int> &targets);
    void moveOutOfOrder(QList<int> &targets);
    void insertNew(const QList<Row> &next, QList<int> &targets);
    // One dataChanged per run of adjacent rows in `changed` (row -> its changed roles).
    void emitChanged(const QList<QList<int>> &changed);

    QList<QueueItem> m_items;
    QList<Row> m_rows;
    const Clock *m_clock = nullptr;
};

} // namespace orvia
