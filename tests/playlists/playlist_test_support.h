#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QByteArray>
#include <QString>
#include <QTest>

#include <optional>

namespace orvia::test::playlists {

// JSON written with single quotes, as moc misreads raw strings in test tables.
inline Json js(const QByteArray &text)
{
    QByteArray bytes = text;
    bytes.replace('\'', '"');
    const std::optional<Json> json = parseJson(bytes);
    if (!json)
        qFatal("test JSON does not read: %s", text.constData());
    return *json;
}

// Compact JSON text: compared as text, a difference shows in the failure message.
inline QString dumped(const Json &value)
{
    return QString::fromStdString(value.dump());
}

// The same text as `text` read and written again, so tables may space and quote freely.
inline QString canonical(const QByteArray &text)
{
    return dumped(js(text));
}

inline ContentItem trackOf(const QString &id, const QByteArray &raw, const QString &title = {},
    const QString &subtitle = {}, const std::optional<QString> &image = std::nullopt)
{
    return ContentItem{.kind = ContentItemKind::track,
        .id = id,
        .title = title,
        .subtitle = subtitle,
        .imageUrl = image,
        .raw = js(raw)};
}

inline ContentItem playlistOf(const QString &id, const QByteArray &raw, const QString &title = {})
{
    return ContentItem{.kind = ContentItemKind::playlist, .id = id, .title = title, .raw = js(raw)};
}

} // namespace orvia::test::playlists
