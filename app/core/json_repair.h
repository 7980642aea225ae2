#pragma once

#include "core/json.h"

#include <QByteArray>

#include <optional>

namespace orvia {

// As parseJson, but one bad string does not lose the whole text: a lone surrogate escape, a raw
// control character or ill-formed UTF-8 inside a string is read as U+FFFD, and everything else
// as it stands. A text broken outside its strings stays unreadable. For answers from the
// network, where one bad name would empty a whole page.
[[nodiscard]] std::optional<Json> parseJsonKeepingBadStrings(const QByteArray &bytes);

} // namespace orvia
