#pragma once

#include "models/content_module.h"
#include "models/content_module_slots.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <utility>

namespace orvia {

struct PlaybackState;

// One credited role of a related credits section and the names credited with it.
struct RelatedCreditEntry
{
    QString role = {};
    QStringList names = {};

    friend bool operator==(const RelatedCreditEntry &, const RelatedCreditEntry &) = default;
};

// A list of sections in which a place may be empty: the section of a slot not yet answered,
// or one that answered with none.
using RelatedSectionPlaces = QList<std::optional<ContentModule>>;

// The tools every related-content loader builds its sections with. Titles passed to the
// factories are shown unchanged: callers translate them first.
namespace PlayingRelatedModules {

[[nodiscard]] std::optional<ContentModule> tracks(const QString &title, QList<ContentItem> items);
[[nodiscard]] std::optional<ContentModule> albums(const QString &title, QList<ContentItem> items);
struct VideoHeader
{
    bool headerCircle = false;
    std::optional<QString> headerImageUrl = {};
    std::optional<ContentViewAll> viewAll = {};
};
[[nodiscard]] std::optional<ContentModule> videos(
    const QString &title, QList<ContentItem> items, VideoHeader header = {});
[[nodiscard]] std::optional<ContentModule> credits(const QList<RelatedCreditEntry> &entries);
[[nodiscard]] std::optional<ContentModule> about(
    const QString &title, const std::optional<QString> &text);

// The sections of `places`, empty places dropped, order kept.
[[nodiscard]] QList<ContentModule> compact(const RelatedSectionPlaces &places);

// The playback's artists that have an id, as artist items of `source`; the album art stands
// in for their pictures until real ones are found.
[[nodiscard]] QList<ContentItem> artistItemsFromPlayback(
    const PlaybackState &playback, const QString &source);

// The section of one pending call: `build(value)` when it answers; when it fails,
// `build(fallback)` with a fallback, else it fails (no section).
template<typename T, typename Build>
[[nodiscard]] ContentModuleSlot slot(QCoro::Task<T> pending, Build build, std::optional<T> fallback)
{
    std::exception_ptr failure;
    try {
        T value = co_await std::move(pending);
        co_return build(std::move(value));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!fallback)
        std::rethrow_exception(failure);
    co_return build(std::move(*fallback));
}

// A value already answered, for a call that a condition skips.
template<typename T>
[[nodiscard]] QCoro::Task<T> ready(T value)
{
    co_return value;
}

// The sections of `slots` as they arrive, always in slot order. Place i starts as `seed`'s
// entry i (when it has one), is replaced by slot i's answer (a section or none) and is left as
// it is when slot i fails. When the seed holds a section, `listener` first hears the seeded
// list; then once per finished slot the whole list so far; with no slots it hears one empty
// list. The task ends after the last slot and never fails.
[[nodiscard]] QCoro::Task<> streamSlots(
    ContentModuleSlots slots, ContentModulesListener listener, RelatedSectionPlaces seed = {});

} // namespace PlayingRelatedModules

} // namespace orvia
