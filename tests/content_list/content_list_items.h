#pragma once

#include "models/content_item.h"
#include "orvia_one/shared/content_list/content_item_list.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvia::test::content_list_items {

// A library album at absolute index `idx` ("#idx" as the streamer gives it), id "a<idx>".
inline ContentItem indexedItem(qint64 idx, const QString &id = {})
{
    return ContentItem{.kind = ContentItemKind::album,
        .id = id.isEmpty() ? QStringLiteral("a") + QString::number(idx) : id,
        .raw = Json{{"#idx", QString::number(idx).toStdString()}, {"source", "MUSIC"}}};
}

// The albums at the indexes from `from` to `to`.
inline QList<ContentItem> indexedStretch(qint64 from, qint64 to)
{
    QList<ContentItem> items;
    for (qint64 i = from; i <= to; ++i)
        items.append(indexedItem(i));
    return items;
}

// The ids of the items, in list order.
inline QStringList idsOf(const ContentItemList &items)
{
    QStringList ids;
    for (qsizetype i = 0; i < items.size(); ++i)
        ids.append(items.at(i).id);
    return ids;
}

} // namespace orvia::test::content_list_items
