#pragma once

#include "core/json.h"
#include "models/content_module.h"

#include <QList>

namespace orvia {

// The stored form of feed sections: one object per ContentModule, with its items, toggles and
// credits. The carousel preview limit, the title's arguments and the header item are not
// stored. Optional fields are written only when set; flags and "chipRows" always.
namespace feed_module_codec {

[[nodiscard]] Json encodeModules(const QList<ContentModule> &modules);

// Strict where a type is required (a module or item that is not an object, "items" that is not
// a list, a number or text of the wrong type): throws std::runtime_error, so the caller treats
// the whole section as unreadable. Lenient elsewhere: a view-all, toggles, credits or raw
// record of the wrong type is dropped; an unknown layout reads as carousel, an unknown kind as
// unknown.
[[nodiscard]] QList<ContentModule> decodeModules(const Json &array);

} // namespace feed_module_codec
} // namespace orvia
