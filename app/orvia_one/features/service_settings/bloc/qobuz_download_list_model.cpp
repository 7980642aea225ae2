/*
 * Turns the streamer's download answer into items and offers them to QML as list rows. An answer
 * passes through qobuzDownloadItemsOf and fromJson into items; setItems then compares a new list
 * with the rows held and signals just the differences, so a poll that changed nothing leaves the
 * view alone. Sizes and status texts are built in data() when the view asks, not stored.
 */
#include "orvia_one/features/service_settings/bloc/qobuz_download_list_model.h"

#include "core/lenient_json.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QobuzDownloadItem QobuzDownloadItem::fromJson(const Json &map)
{
    // Both numbers take this path, so a missing or unreadable one gives 0; a progress that does
    // not narrow to int also becomes 0.
    const auto number = [&map](const char *key) {
        return integerPartOrDecimalText(presentMember(map, key)).value_or(0);
    };
    return {.title = memberText(map, "title"),
        .artist = memberText(map, "artist"),
        .size = number("size"),
        .state = memberText(map, "state"),
        .progress = narrowToInt(number("progress")).value_or(0)};
}

bool QobuzDownloadItem::isRunning() const
{
    // An empty or unknown state counts as running too.
    return state != "FINISHED"_L1 && state != "ERROR"_L1;
}

QList<QobuzDownloadItem> qobuzDownloadItemsOf(const Json &answer)
{
    QList<QobuzDownloadItem> items;
    if (!answer.is_object())
        return items;
    const auto info = answer.find("info");
    if (info == answer.end() || !info->is_array())
        return items;
    for (const Json &entry : *info) {
        if (entry.is_object())
            items.append(QobuzDownloadItem::fromJson(entry));
    }
    return items;
}

QString formatBytes(qint64 size)
{
    if (size < 0)
        return u"0 B"_s;
    static constexpr std::array<const char *, 5> units{"B", "KB", "MB", "GB", "TB"};
    double value = double(size);
    int unit = 0;
    // The bound on unit keeps the index inside the table, so 2048 TB stays in TB.
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    // 1536 bytes give 1.5 in KB, shown as "1.50 KB"; 102400 give exactly 100, shown as "100 KB".
    const int decimals = unit == 0 || (unit == 1 && value >= 100) ? 0 : 2;
    return QString::number(value, 'f', decimals) + u' ' + QLatin1StringView(units.at(unit));
}

int QobuzDownloadListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant QobuzDownloadListModel::data(const QModelIndex &index, int role) const
{
    // Turns away stale or foreign indexes, since at() below needs a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QobuzDownloadItem &item = m_items.at(index.row());
    switch (role) {
    case PositionRole:
        return QString(QString::number(index.row() + 1) + "-Track"_L1);
    case TitleRole:
        return item.title;
    case ArtistRole:
        return item.artist;
    case SizeRole:
        return formatBytes(item.size);
    case StatusRole:
        // Other states carry the percentage, so a failed entry at 40 reads "ERROR 40%".
        if (item.state == "FINISHED"_L1)
            return item.state;
        return QString(item.state + u' ' + QString::number(item.progress) + u'%');
    default:
        return {};
    }
}

QHash<int, QByteArray> QobuzDownloadListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{PositionRole, "position"}, {TitleRole, "title"},
        {ArtistRole, "artist"}, {SizeRole, "sizeText"}, {StatusRole, "status"}};
    return names;
}

void QobuzDownloadListModel::setItems(const QList<QobuzDownloadItem> &items)
{
    // Rows below this count are compared in place. From 5 rows to 3, rows 3 to 4 go; from 3 to 5,
    // rows 3 to 4 are added.
    const int kept = int(std::min(m_items.size(), items.size()));
    if (items.size() < m_items.size()) {
        beginRemoveRows({}, kept, int(m_items.size()) - 1);
        m_items.resize(kept);
        endRemoveRows();
    }
    for (int row = 0; row < kept; ++row) {
        if (m_items.at(row) == items.at(row))
            continue;
        // Stored before the signal, because views read data() in answer to it.
        m_items[row] = items.at(row);
        const QModelIndex changed = index(row);
        Q_EMIT dataChanged(changed, changed);
    }
    if (items.size() > m_items.size()) {
        beginInsertRows({}, int(m_items.size()), int(items.size()) - 1);
        m_items.append(items.mid(m_items.size()));
        endInsertRows();
    }
}

} // namespace orvia

#include "moc_qobuz_download_list_model.cpp"
