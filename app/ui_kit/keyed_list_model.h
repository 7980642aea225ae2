#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>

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
// changed in the rows that stayed, so a view keeps its delegates and its scroll position.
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
        removeMissing(rows);
        for (int row = 0; row < rows.size(); ++row)
            placeAt(row, rows.at(row));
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
    void removeMissing(const QList<Row> &rows)
    {
        QSet<QString> kept;
        for (const Row &row : rows)
            kept.insert(keyOf(row));
        for (int row = count() - 1; row >= 0; --row) {
            if (kept.contains(keyOf(m_rows.at(row))))
                continue;
            beginRemoveRows({}, row, row);
            m_rows.removeAt(row);
            endRemoveRows();
        }
    }

    // Rows above `row` already match the new list: the row is moved up from below, or
    // inserted, and then updated in place.
    void placeAt(int row, const Row &next)
    {
        const QString key = keyOf(next);
        int from = row;
        while (from < count() && keyOf(m_rows.at(from)) != key)
            ++from;
        if (from == count()) {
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
        const QList<int> roles = changedRoles(m_rows.at(row), next);
        m_rows[row] = next;
        if (!roles.isEmpty())
            Q_EMIT dataChanged(index(row), index(row), roles);
    }

    QList<Row> m_rows;
};

} // namespace orvia
