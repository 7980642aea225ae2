#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>
#include <utility>

// The base of a keyed list model: `class Cards : public ORVIA_KEYED_LIST_MODEL(Card)`. The
// compiler sees KeyedListModel<Card>; moc and the QML type tooling, which cannot see through a
// template, see QAbstractListModel, the meta-object both have.
#ifdef Q_MOC_RUN
#define ORVIA_KEYED_LIST_MODEL(...) QAbstractListModel
#else
#define ORVIA_KEYED_LIST_MODEL(...) ::orvia::KeyedListModel<__VA_ARGS__>
#endif

namespace orvia {

// The base of a list model whose rows are told apart by a key: setRows() turns the rows shown
// into the new list with row removals, moves and insertions, and reports the roles that
// changed in the rows that stayed, so a view keeps its delegates and its scroll position. The
// rows that match at both ends are kept as they are; when more than a few hundred rows
// between them differ, those are inserted or removed as one block where that is all that
// changed, and the model is reset otherwise.
// Keys are unique within one list. The concrete model (a QObject with its roles) says what a
// row's key is and which of its roles differ between two versions of it, and raises its
// count's signal from onCountChanged().
template<typename Row>
class KeyedListModel : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : count();
    }
    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }

protected:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] virtual QString keyOf(const Row &row) const = 0;
    [[nodiscard]] virtual QList<int> changedRoles(const Row &before, const Row &after) const = 0;
    virtual void onCountChanged() = 0;

    void setRows(const QList<Row> &rows)
    {
        const int before = count();
        const int after = static_cast<int>(rows.size());
        const int shorter = std::min(before, after);
        int head = 0;
        while (head < shorter && keyOf(m_rows.at(head)) == keyOf(rows.at(head)))
            ++head;
        int tail = 0;
        while (tail < shorter - head
            && keyOf(m_rows.at(before - 1 - tail)) == keyOf(rows.at(after - 1 - tail))) {
            ++tail;
        }
        const int oldMiddle = before - head - tail;
        const int newMiddle = after - head - tail;
        if (oldMiddle + newMiddle <= MostStepwiseRows) {
            removeMissing(rows, head, newMiddle, tail);
            updateRows(rows, 0, head);
            for (int row = head; row < head + newMiddle; ++row)
                placeAt(row, rows.at(row), count() - tail);
        } else if (oldMiddle == 0) {
            updateRows(rows, 0, head);
            beginInsertRows({}, head, head + newMiddle - 1);
            QList<Row> grown = m_rows.first(head);
            grown.append(rows.sliced(head, newMiddle));
            grown.append(m_rows.sliced(head));
            m_rows = std::move(grown);
            endInsertRows();
        } else if (newMiddle == 0) {
            beginRemoveRows({}, head, head + oldMiddle - 1);
            m_rows.remove(head, oldMiddle);
            endRemoveRows();
            updateRows(rows, 0, head);
        } else {
            // Turning one long list into another row by row costs the square of its length;
            // the view is given the new list at once instead.
            beginResetModel();
            m_rows = rows;
            endResetModel();
        }
        updateRows(rows, after - tail, after);
        if (count() != before)
            onCountChanged();
    }

    // Replaces the row at `row` by a version of it with the same key, signalling the roles
    // that differ; nothing else is looked at.
    void updateRow(int row, const Row &next)
    {
        const QList<int> roles = changedRoles(m_rows.at(row), next);
        m_rows[row] = next;
        if (!roles.isEmpty())
            Q_EMIT dataChanged(index(row), index(row), roles);
    }

    // The row at `row`, for data().
    [[nodiscard]] const Row &rowAt(int row) const { return m_rows.at(row); }

private:
    // The most rows that differ between the list shown and the new one (both sides counted)
    // for which the new list is reached by removals, moves and insertions.
    static constexpr int MostStepwiseRows = 256;

    // Updates the rows from `first` to before `end` to their versions in `rows`.
    void updateRows(const QList<Row> &rows, int first, int end)
    {
        for (int row = first; row < end; ++row)
            updateRow(row, rows.at(row));
    }

    // Removes the rows between the `head` that matches and the `tail` that matches whose keys
    // are not among the `newMiddle` new rows after the head.
    void removeMissing(const QList<Row> &rows, int head, int newMiddle, int tail)
    {
        QSet<QString> kept;
        for (int row = head; row < head + newMiddle; ++row)
            kept.insert(keyOf(rows.at(row)));
        for (int row = count() - tail - 1; row >= head; --row) {
            if (kept.contains(keyOf(m_rows.at(row))))
                continue;
            beginRemoveRows({}, row, row);
            m_rows.removeAt(row);
            endRemoveRows();
        }
    }

    // Rows above `row` already match the new list: the row is moved up from below (no lower
    // than `end`), or inserted, and then updated in place.
    void placeAt(int row, const Row &next, int end)
    {
        const QString key = keyOf(next);
        int from = row;
        while (from < end && keyOf(m_rows.at(from)) != key)
            ++from;
        if (from == end) {
            beginInsertRows({}, row, row);
            m_rows.insert(row, next);
            endInsertRows();
            return;
        }
        if (from != row) {
            beginMoveRows({}, from, from, {}, row);
            m_rows.move(from, row);
            endMoveRows();
        }
        updateRow(row, next);
    }

    QList<Row> m_rows;
};

} // namespace orvia
