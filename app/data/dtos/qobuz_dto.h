#pragma once

#include "models/content_item.h"

#include <QString>

namespace orvia {

// The Qobuz id that requests about `item` must use, which is not always the item's own id:
// items from the maker's cloud carry the cloud's record id and keep the Qobuz id elsewhere.
// The first usable value (trimmed; not empty, "0" or "null" in any case) among, for an album,
// the raw "id", the item id, the "id" of the catalogue data (the raw "data" object, or a text
// holding one), the raw and data "qobuz_id" and the raw and data "clientKey"; for other kinds
// the raw "clientKey", "qobuz_id", "id" and the item id. For an album saved on the cloud its
// record id is passed over when it comes first and another value follows. The item id when
// nothing is usable.
[[nodiscard]] QString qobuzCatalogClientKey(const ContentItem &item);

} // namespace orvia
