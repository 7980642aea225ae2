#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <string_view>

// The reads of an item's raw record that the item marks, the availability tests, the playlist
// line and the now-playing match share. An absent, empty or odd value reads as nothing.
namespace orvia {

// The raw "source" as text; none when it is absent, null or empty.
[[nodiscard]] std::optional<QString> contentItemSource(const ContentItem &item);
// The source upper-cased (not trimmed); empty when there is none.
[[nodiscard]] QString contentItemSourceUpper(const ContentItem &item);
// The raw "data" when it is an object, else nullptr.
[[nodiscard]] const Json *contentItemDataMap(const ContentItem &item);
// The data map when there is one, else the raw record.
[[nodiscard]] const Json &contentItemPayload(const ContentItem &item);

// `object`'s member `key` when it is an object, else nullptr.
[[nodiscard]] const Json *objectMember(const Json &object, std::string_view key);
// The boolean true, or a text reading "true" in any case.
[[nodiscard]] bool isTrueOrTrueText(const Json *value);
// The text form of `value`, trimmed; empty for nothing and null.
[[nodiscard]] QString trimmedText(const Json *value);
// Whether `value` (trimmed, upper-cased) is one of `words`.
[[nodiscard]] bool isOneOf(const QString &value, std::initializer_list<QStringView> words);

} // namespace orvia
