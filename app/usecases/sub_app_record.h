#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>
#include <string_view>

// How the readers of the playing source's own record (the sub-app data of the streamer's state
// answer) walk it: each step checks what it lands on, so a missing or mistyped field gives
// nothing rather than a failure.
namespace orvia::player_extraction {

using Keys = std::initializer_list<std::string_view>;

// The value at `path` below `root`, stepping only through objects; nullptr when a step is
// missing or lands on something that is not an object. The value itself may be null.
[[nodiscard]] const Json *dig(const Json *root, Keys path);
// The object at `path`, or nullptr when it is not one.
[[nodiscard]] const Json *objectAt(const Json *root, Keys path);
[[nodiscard]] bool isPresent(const Json *value);
// The first candidate whose trimmed text is not empty, trimmed.
[[nodiscard]] QString firstTrimmedText(std::initializer_list<const Json *> candidates);
// The first candidate whose text is not empty, untrimmed.
[[nodiscard]] std::optional<QString> firstText(std::initializer_list<const Json *> candidates);
// The first of `keys` of `object` that is present (not null), or nullptr.
[[nodiscard]] const Json *firstPresent(const Json *object, Keys keys);
// The key the rules of a source go by: the raw play type upper-cased, not trimmed.
[[nodiscard]] QString sourceKey(const QString &rawPlayType);
[[nodiscard]] bool isOneOf(const QString &key, std::initializer_list<const char16_t *> names);
// The three places where a record keeps its fields: itself, its "item" and its
// "mMusicSongInfo", each only when it is an object.
[[nodiscard]] QList<const Json *> recordLayers(const Json *subApp);

} // namespace orvia::player_extraction
