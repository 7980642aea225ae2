#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QByteArray>
#include <QString>

namespace orvia::test {

// JSON written with single quotes, which keeps the tables free of raw string literals (moc
// misreads a "#" key inside one and then skips the file's test class).
[[nodiscard]] inline QByteArray jsonText(QByteArray quoted)
{
    return quoted.replace('\'', '"');
}

// A content item of `kind` over the raw record `raw` (JSON text, single quotes allowed), for
// the card and mark tables.
[[nodiscard]] inline ContentItem cardItem(ContentItemKind kind, const QByteArray &raw,
    const QString &id = QStringLiteral("1"), const QString &title = QStringLiteral("Title"),
    const QString &subtitle = {})
{
    return ContentItem{.kind = kind,
        .id = id,
        .title = title,
        .subtitle = subtitle,
        .imageUrl = {},
        .raw = parseJson(jsonText(raw)).value_or(Json::object())};
}

} // namespace orvia::test
