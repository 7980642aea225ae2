/*
 * Runs a set of independently loading sections side by side and gathers their modules in slot
 * order. watchAll starts one watchSlot per slot; they all write into one shared SlotResults, which
 * lives until the last of them and the waiting caller let go. The streaming entry point reports
 * after each slot, while the collecting one passes no listener and rethrows the first failure at
 * the end.
 */
#include "models/content_module_slots.h"

#include "core/completer.h"
#include "core/detach.h"

#include <exception>
#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace content_module_slots_detail {

// What the slots of one stream share while they finish in any order.
struct SlotResults
{
    // One entry per slot. An empty entry means still running, none given or failed; current()
    // skips all three alike. If the third slot finishes before the first, the lists are [third],
    // then [first, third].
    QList<std::optional<ContentModule>> modules;
    int open = 0;
    std::exception_ptr firstFailure;
    ContentModulesListener listener;
    Completer<> done;

    [[nodiscard]] QList<ContentModule> current() const
    {
        QList<ContentModule> found;
        for (const auto &module : modules) {
            if (module)
                found.append(*module);
        }
        return found;
    }

    void tell() const
    {
        if (!listener)
            return;
        // An exception escaping here would skip the countdown in watchSlot, and the waiting caller
        // would never be released.
        try {
            listener(current());
        } catch (...) {
            logCaught(u"contentModuleSlotStream.listener"_s, std::current_exception());
        }
    }
};

QCoro::Task<> watchSlot(
    ContentModuleSlot slot, qsizetype index, std::shared_ptr<SlotResults> results)
{
    std::exception_ptr failure;
    try {
        std::optional<ContentModule> module = co_await std::move(slot);
        results->modules[index] = std::move(module);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logCaught(u"contentModuleSlot"_s, failure);
        if (!results->firstFailure)
            results->firstFailure = failure;
    }
    // The listener is told before the countdown, so its last call comes before `done` completes.
    // Nothing here locks, so the slots must finish on one thread.
    results->tell();
    if (--results->open == 0)
        results->done.safeComplete();
}

// Attaches to every slot; the answer is ready once the last slot has finished.
std::shared_ptr<SlotResults> watchAll(ContentModuleSlots slots, ContentModulesListener listener)
{
    auto results = std::make_shared<SlotResults>();
    results->listener = std::move(listener);
    results->modules.resize(qsizetype(slots.size()));
    // The full count is set before any slot is attached, so one that finishes at once cannot bring
    // it to zero while others are still to be attached.
    results->open = int(slots.size());
    // With no slots no watcher would ever count down, so `done` is completed here.
    if (slots.empty()) {
        results->tell();
        results->done.complete();
        return results;
    }
    for (std::size_t i = 0; i < slots.size(); ++i)
        detach(watchSlot(std::move(slots[i]), qsizetype(i), results), u"contentModuleSlot"_s);
    return results;
}

// rawTitle stays false, so `title` must be a translation key.
ContentModule section(const QString &title, ContentModuleLayout layout)
{
    ContentModule module;
    module.title = title;
    module.layout = layout;
    return module;
}

} // namespace content_module_slots_detail

QCoro::Task<> contentModuleSlotStream(ContentModuleSlots slots, ContentModulesListener listener)
{
    const auto results
        = content_module_slots_detail::watchAll(std::move(slots), std::move(listener));
    co_await results->done.future();
}

QCoro::Task<QList<ContentModule>> contentModulesFromSlots(ContentModuleSlots slots)
{
    const auto results = content_module_slots_detail::watchAll(std::move(slots), {});
    co_await results->done.future();
    // One failure discards the modules that did load.
    if (results->firstFailure)
        std::rethrow_exception(results->firstFailure);
    co_return results->current();
}

std::optional<ContentModule> aboutContentModule(const std::optional<QString> &description)
{
    const QString text = description.value_or(QString()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    ContentModule module
        = content_module_slots_detail::section(u"sec_about"_s, ContentModuleLayout::about);
    module.text = text;
    return module;
}

std::optional<ContentModule> ziruzIruzContentModule(const QList<ContentItem> &items)
{
    if (items.isEmpty())
        return std::nullopt;
    ContentModule module = content_module_slots_detail::section(
        u"ziruziruz_content_title"_s, ContentModuleLayout::videoCarousel);
    // The layout is set explicitly, so effectiveLayout does not look at the item kinds.
    module.items = items;
    return module;
}

} // namespace orvia
