#pragma once

#include "core/json.h"

namespace orvia {

// The reply a lenient reader works on when the peer may send it as JSON text: a non-empty JSON
// string is parsed and its value used; text that does not parse, and every other value, stay
// as they are (and then read as the reader's default).
[[nodiscard]] Json decodedTextReply(const Json &value);

} // namespace orvia
