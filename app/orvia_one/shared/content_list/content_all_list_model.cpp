#include "orvia_one/shared/content_list/content_all_list_model.h"

#include "orvia_one/shared/content_list/content_all_state.h"

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

const ContentItem &ContentAllListModel::itemAt(int entry) const
{
    // A view asks for a row's roles one after another, and for the rows shown again as they
    // move: only those few are kept, decoded.
    if (const auto found = m_decoded.constFind(entry); found != m_decoded.cend())
        return *found;
    if (m_decoded.size() >= DecodedRows)
        m_decoded.clear();
    return *m_decoded.insert(entry, m_items.at(entry));
}

int ContentAllListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

ContentAllListModel::Row ContentAllListModel::rowAt(qsizetype row) const
{
    if (!m_rowPerIndex)
        return m_rows.at(row);
    const auto found = std::lower_bound(m_rowOfEntry.cbegin(), m_rowOfEntry.cend(), int(row));
    if (found == m_rowOfEntry.cend() || *found != row)
        return {-1, row};
    return {int(found - m_rowOfEntry.cbegin()), row};
}

QVariant ContentAllListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row row = rowAt(index.row());
    if (role == PlaceholderRole)
        return row.entry < 0;
    if (role == FaceRole) {
        if (row.entry < 0 || row.entry >= m_items.size())
            return QVariant::fromValue(ContentItemFace{});
        auto found = m_faces.constFind(row.entry);
        if (found == m_faces.cend()) {
            if (m_faces.size() >= KeptFaces)
                m_faces.clear();
            found = m_faces.insert(row.entry,
                std::make_shared<const ContentItemFace>(ContentItemFace::of(itemAt(row.entry))));
        }
        return QVariant::fromValue(**found);
    }
    if (row.entry < 0 || row.entry >= m_items.size()) {
        // A placeholder has its index and no texts: empty ones, so that a delegate's typed
        // text properties take it like any row.
        switch (role) {
        case AbsoluteIndexRole:
            return row.idx;
        case IdRole:
        case Qt::DisplayRole:
        case TitleRole:
        case SubtitleRole:
        case ImageUrlRole:
        case KindRole:
        case SelectionKeyRole:
            return QString();
        default:
            return {};
        }
    }
    switch (role) {
    case KindRole:
        return contentItemKindName(m_items.kindAt(row.entry));
    case SelectionKeyRole:
        return m_items.keyAt(row.entry);
    case AbsoluteIndexRole:
        return m_items.idxAt(row.entry).value_or(-1);
    case SelectedRole:
        return !m_selection.isEmpty() && m_selection.contains(m_items.keyAt(row.entry));
    default:
        break;
    }
    const ContentItem &item = itemAt(row.entry);
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(item);
    case IdRole:
        return item.id;
    case Qt::DisplayRole:
    case TitleRole:
        return item.title;
    case SubtitleRole:
        return item.subtitle;
    case ImageUrlRole:
        return item.imageUrl.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> ContentAllListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{ItemRole, "item"}, {IdRole, "itemId"},
        {TitleRole, "title"}, {SubtitleRole, "subtitle"}, {ImageUrlRole, "imageUrl"},
        {KindRole, "kind"}, {SelectionKeyRole, "selectionKey"},
        {AbsoluteIndexRole, "absoluteIndex"}, {PlaceholderRole, "placeholder"},
        {SelectedRole, "selected"}, {FaceRole, "face"}};
    return names;
}

void ContentAllListModel::setSelection(const QSet<QString> &keys)
{
    if (keys == m_selection)
        return;
    const QSet<QString> before = std::exchange(m_selection, keys);
    // The items' rows rise with their positions: the rows told are in row order.
    for (qsizetype entry = 0; entry < m_rowOfEntry.size() && entry < m_items.size(); ++entry) {
        const int row = m_rowOfEntry.at(entry);
        if (row < 0)
            continue;
        const QString key = m_items.keyAt(entry);
        if (before.contains(key) != m_selection.contains(key))
            Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
    }
}

int ContentAllListModel::rowForPosition(int position) const
{
    return position >= 0 && position < m_rowOfEntry.size() ? m_rowOfEntry.at(position) : -1;
}

int ContentAllListModel::positionForRow(int row) const
{
    return row >= 0 && row < count() ? rowAt(row).entry : -1;
}

bool ContentAllListModel::isPlaceholder(int row) const
{
    return row >= 0 && row < count() && rowAt(row).entry < 0;
}

int ContentAllListModel::positionAtOrAfterRow(int row) const
{
    // Rows show the items in list order, so the items' rows rise with their positions.
    const auto found = std::lower_bound(m_rowOfEntry.cbegin(), m_rowOfEntry.cend(), row);
    return int(found - m_rowOfEntry.cbegin());
}

QStringList ContentAllListModel::rowKeys() const
{
    if (m_rowKeys)
        return *m_rowKeys;
    QStringList keys(count());
    for (qsizetype entry = 0; entry < m_rowOfEntry.size(); ++entry) {
        if (const int row = m_rowOfEntry.at(entry); row >= 0)
            keys[row] = m_items.keyAt(entry);
    }
    m_rowKeys = keys;
    return keys;
}

QList<ContentAllListModel::Row> ContentAllListModel::rowsOf(
    const ContentItemList &items, std::optional<int> total, bool sparse)
{
    QList<Row> rows;
    if (!sparse) {
        rows.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            rows.append({int(i), -1});
        return rows;
    }
    // `next`: the first index no row stands for yet.
    QList<std::optional<qint64>> indexes;
    indexes.reserve(items.size());
    qint64 placeholders = 0;
    qint64 next = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto idx = items.idxAt(i);
        indexes.append(idx);
        if (!idx)
            continue;
        placeholders += std::max<qint64>(*idx - next, 0);
        next = std::max(next, *idx + 1);
    }
    const qint64 tail = total && next > 0 ? std::max<qint64>(*total - next, 0) : 0;
    const bool withPlaceholders = items.size() + placeholders + tail <= MaxRows;
    rows.reserve(withPlaceholders ? items.size() + placeholders + tail : items.size());
    next = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const std::optional<qint64> &idx = indexes.at(i);
        if (idx && withPlaceholders) {
            for (; next < *idx; ++next)
                rows.append({-1, next});
        }
        rows.append({int(i), idx.value_or(-1)});
        if (idx)
            next = std::max(next, *idx + 1);
    }
    if (withPlaceholders && next > 0) {
        for (const qint64 end = next + tail; next < end; ++next)
            rows.append({-1, next});
    }
    return rows;
}

std::optional<qint64> ContentAllListModel::indexRowsOf(
    const ContentItemList &items, std::optional<int> total, bool sparse)
{
    if (!sparse)
        return std::nullopt;
    qint64 next = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto idx = items.idxAt(i);
        if (!idx || *idx < next)
            return std::nullopt;
        next = *idx + 1;
    }
    const qint64 rows = total && next > 0 ? std::max<qint64>(next, *total) : next;
    if (rows > MaxRows)
        return std::nullopt;
    return rows;
}

QList<ContentAllListModel::Key> ContentAllListModel::keysOf(
    const ContentItemList &items, const QList<Row> &rows)
{
    QList<Key> keys;
    keys.reserve(rows.size());
    QHash<QString, int> repeats;
    QHash<qint64, int> idxRepeats;
    for (const Row &row : rows) {
        if (row.idx >= 0) {
            keys.append({row.idx, {}, idxRepeats[row.idx]++});
            continue;
        }
        QString text = items.keyAt(row.entry);
        const int repeat = repeats[text]++;
        keys.append({-1, std::move(text), repeat});
    }
    return keys;
}

bool ContentAllListModel::keepsEveryRow(const QList<Row> &next) const
{
    if (next.size() != m_rows.size() || next.isEmpty())
        return false;
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (next.at(i).idx < 0 || next.at(i).idx != m_rows.at(i).idx)
            return false;
    }
    return true;
}

bool ContentAllListModel::extendsShownRows(
    const ContentItemList &items, const QList<Row> &next) const
{
    if (next.size() <= m_rows.size() || items.size() < m_items.size())
        return false;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (next.at(i).idx != m_rows.at(i).idx || next.at(i).entry != m_rows.at(i).entry)
            return false;
    }
    return items.startsWith(m_items);
}

void ContentAllListModel::updateRowsInPlace(const ContentItemList &items, const QList<Row> &next)
{
    QList<bool> changed(next.size(), false);
    Faces faces;
    for (qsizetype i = 0; i < next.size(); ++i) {
        const Row &was = m_rows.at(i);
        const Row &now = next.at(i);
        const bool same = (was.entry < 0) == (now.entry < 0)
            && (was.entry < 0 || m_items.sameItemAt(was.entry, items, now.entry));
        changed[i] = !same;
        if (same && was.entry >= 0) {
            if (const auto face = m_faces.constFind(was.entry); face != m_faces.cend())
                faces.insert(now.entry, *face);
        }
    }
    m_faces = std::move(faces);
    m_items = items;
    m_decoded.clear();
    m_rows = next;
    signalChangedRuns(changed);
    indexEntries();
}

void ContentAllListModel::signalChangedRuns(const QList<bool> &changed, qint64 firstRow)
{
    for (qsizetype first = 0; first < changed.size();) {
        if (!changed.at(first)) {
            ++first;
            continue;
        }
        qsizetype end = first;
        while (end + 1 < changed.size() && changed.at(end + 1))
            ++end;
        Q_EMIT dataChanged(index(int(firstRow + first)), index(int(firstRow + end)));
        first = end + 1;
    }
}

void ContentAllListModel::signalChangedRows(const QList<int> &rows)
{
    for (qsizetype first = 0; first < rows.size();) {
        qsizetype end = first;
        while (end + 1 < rows.size() && rows.at(end + 1) == rows.at(end) + 1)
            ++end;
        Q_EMIT dataChanged(index(rows.at(first)), index(rows.at(end)));
        first = end + 1;
    }
}

void ContentAllListModel::indexEntries()
{
    m_rowOfEntry = QList<int>(m_items.size(), -1);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).entry >= 0)
            m_rowOfEntry[m_rows.at(i).entry] = int(i);
    }
}

void ContentAllListModel::setItems(
    const ContentItemList &items, std::optional<int> total, bool sparse)
{
    takeBackReleased(items);
    m_rowKeys.reset();
    m_sparse = sparse;
    // Rows one per index before and after (the first page of a list of known total, a sort,
    // a refresh): no row is laid out, however many the total asks for.
    if (const auto rows = indexRowsOf(items, total, sparse);
        rows && (m_rowPerIndex || m_rows.isEmpty())) {
        setIndexRows(items, *rows);
        return;
    }
    expandRows();
    const QList<Row> next = rowsOf(items, total, sparse);
    // A page or gap arriving in a sparse list of known total whose rows are not one per index
    // (an index repeated, or past MaxRows) fills placeholder rows and moves none: the diff by
    // keys below would hash every row of a list of tens of thousands of rows for each page,
    // which is a visible stall while the grid scrolls.
    if (keepsEveryRow(next)) {
        updateRowsInPlace(items, next);
        noteRowShape();
        return;
    }
    // The first rows of a list, or the placeholders of a total that came after its first page:
    // the rows shown stay as they are and the new ones follow them, so they are inserted
    // without the diff, which would hash every one of a few hundred thousand rows.
    if (extendsShownRows(items, next)) {
        const qsizetype from = m_rows.size();
        m_items = items;
        m_decoded.clear();
        beginInsertRows({}, int(from), int(next.size() - 1));
        m_rows = next;
        endInsertRows();
        indexEntries();
        noteRowShape();
        Q_EMIT countChanged();
        return;
    }
    const QList<Key> oldKeys = keysOf(m_items, m_rows);
    const QList<Key> newKeys = keysOf(items, next);
    const int before = count();

    const QList<bool> oldKept = keptOldRows(oldKeys, newKeys);
    removeRowsNotKept(oldKept);
    const QList<bool> isKeptNew = keptNewRows(oldKeys, oldKept, newKeys);
    const QList<bool> changed = changedKeptRows(items, next, isKeptNew);
    takeItems(items);
    insertNewRows(next, isKeptNew);
    signalChangedRuns(changed);

    indexEntries();
    noteRowShape();
    if (count() != before)
        Q_EMIT countChanged();
}

void ContentAllListModel::noteRowShape()
{
    m_rowPerIndex = false;
    m_indexRows = 0;
    m_nextIdx = 0;
    if (!m_sparse)
        return;
    qint64 nextIdx = 0;
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const Row &row = m_rows.at(r);
        if (row.idx != r)
            return;
        if (row.entry >= 0)
            nextIdx = r + 1;
    }
    m_rowPerIndex = true;
    m_indexRows = m_rows.size();
    m_nextIdx = nextIdx;
    m_rows = {};
}

void ContentAllListModel::expandRows()
{
    if (!m_rowPerIndex)
        return;
    QList<Row> rows;
    rows.reserve(m_indexRows);
    for (qint64 r = 0; r < m_indexRows; ++r)
        rows.append({-1, r});
    for (qsizetype entry = 0; entry < m_rowOfEntry.size(); ++entry)
        rows[m_rowOfEntry.at(entry)].entry = int(entry);
    m_rows = std::move(rows);
    m_rowPerIndex = false;
    m_indexRows = 0;
}

void ContentAllListModel::setIndexRows(const ContentItemList &items, qint64 rows)
{
    // The diff by keys keys such rows by their index: the rows both layouts have stay (those
    // whose item changed told), the others are removed or inserted at the end. A row that
    // holds no item before nor now changes nothing, so only the items' rows are walked, both
    // rising.
    const qint64 before = count();
    const qint64 kept = std::min(before, rows);
    QList<int> rowOfEntry;
    rowOfEntry.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        rowOfEntry.append(int(*items.idxAt(i)));
    const qsizetype held = before > 0 ? std::min(m_rowOfEntry.size(), m_items.size()) : 0;
    QList<int> changed;
    Faces faces;
    for (qsizetype was = 0, now = 0;;) {
        const qint64 wasRow = was < held ? m_rowOfEntry.at(was) : kept;
        const qint64 nowRow = now < rowOfEntry.size() ? rowOfEntry.at(now) : kept;
        const qint64 row = std::min(wasRow, nowRow);
        if (row >= kept)
            break;
        if (wasRow != nowRow) {
            changed.append(int(row));
            if (wasRow < nowRow)
                ++was;
            else
                ++now;
            continue;
        }
        if (!m_items.sameItemAt(was, items, now))
            changed.append(int(row));
        else if (const auto face = m_faces.constFind(int(was)); face != m_faces.cend())
            faces.insert(int(now), *face);
        ++was;
        ++now;
    }
    if (rows < before) {
        beginRemoveRows({}, int(rows), int(before - 1));
        m_indexRows = rows;
        endRemoveRows();
    }
    m_items = items;
    m_decoded.clear();
    m_faces = std::move(faces);
    m_rowOfEntry = std::move(rowOfEntry);
    m_rows = {};
    m_rowPerIndex = true;
    m_nextIdx = m_rowOfEntry.isEmpty() ? 0 : m_rowOfEntry.last() + 1;
    if (rows > before) {
        beginInsertRows({}, int(before), int(rows - 1));
        m_indexRows = rows;
        endInsertRows();
    }
    signalChangedRows(changed);
    if (rows != before)
        Q_EMIT countChanged();
}

QList<bool> ContentAllListModel::keptOldRows(const QList<Key> &oldKeys, const QList<Key> &newKeys)
{
    QHash<Key, int> newRowOf;
    newRowOf.reserve(newKeys.size());
    for (qsizetype i = 0; i < newKeys.size(); ++i)
        newRowOf.insert(newKeys.at(i), int(i));

    // The rows both lists show, in old order; their new rows must rise for the diff below.
    bool inOrder = true;
    int lastNew = -1;
    QList<bool> oldKept(oldKeys.size(), false);
    for (qsizetype i = 0; i < oldKeys.size(); ++i) {
        const auto found = newRowOf.constFind(oldKeys.at(i));
        if (found == newRowOf.cend())
            continue;
        oldKept[i] = true;
        if (*found < lastNew)
            inOrder = false;
        lastNew = *found;
    }
    if (!inOrder)
        oldKept.fill(false);
    return oldKept;
}

void ContentAllListModel::removeRowsNotKept(const QList<bool> &oldKept)
{
    // From the end, so earlier rows keep their numbers.
    for (qsizetype end = m_rows.size() - 1; end >= 0;) {
        if (oldKept.at(end)) {
            --end;
            continue;
        }
        qsizetype first = end;
        while (first > 0 && !oldKept.at(first - 1))
            --first;
        beginRemoveRows({}, int(first), int(end));
        m_rows.remove(first, end - first + 1);
        endRemoveRows();
        end = first - 1;
    }
}

QList<bool> ContentAllListModel::keptNewRows(
    const QList<Key> &oldKeys, const QList<bool> &oldKept, const QList<Key> &newKeys)
{
    QList<int> keptOld;
    for (qsizetype i = 0; i < oldKept.size(); ++i) {
        if (oldKept.at(i))
            keptOld.append(int(i));
    }
    QList<bool> isKeptNew(newKeys.size(), false);
    QHash<Key, int> oldIndex;
    oldIndex.reserve(keptOld.size());
    for (const int i : std::as_const(keptOld))
        oldIndex.insert(oldKeys.at(i), i);
    for (qsizetype i = 0; i < newKeys.size(); ++i) {
        const auto found = oldIndex.constFind(newKeys.at(i));
        if (found != oldIndex.cend())
            isKeptNew[i] = true;
    }
    return isKeptNew;
}

QList<bool> ContentAllListModel::changedKeptRows(
    const ContentItemList &items, const QList<Row> &next, const QList<bool> &isKeptNew) const
{
    // Judged against the old entries: the rows left after the removes are the kept ones, in
    // order.
    QList<bool> changed(next.size(), false);
    for (qsizetype i = 0, k = 0; i < next.size(); ++i) {
        if (!isKeptNew.at(i))
            continue;
        const Row &was = m_rows.at(k++);
        const Row &now = next.at(i);
        const bool same = (was.entry < 0) == (now.entry < 0)
            && (was.entry < 0 || m_items.sameItemAt(was.entry, items, now.entry));
        changed[i] = !same;
    }
    return changed;
}

void ContentAllListModel::takeItems(const ContentItemList &items)
{
    // A face stays while its item does: a page arriving leaves the faces of the rows above it.
    m_faces.removeIf([&](Faces::iterator face) {
        const int at = face.key();
        return at >= items.size() || at >= m_items.size() || !m_items.sameItemAt(at, items, at);
    });
    m_items = items;
    m_decoded.clear();
}

void ContentAllListModel::insertNewRows(const QList<Row> &next, const QList<bool> &isKeptNew)
{
    // The kept rows lie in new order: they take their new entries (their content is reported
    // apart), and the rows of the new list that are not among them are inserted at their place.
    for (qsizetype i = 0, k = 0; i < next.size(); ++i) {
        if (isKeptNew.at(i))
            m_rows[k++] = next.at(i);
    }
    for (qsizetype first = 0; first < next.size();) {
        if (isKeptNew.at(first)) {
            ++first;
            continue;
        }
        qsizetype end = first;
        while (end + 1 < next.size() && !isKeptNew.at(end + 1))
            ++end;
        beginInsertRows({}, int(first), int(end));
        m_rows.insert(first, end - first + 1, Row{});
        for (qsizetype i = first; i <= end; ++i)
            m_rows[i] = next.at(i);
        endInsertRows();
        first = end + 1;
    }
}

} // namespace orvia

#include "moc_content_all_list_model.cpp"
