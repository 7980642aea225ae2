/*
 * Builds the related sections of the player and streams them to a listener as their pending calls
 * finish. The factories turn fetched items, credits or text into a ContentModule, or into nullopt
 * when there is nothing to show. streamSlots wraps each slot so that its answer lands in a shared
 * table of places before the slot counts as finished. The listener is then given that table
 * compacted, not the list the shared stream passes. The wrapped slots and the reporting callback
 * share ownership of the table, so it lives as long as any of them.
 */
#include "orvia_one/features/now_playing/related/playing_related_modules.h"

#include "core/json.h"
#include "models/playback_state.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::PlayingRelatedModules {

namespace {
namespace ORVIA_UNIT {

// The common start of the factories, each of which then fills in only what its own layout needs.
// rawTitle goes with titles that are already translated.
ContentModule section(const QString &title, ContentModuleLayout layout)
{
    ContentModule module;
    module.title = title;
    module.layout = layout;
    module.chipRows = 1;
    module.rawTitle = true;
    return module;
}

// What the wrapped slots of one stream share: each place as it stands.
struct Places
{
    // Entry i belongs to slot i. streamSlots sizes the list before it wraps any slot, so placed()
    // can index it without a bounds check.
    RelatedSectionPlaces current;
    ContentModulesListener listener;
};

// Slot `index` with its answer written into its place; a failure leaves the place as it was.
ContentModuleSlot placed(ContentModuleSlot slot, qsizetype index, std::shared_ptr<Places> places)
{
    // A failed slot throws here, which skips the write below and passes the exception on to the
    // shared stream. The write has to come before co_return, because the listener callback reads
    // the table once the slot is done.
    std::optional<ContentModule> answer = co_await std::move(slot);
    places->current[index] = answer;
    co_return answer;
}

} // namespace ORVIA_UNIT
} // namespace

// The limit does not cut the items: with 12 tracks the module holds all 12 and a trackLimit of 5,
// and the full list behind "view all" is made from the 12.
std::optional<ContentModule> tracks(const QString &title, QList<ContentItem> items)
{
    if (items.isEmpty())
        return std::nullopt;
    ContentModule module = ORVIA_UNIT::section(title, ContentModuleLayout::trackList);
    module.items = std::move(items);
    module.trackLimit = 5;
    return module;
}

std::optional<ContentModule> albums(const QString &title, QList<ContentItem> items)
{
    if (items.isEmpty())
        return std::nullopt;
    ContentModule module = ORVIA_UNIT::section(title, ContentModuleLayout::carousel);
    module.items = std::move(items);
    module.carouselLimit = 10;
    return module;
}

// The header values also steer behaviour: headerCircle is one of the marks
// isRelatedZiruzIruzSection() goes by, and relatedViewAll() reads viewAll to find a channel to
// open.
std::optional<ContentModule> videos(
    const QString &title, QList<ContentItem> items, VideoHeader header)
{
    if (items.isEmpty())
        return std::nullopt;
    ContentModule module = ORVIA_UNIT::section(title, ContentModuleLayout::videoCarousel);
    module.items = std::move(items);
    module.carouselLimit = 5;
    module.headerCircle = header.headerCircle;
    module.headerImageUrl = header.headerImageUrl;
    module.viewAll = header.viewAll;
    return module;
}

// One line per entry, in the given order. An entry with two names becomes one role with two
// contributors, neither of which has an id, since the entries carry names only.
std::optional<ContentModule> credits(const QList<RelatedCreditEntry> &entries)
{
    if (entries.isEmpty())
        return std::nullopt;
    ContentModule module = ORVIA_UNIT::section(u"Track Credits"_s, ContentModuleLayout::credits);
    QList<ContentCredit> lines;
    for (const RelatedCreditEntry &entry : entries) {
        ContentCredit line{.role = entry.role, .contributors = {}};
        for (const QString &name : entry.names)
            line.contributors.append(ContentCreditPerson{.name = name, .id = std::nullopt});
        lines.append(line);
    }
    module.credits = lines;
    return module;
}

std::optional<ContentModule> about(const QString &title, const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    ContentModule module = ORVIA_UNIT::section(title, ContentModuleLayout::about);
    module.text = text;
    return module;
}

// A position in the result is not a slot index: places {A, none, C} give [A, C], with C at
// position 1.
QList<ContentModule> compact(const RelatedSectionPlaces &places)
{
    QList<ContentModule> found;
    for (const auto &place : places) {
        if (place)
            found.append(*place);
    }
    return found;
}

QList<ContentItem> artistItemsFromPlayback(const PlaybackState &playback, const QString &source)
{
    QList<ContentItem> items;
    const QString art = playback.artUrl.value_or(QString());
    // Artists without an id are skipped because the id is what makes the item usable. One with an
    // id but no name takes the playback's own artist text as its title.
    for (const PlaybackArtist &artist : playback.artists) {
        if (artist.id.isEmpty())
            continue;
        Json raw = Json::object();
        // relatedItemSource() reads this member back when the item is tapped, to tell which
        // service it belongs to.
        raw["source"] = source.toStdString();
        if (playback.albumId && !playback.albumId->isEmpty())
            raw["#aml"] = Json::array({playback.albumId->toStdString()});
        items.append(ContentItem{.kind = ContentItemKind::artist,
            .id = artist.id,
            .title = artist.name.isEmpty() ? playback.artist : artist.name,
            .subtitle = QString(),
            .imageUrl = art.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(art),
            .raw = std::move(raw)});
    }
    return items;
}

QCoro::Task<> streamSlots(
    ContentModuleSlots slots, ContentModulesListener listener, RelatedSectionPlaces seed)
{
    auto places = std::make_shared<ORVIA_UNIT::Places>();
    places->listener = std::move(listener);
    // Seed entries beyond the number of slots are dropped. With seed {A, B} and three slots the
    // table starts as {A, B, none}; if slot 2 answers C, the listener hears [A, B, C], and if slot
    // 0 then answers none, [B, C].
    places->current.resize(qsizetype(slots.size()));
    for (qsizetype i = 0; i < places->current.size() && i < seed.size(); ++i)
        places->current[i] = seed[i];
    // Must run before the slots are moved out below, and lets seeded sections show without waiting
    // for the first answer.
    if (!slots.empty() && !compact(places->current).isEmpty() && places->listener)
        places->listener(compact(places->current));
    ContentModuleSlots wrapped;
    wrapped.reserve(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        wrapped.push_back(ORVIA_UNIT::placed(std::move(slots[i]), qsizetype(i), places));
    // The shared stream keeps the order and isolates failures; the list told is this one's,
    // so seeded places show until their slot answers.
    const ContentModulesListener tell = [places](const QList<ContentModule> &) {
        if (places->listener)
            places->listener(compact(places->current));
    };
    co_await contentModuleSlotStream(std::move(wrapped), tell);
}

} // namespace orvia::PlayingRelatedModules
