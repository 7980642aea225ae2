#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

// The readers of Tidal's records that its items (tidal_dto.cpp) and its rows
// (tidal_dto_rows.cpp) share. A value of an unexpected type counts as missing.
namespace orvia::tidal_fields {

// The member `key` when it is an object, else null.
[[nodiscard]] const Json *mapMember(const Json &object, std::string_view key);
// The member `key` when it is a list, else null.
[[nodiscard]] const Json *listMember(const Json &object, std::string_view key);
[[nodiscard]] bool present(const Json &object, std::string_view key);
// The text of a string, else empty.
[[nodiscard]] QString stringOf(const Json *value);
[[nodiscard]] std::optional<QString> optionalText(const Json &object, std::string_view key);
// A text that is not blank, or the "text" of an object holding one.
[[nodiscard]] std::optional<QString> asText(const Json *value);
// The items, all relabelled as the kind that `viewType` names; as they are without one.
[[nodiscard]] QList<ContentItem> filterByType(
    const QList<ContentItem> &items, const std::optional<QString> &viewType);

} // namespace orvia::tidal_fields
