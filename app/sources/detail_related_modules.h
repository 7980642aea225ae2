#pragma once

#include "models/content_item.h"
#include "models/content_module_slots.h"

#include <QCoroTask>

namespace orvia {

class ContentRepository;

// The related sections under a detail page of `item`, from the source that shows it, as they
// arrive: an album's or artist's from the source's watch (section by section where the source
// loads them so), a playlist's in one go; none for a radio copy (its raw "_radio") and for any
// other kind. `listener` hears as contentModuleSlotStream says, at least once; never fails.
// `source` must outlive the call.
[[nodiscard]] QCoro::Task<> watchDetailRelatedModules(
    ContentRepository &source, ContentItem item, ContentModulesListener listener);

} // namespace orvia
