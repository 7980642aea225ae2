#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/content_module.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

// The thumbnail widths, in pixels, of the classical catalogue's artwork.
struct ClassicImageProfile
{
    int defaultThumbWidth = 320;
    int recommendWidth = 600; // the release rows' artwork

    [[nodiscard]] constexpr int recommendThumbWidth() const { return recommendWidth; }
};

// The maker's classical catalogue: new-release categories and artists whose every entry carries
// the ids and thumbnails of several services side by side ("tidal_id", "qobuz_id",
// "applemusic_id", …). Each service shows the same records with its own id keys, source tag and
// thumbnail choice. All members are pure and never fail: a reply of another shape gives no rows,
// an entry without an id (an artist also without a name) is left out.
class ClassicDto
{
public:
    static constexpr ClassicImageProfile imageProfile = {};

    // An entry of a release row and the name of its category → its thumbnail, or none.
    using ModuleThumb
        = std::function<std::optional<QString>(const Json &entry, const QString &categoryName)>;
    // An artist entry → its thumbnail, or none.
    using ArtistThumb = std::function<std::optional<QString>(const Json &entry)>;

    // One row per object category of the reply's "new" → "category" list that keeps an item:
    // titled by its "name" ("New Releases" when empty), previewing 10. An "items" value that is
    // not a list, and elements that are not objects, count as no items. Items carry a copy of
    // the entry with "id" set to the chosen id and "source" to `source`.
    [[nodiscard]] static QList<ContentModule> modules(const Json &reply, const QStringList &idKeys,
        const ModuleThumb &thumb, const QString &source);
    // The artist items of a list of artist entries; elements that are not objects (and a value
    // that is not a list) give nothing.
    [[nodiscard]] static QList<ContentItem> artistItems(const Json &entries,
        const QStringList &idKeys, const ArtistThumb &thumb, const QString &source);

    // The first candidate whose text, trimmed, is not empty (nullptr and null are skipped),
    // trimmed and resized to `width`; none when there is no such candidate.
    [[nodiscard]] static std::optional<QString> firstThumb(
        const QList<const Json *> &values, int width = imageProfile.defaultThumbWidth);
    // firstThumb at the recommendation width.
    [[nodiscard]] static std::optional<QString> recommendThumb(const QList<const Json *> &values);
    // firstThumb at the default width for an artist entry, at the recommendation width else.
    [[nodiscard]] static std::optional<QString> moduleMzstaticThumb(
        const Json &entry, const QList<const Json *> &values);
    // Its "type" text, lower-cased, contains "artist".
    [[nodiscard]] static bool isArtistEntry(const Json &entry);

    // An artwork URL rewritten to `size` × `size`: the "{w}x{h}" template of any host, else the
    // "<width>x<height>" size segment of an Apple Music artwork URL, when it is followed by a
    // suffix, ".jpg" or ".png" and the end or a query. Any other URL is returned unchanged.
    [[nodiscard]] static QString resizeMzstatic(const QString &url, int size);
    // A text value as a Tidal image URL: an address ("http…") trimmed, an image id
    // ("ab12-cd34-…") on the Tidal image host at the default width. Not a text, blank or
    // "null" → none.
    [[nodiscard]] static std::optional<QString> tidalThumb(const Json *value);
};

} // namespace orvia
