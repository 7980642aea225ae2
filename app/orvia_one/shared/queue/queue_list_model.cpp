#include "orvia_one/shared/queue/queue_list_model.h"

#include "orvia_one/shared/queue/queue_tile_face.h"
#include "orvia_one/shared/queue/queue_types.h"

#include <QHash>

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// An entry's identity across two lists: its source tag, time added and track record (its
// title when it has none); equal entries are told apart by their running count. The texts are
// hashed once per row (a track record kept in its file by the hash the entry holds), and
// compared only when the hashes agree.
struct RowKey
{
    const QueueItem *item = nullptr;
    size_t hash = 0;
    int repeat = 0;

    [[nodiscard]] size_t textHash() const
    {
        return item->hasTrackJson() ? size_t(item->trackJsonHash()) : qHash(item->titleUtf8());
    }

    friend bool operator==(const RowKey &a, const RowKey &b)
    {
        if (a.hash != b.hash || a.repeat != b.repeat || a.item->addTime() != b.item->addTime()
            || a.item->hasTrackJson() != b.item->hasTrackJson()
            || a.item->playTagUtf8() != b.item->playTagUtf8())
            return false;
        return a.item->hasTrackJson() ? QueueItem::sameTrackJson(*a.item, *b.item)
                                      : a.item->titleUtf8() == b.item->titleUtf8();
    }
};

size_t qHash(const RowKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.hash, key.repeat);
}

QHash<RowKey, int> indexByKey(const QList<QueueItem> &items, const QList<QueueShownRows::Row> &rows,
    QList<RowKey> *keys = nullptr)
{
    QHash<RowKey, int> index;
    index.reserve(rows.size());
    QHash<RowKey, int> repeats;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QueueItem &item = items.at(rows.at(i).entry);
        RowKey key{&item, 0, 0};
        key.hash = qHashMulti(0, item.playTagUtf8(), item.addTime(), key.textHash());
        key.repeat = repeats[key]++;
        index.insert(key, int(i));
        if (keys)
            keys->append(key);
    }
    return index;
}

// Which elements of `values` form a longest increasing run (not necessarily adjacent): the
// rows that can stay where they are while the others move around them.
QList<bool> longestIncreasing(const QList<int> &values)
{
    QList<int> tails; // index into values of the smallest tail of each run length
    QList<int> before(values.size(), -1);
    for (int i = 0; i < values.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values.at(i),
            [&values](int tail, int value) { return values.at(tail) < value; });
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    QList<bool> kept(values.size(), false);
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = before.at(i))
        kept[i] = true;
    return kept;
}

// The roles whose values differ between two versions of one entry's row.
QList<int> changedRoles(const QueueItem &x, const QueueShownRows::Row &a, const QueueItem &y,
    const QueueShownRows::Row &b)
{
    using Role = QueueListModel::Role;
    QList<int> roles;
    const auto add = [&roles](bool differs, Role role) {
        if (differs)
            roles.append(role);
    };
    add(x.titleUtf8() != y.titleUtf8(), Role::TitleRole);
    add(x.artist() != y.artist(), Role::ArtistRole);
    add(x.imageUrl() != y.imageUrl(), Role::ImageUrlRole);
    add(x.durationSec() != y.durationSec(), Role::DurationTextRole);
    add(x.quality() != y.quality(), Role::QualityRole);
    add(x.isExplicit() != y.isExplicit(), Role::IsExplicitRole);
    add(x.playTagUtf8() != y.playTagUtf8(), Role::PlayTagRole);
    add(x.playTagUtf8() != y.playTagUtf8(), Role::QueueTypeRole);
    add(a.queueIndex != b.queueIndex, Role::QueueIndexRole);
    add(!QueueItem::sameTrackJson(x, y), Role::TrackJsonRole);
    add(a.isCurrent != b.isCurrent, Role::IsCurrentRole);
    add(a.isSelected != b.isSelected, Role::IsSelectedRole);
    add(!(x == y), Role::FaceRole);
    return roles;
}

bool sharesData(const QList<QueueItem> &a, const QList<QueueItem> &b)
{
    return a.size() == b.size() && (a.isEmpty() || a.constData() == b.constData());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QueueShownRows QueueShownRows::of(const QList<QueueRow> &rows)
{
    QueueShownRows shown;
    shown.items.reserve(rows.size());
    shown.rows.reserve(rows.size());
    for (const QueueRow &row : rows) {
        shown.rows.append(Row{.entry = int(shown.items.size()),
            .queueIndex = row.queueIndex,
            .isCurrent = row.isCurrent,
            .isSelected = row.isSelected});
        shown.items.append(row.item);
    }
    return shown;
}

QList<QueueRow> QueueShownRows::toRows() const
{
    QList<QueueRow> shown;
    shown.reserve(rows.size());
    for (const Row &row : rows) {
        shown.append(QueueRow{.item = items.at(row.entry),
            .queueIndex = row.queueIndex,
            .isCurrent = row.isCurrent,
            .isSelected = row.isSelected});
    }
    return shown;
}

int QueueListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant QueueListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    // A row on its way out while a new list is applied has no entry.
    if (row.entry < 0 || row.entry >= m_items.size())
        return {};
    const QueueItem &item = m_items.at(row.entry);
    switch (role) {
    case TitleRole:
        return item.title();
    case ArtistRole:
        return item.artist();
    case ImageUrlRole:
        return item.imageUrl();
    case DurationTextRole:
        return durationText(item.durationSec());
    case QualityRole:
        return item.quality();
    case IsExplicitRole:
        return item.isExplicit();
    case PlayTagRole:
        return item.playTag();
    case QueueTypeRole:
        return QueueTypes::of(item.playTag());
    case QueueIndexRole:
        return row.queueIndex;
    case TrackJsonRole:
        return item.trackJson();
    case IsCurrentRole:
        return row.isCurrent;
    case IsSelectedRole:
        return row.isSelected;
    case FaceRole:
        return QVariant::fromValue(m_clock ? QueueTileFace::of(item, *m_clock) : QueueTileFace());
    default:
        return {};
    }
}

QHash<int, QByteArray> QueueListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{TitleRole, "title"}, {ArtistRole, "artist"},
        {ImageUrlRole, "imageUrl"}, {DurationTextRole, "durationText"}, {QualityRole, "quality"},
        {IsExplicitRole, "isExplicit"}, {PlayTagRole, "playTag"}, {QueueTypeRole, "queueType"},
        {QueueIndexRole, "queueIndex"}, {TrackJsonRole, "trackJson"}, {IsCurrentRole, "isCurrent"},
        {IsSelectedRole, "isSelected"}, {FaceRole, "face"}};
    return names;
}

QString QueueListModel::durationText(int seconds)
{
    if (seconds <= 0)
        return {};
    const auto two = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    if (hours > 0)
        return QString::number(hours) + u':' + two(minutes) + u':' + two(seconds % 60);
    return QString::number(minutes) + u':' + two(seconds % 60);
}

QList<QueueRow> QueueListModel::rows() const
{
    return QueueShownRows{.items = m_items, .rows = m_rows}.toRows();
}

const QueueItem &QueueListModel::itemAt(int row) const
{
    return m_items.at(m_rows.at(row).entry);
}

void QueueListModel::setRows(const QList<QueueRow> &rows)
{
    setRows(QueueShownRows::of(rows));
}

void QueueListModel::setRows(QueueShownRows next)
{
    const int before = count();
    // Filled from empty, or emptied: what the difference would find, one insert or one remove,
    // without keying every row of a large queue.
    if (m_rows.isEmpty() || next.rows.isEmpty()) {
        if (m_rows.isEmpty() && next.rows.isEmpty()) {
            m_items = std::move(next.items);
            return;
        }
        if (m_rows.isEmpty()) {
            beginInsertRows({}, 0, int(next.rows.size()) - 1);
            m_items = std::move(next.items);
            m_rows = std::move(next.rows);
            endInsertRows();
        } else {
            beginRemoveRows({}, 0, before - 1);
            m_rows.clear();
            m_items = std::move(next.items);
            endRemoveRows();
        }
        Q_EMIT countChanged();
        return;
    }
    if (sameEntries(next)) {
        // Equal entries: the new list stands in for the old one, which it equals.
        m_items = std::move(next.items);
        updateMarks(std::move(next.rows));
        return;
    }
    applyDifference(std::move(next));
    if (count() != before)
        Q_EMIT countChanged();
}

bool QueueListModel::sameEntries(const QueueShownRows &next) const
{
    if (next.rows.size() != m_rows.size())
        return false;
    const bool shared = sharesData(m_items, next.items);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const int was = m_rows.at(i).entry;
        const int now = next.rows.at(i).entry;
        if (shared ? was != now : !(m_items.at(was) == next.items.at(now)))
            return false;
    }
    return true;
}

void QueueListModel::updateMarks(QList<Row> next)
{
    QList<QList<int>> changed(next.size());
    bool any = false;
    for (qsizetype i = 0; i < next.size(); ++i) {
        const Row &was = m_rows.at(i);
        const Row &now = next.at(i);
        if (was == now)
            continue;
        QList<int> &roles = changed[i];
        if (was.queueIndex != now.queueIndex)
            roles.append(QueueIndexRole);
        if (was.isCurrent != now.isCurrent)
            roles.append(IsCurrentRole);
        if (was.isSelected != now.isSelected)
            roles.append(IsSelectedRole);
        any = true;
    }
    m_rows = std::move(next);
    if (any)
        emitChanged(changed);
}

void QueueListModel::applyDifference(QueueShownRows next)
{
    // For each row now shown, its row in `next`, or -1 when it goes.
    QList<RowKey> keys;
    const QHash<RowKey, int> nextIndex = indexByKey(next.items, next.rows);
    indexByKey(m_items, m_rows, &keys);
    QList<int> targets;
    targets.reserve(keys.size());
    for (const RowKey &key : std::as_const(keys))
        targets.append(nextIndex.value(key, -1));

    // What changes in the rows that stay, by their row in `next`, read while the old entries
    // are still here; then every row that stays shows its new entry, and the rows that go none.
    QList<QList<int>> changed(next.rows.size());
    for (qsizetype i = 0; i < targets.size(); ++i) {
        Row &row = m_rows[i];
        const int target = targets.at(i);
        if (target < 0) {
            row.entry = -1;
            continue;
        }
        const Row &now = next.rows.at(target);
        changed[target] = changedRoles(m_items.at(row.entry), row, next.items.at(now.entry), now);
        row = now;
    }
    m_items = std::move(next.items);

    removeGone(targets);
    moveOutOfOrder(targets);
    insertNew(next.rows, targets);
    emitChanged(changed);
}

void QueueListModel::emitChanged(const QList<QList<int>> &changed)
{
    for (int i = 0; i < changed.size();) {
        if (changed.at(i).isEmpty()) {
            ++i;
            continue;
        }
        QList<int> roles;
        int end = i;
        for (; end < changed.size() && !changed.at(end).isEmpty(); ++end) {
            for (const int role : changed.at(end)) {
                if (!roles.contains(role))
                    roles.append(role);
            }
        }
        std::sort(roles.begin(), roles.end());
        Q_EMIT dataChanged(index(i), index(end - 1), roles);
        i = end;
    }
}

void QueueListModel::removeGone(QList<int> &targets)
{
    for (int end = int(targets.size()); end > 0;) {
        if (targets.at(end - 1) >= 0) {
            --end;
            continue;
        }
        int first = end - 1;
        while (first > 0 && targets.at(first - 1) < 0)
            --first;
        beginRemoveRows({}, first, end - 1);
        m_rows.remove(first, end - first);
        targets.remove(first, end - first);
        endRemoveRows();
        end = first;
    }
}

// Moves each row outside the longest run already in order, in the order of their targets, to
// just after the placed row whose target comes last before its own (rows counted as placed:
// the run and the rows moved so far). The placed rows
// stay in target order throughout, so once all are placed every survivor is in order.
void QueueListModel::moveOutOfOrder(QList<int> &targets)
{
    QList<bool> placed = longestIncreasing(targets);
    QList<int> movers;
    for (int i = 0; i < targets.size(); ++i) {
        if (!placed.at(i))
            movers.append(targets.at(i));
    }
    std::sort(movers.begin(), movers.end());
    for (const int target : std::as_const(movers)) {
        const int from = int(targets.indexOf(target));
        int after = -1;
        for (int i = 0; i < targets.size(); ++i) {
            if (placed.at(i) && targets.at(i) < target
                && (after < 0 || targets.at(i) > targets.at(after)))
                after = i;
        }
        int limit = after + 1;
        while (limit < targets.size() && !placed.at(limit))
            ++limit;
        // Anywhere between those two placed rows is in order already.
        const int destination = after + 1;
        if (from < after || from > limit) {
            beginMoveRows({}, from, from, {}, destination);
            const int to = from < destination ? destination - 1 : destination;
            m_rows.move(from, to);
            targets.move(from, to);
            placed.move(from, to);
            endMoveRows();
        }
        placed[targets.indexOf(target)] = true;
    }
}

// The survivors are in order now, each short of its target by the new rows before it: the
// rows between one survivor and the next target are inserted as one block.
void QueueListModel::insertNew(const QList<Row> &next, QList<int> &targets)
{
    for (int i = 0; i < next.size();) {
        if (i < targets.size() && targets.at(i) == i) {
            ++i;
            continue;
        }
        const int end = i < targets.size() ? targets.at(i) : int(next.size());
        beginInsertRows({}, i, end - 1);
        m_rows.insert(i, end - i, Row{});
        targets.insert(i, end - i, -1);
        for (int row = i; row < end; ++row) {
            m_rows[row] = next.at(row);
            targets[row] = row;
        }
        endInsertRows();
        i = end;
    }
}

} // namespace orvia

#include "moc_queue_list_model.cpp"
