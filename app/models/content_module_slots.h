#pragma once

#include "models/content_module.h"

#include <QCoroTask>

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orvia {

// One section of a page or feed that loads on its own: it gives a module, none, or fails.
using ContentModuleSlot = QCoro::Task<std::optional<ContentModule>>;
using ContentModuleSlots = std::vector<ContentModuleSlot>;

// Told each time a slot has finished: the modules of every finished slot so far, in slot order.
using ContentModulesListener = std::function<void(QList<ContentModule>)>;

// The sections of `slots` as they arrive, always in slot order, never in arrival order.
//
// `listener` is called exactly once per slot when that slot finishes: with the modules of the
// slots finished so far, skipping those that gave none or failed, so the lists only grow and a
// slot that gives none or fails repeats the previous list. With no slots it is called once with
// an empty list. The task completes after the last call and never fails: a failing slot is a
// missing section, never a failed page. A listener that throws is logged and the stream goes on.
// A listener that may be destroyed first checks that itself (a generation or a QPointer).
[[nodiscard]] QCoro::Task<> contentModuleSlotStream(
    ContentModuleSlots slots, ContentModulesListener listener);

// Every module the slots give, in slot order, once all slots are done. Fails with the first
// failure (in the order the slots finished) after all slots are done.
[[nodiscard]] QCoro::Task<QList<ContentModule>> contentModulesFromSlots(ContentModuleSlots slots);

// The "about" section of a detail page: the trimmed description as its text; none when the
// description is none or blank.
[[nodiscard]] std::optional<ContentModule> aboutContentModule(
    const std::optional<QString> &description);

// The related videos of a detail page; none when there are none.
[[nodiscard]] std::optional<ContentModule> ziruzIruzContentModule(const QList<ContentItem> &items);

} // namespace orvia
