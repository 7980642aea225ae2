#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QtGlobal>

namespace orvia::test::cloud_records {

// A reply written with single quotes for readability; a text that is not JSON is a mistake in
// the test itself.
[[nodiscard]] inline Json reply(const char *text)
{
    QByteArray bytes(text);
    bytes.replace('\'', '"');
    auto value = parseJson(bytes);
    if (!value)
        qFatal("test reply is not JSON: %s", text);
    return *value;
}

[[nodiscard]] inline QStringList idsOf(const QList<ContentItem> &items)
{
    QStringList ids;
    for (const auto &item : items)
        ids.append(item.id);
    return ids;
}

[[nodiscard]] inline QString rawText(const ContentItem &item, const char *key)
{
    const Json *value = member(item.raw, key);
    if (!value)
        return QStringLiteral("<absent>");
    return value->is_string() ? QString::fromStdString(value->get<std::string>())
                              : QString::fromStdString(value->dump());
}

} // namespace orvia::test::cloud_records

Q_DECLARE_METATYPE(orvia::ContentItemKind)
