/*
 * Decides, for batches of content items, which artists and composers can take a picture from the
 * image store and which still need a look-up. A caller asks for a plan, then records the look-ups
 * it takes on through markAttempted; until it does, the next plan lists the same artists again.
 * Both steps share the set of attempted keys, which reset empties along with the preferred set.
 */
#include "orvia_one/shared/content_list/content_list_artist_fill.h"

#include "core/artist_image_override_store.h"
#include "core/lenient_json.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isArtistLike(const ContentItem &item)
{
    return item.kind == ContentItemKind::artist || item.kind == ContentItemKind::composer;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentListArtistFill::ContentListArtistFill(ArtistImageOverrideStore &store, QString providerId)
    : m_store(&store), m_providerId(std::move(providerId))
{ }

void ContentListArtistFill::reset()
{
    m_attempted.clear();
    m_preferred = {};
}

QString ContentListArtistFill::providerOf(const ContentItem &item) const
{
    const QString source = memberText(item.raw, "source");
    return source.isEmpty() ? m_providerId : source;
}

QString ContentListArtistFill::artistKey(const ContentItem &item) const
{
    return ArtistImageOverrideStore::key(providerOf(item), item.id);
}

ContentListArtistFill::Plan ContentListArtistFill::plan(const QList<ContentItem> &items)
{
    Plan plan;
    for (const ContentItem &item : items) {
        if (!isArtistLike(item)
            || ArtistImageOverrideStore::isUsableUrl(item.imageUrl.value_or(QString())))
            continue;
        const QString key = artistKey(item);
        const std::optional<QString> stored = m_store->get(item.id, providerOf(item));
        // The store is consulted before the attempted set, so an artist whose picture reached the
        // store after its key was marked is still served. An empty stored string counts as no
        // picture.
        if (stored && !stored->isEmpty()) {
            m_attempted.insert(key);
            plan.stored.append(ContentItem{.kind = item.kind,
                .id = item.id,
                .title = item.title,
                .subtitle = item.subtitle,
                .imageUrl = *stored,
                .raw = item.raw});
        } else if (!m_attempted.contains(key)) {
            plan.lookups.append(item);
        }
    }
    return plan;
}

void ContentListArtistFill::markAttempted(const QList<ContentItem> &items)
{
    for (const ContentItem &item : items)
        m_attempted.insert(artistKey(item));
}

bool ContentListArtistFill::setPreferred(const QList<ContentItem> &items)
{
    QSet<QString> keys;
    for (const ContentItem &item : items)
        keys.insert(artistKey(item));
    // Compared as sets, so a new order or repeated items do not count as a change.
    if (keys == m_preferred)
        return false;
    m_preferred = std::move(keys);
    return true;
}

QList<ContentItem> ContentListArtistFill::withImageOverrides(const QList<ContentItem> &items) const
{
    QList<ContentItem> out = items;
    for (ContentItem &item : out) {
        if (!isArtistLike(item))
            continue;
        const std::optional<QString> stored = m_store->get(item.id, providerOf(item));
        // Unlike in plan, a usable picture is not exempt here: the stored one wins whenever it
        // differs.
        if (stored && !stored->isEmpty() && stored != item.imageUrl)
            item = item.copyWith({.imageUrl = *stored});
    }
    return out;
}

} // namespace orvia
