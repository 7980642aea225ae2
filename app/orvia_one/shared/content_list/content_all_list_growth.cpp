// The content list's rows growing in place: a page appended after the held items or landing
// among them, with the items let go of while the list grows.

#include "orvia_one/shared/content_list/content_all_list_model.h"

#include "orvia_one/shared/content_list/content_all_state.h"

#include <algorithm>
#include <utility>

namespace orvia {

void ContentAllListModel::releaseItems()
{
    if (!m_released)
        m_released = m_items.size();
    m_items = {};
    m_decoded.clear();
}

void ContentAllListModel::takeBackReleased(const ContentItemList &items)
{
    if (!m_released)
        return;
    const qsizetype held = *std::exchange(m_released, std::nullopt);
    if (items.size() >= held) {
        // The list that was let go only grew: its first items are the ones the rows show.
        m_items = items.mid(0, held);
        m_decoded.clear();
        return;
    }
    // Not the list that was let go: its rows are gone with it.
    if (count() > 0) {
        beginRemoveRows({}, 0, count() - 1);
        m_rows.clear();
        m_indexRows = 0;
        endRemoveRows();
    }
    m_items = {};
    m_decoded.clear();
    m_faces.clear();
    m_rowOfEntry.clear();
}

void ContentAllListModel::appendItems(
    const ContentItemList &items, qsizetype from, std::optional<int> total, bool sparse)
{
    const qsizetype held = m_released.value_or(m_items.size());
    if (from != held || from > items.size() || sparse != m_sparse || count() == 0) {
        setItems(items, total, sparse);
        return;
    }
    const int before = count();
    if (!(sparse ? appendSparseRows(items, from, total) : appendPlainRows(items, from))) {
        setItems(items, total, sparse);
        return;
    }
    if (count() != before)
        Q_EMIT countChanged();
}

bool ContentAllListModel::appendPlainRows(const ContentItemList &items, qsizetype from)
{
    if (m_rows.size() != from)
        return false;
    m_released.reset();
    m_items = items;
    m_decoded.clear();
    m_rowOfEntry.resize(items.size());
    if (items.size() == from)
        return true;
    beginInsertRows({}, int(from), int(items.size() - 1));
    for (qsizetype i = from; i < items.size(); ++i) {
        m_rows.append({int(i), -1});
        m_rowOfEntry[i] = int(i);
    }
    noteRowKeys(items, from);
    endInsertRows();
    return true;
}

bool ContentAllListModel::appendSparseRows(
    const ContentItemList &items, qsizetype from, std::optional<int> total)
{
    if (!m_rowPerIndex)
        return false;
    // The new items must take indexes after every held one, rising: then row r still stands
    // for index r, and every row they land on is a placeholder or a new row at the end.
    qint64 next = m_nextIdx;
    for (qsizetype i = from; i < items.size(); ++i) {
        const auto idx = items.idxAt(i);
        if (!idx || *idx < next)
            return false;
        next = *idx + 1;
    }
    const qint64 rows = total && next > 0 ? std::max<qint64>(next, *total) : next;
    if (rows > MaxRows)
        return false;
    const qint64 oldRows = m_indexRows;
    m_released.reset();
    m_items = items;
    m_decoded.clear();
    m_rowOfEntry.resize(items.size());
    m_nextIdx = next;

    // The placeholders filled are the new items' rows before the old end, rising.
    QList<int> filled;
    filled.reserve(items.size() - from);
    for (qsizetype i = from; i < items.size(); ++i) {
        const qint64 idx = *items.idxAt(i);
        m_rowOfEntry[i] = int(idx);
        if (idx < oldRows)
            filled.append(int(idx));
    }
    if (rows > oldRows) {
        beginInsertRows({}, int(oldRows), int(rows - 1));
        m_indexRows = rows;
        endInsertRows();
    } else if (rows < oldRows) {
        // Only placeholders lie past the last item: a smaller total drops some of them.
        beginRemoveRows({}, int(rows), int(oldRows - 1));
        m_indexRows = rows;
        endRemoveRows();
    }
    noteRowKeys(items, from);
    signalChangedRows(filled);
    return true;
}

void ContentAllListModel::insertItems(const ContentItemList &items,
    const QList<qsizetype> &inserted, std::optional<int> total, bool sparse)
{
    const qsizetype held = m_released.value_or(m_items.size());
    const bool follows = items.size() == held + inserted.size();
    if (sparse && sparse == m_sparse && count() > 0 && follows
        && insertSparseRows(items, inserted, total))
        return;
    if (follows && m_released) {
        // The list let go of grew among its items, not after them: the held ones are those
        // around the new, which the diff must compare the rows with.
        ContentItemList before = items;
        for (qsizetype k = inserted.size() - 1; k >= 0; --k)
            before.remove(inserted.at(k));
        m_items = std::move(before);
        m_decoded.clear();
        m_released.reset();
    }
    setItems(items, total, sparse);
}

bool ContentAllListModel::insertSparseRows(
    const ContentItemList &items, const QList<qsizetype> &inserted, std::optional<int> total)
{
    if (!m_rowPerIndex || m_rowOfEntry.size() != items.size() - inserted.size())
        return false;
    // Each new item must land on a placeholder of its index, and the rows must still rise with
    // the list positions; the held items keep their rows.
    QList<int> rowOfEntry(items.size(), -1);
    qint64 next = m_nextIdx;
    for (qsizetype position = 0, k = 0, entry = 0; position < items.size(); ++position) {
        int row = -1;
        if (k < inserted.size() && inserted.at(k) == position) {
            ++k;
            const auto idx = items.idxAt(position);
            if (!idx || *idx < 0 || *idx >= m_indexRows || rowAt(*idx).entry >= 0)
                return false;
            row = int(*idx);
            next = std::max(next, *idx + 1);
        } else {
            row = m_rowOfEntry.at(entry++);
        }
        if (row < 0 || (position > 0 && row <= rowOfEntry.at(position - 1)))
            return false;
        rowOfEntry[position] = row;
    }
    const qint64 rows = total && next > 0 ? std::max<qint64>(next, *total) : next;
    if (rows != m_indexRows)
        return false;

    m_released.reset();
    QList<int> filled;
    filled.reserve(inserted.size());
    for (const qsizetype position : inserted)
        filled.append(rowOfEntry.at(position));
    // The kth new item (0-based) comes before the held item at entry inserted[k] - k, and those
    // entries rise: a held item moves down by the new items whose entries are at or before its own.
    QList<qsizetype> insertedAt(inserted.size());
    for (qsizetype k = 0; k < inserted.size(); ++k)
        insertedAt[k] = inserted.at(k) - k;
    Faces faces;
    for (auto face = m_faces.cbegin(); face != m_faces.cend(); ++face) {
        const qsizetype moved
            = std::upper_bound(insertedAt.cbegin(), insertedAt.cend(), qsizetype(face.key()))
            - insertedAt.cbegin();
        faces.insert(int(face.key() + moved), face.value());
    }
    m_items = items;
    m_decoded.clear();
    m_faces = std::move(faces);
    m_rowOfEntry = std::move(rowOfEntry);
    m_nextIdx = next;
    if (m_rowKeys) {
        for (const qsizetype position : inserted)
            (*m_rowKeys)[m_rowOfEntry.at(position)] = items.keyAt(position);
    }
    signalChangedRows(filled);
    return true;
}

void ContentAllListModel::noteRowKeys(const ContentItemList &items, qsizetype from)
{
    if (!m_rowKeys)
        return;
    m_rowKeys->resize(count());
    for (qsizetype i = from; i < items.size(); ++i)
        (*m_rowKeys)[m_rowOfEntry.at(i)] = items.keyAt(i);
}

} // namespace orvia
