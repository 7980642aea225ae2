/*
 * Turns decoded catalogue JSON into content rows and items, and rewrites artwork addresses to a
 * wanted pixel size. The two list builders walk the entries, settle an id through entryId, ask the
 * caller's callback for an image and keep a tagged copy of the entry as raw. The walk never calls
 * the thumbnail helpers itself; a callback can be built on them. The helpers that pick from
 * several candidates end in resizeMzstatic, while tidalThumb takes a single value and does no
 * resizing. Nothing is kept between calls except two compiled patterns, which are only read.
 */
#include "data/dtos/classic_dto.h"

#include "core/lenient_json.h"
#include "data/dtos/queue_artwork.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Apple Music serves its artwork from hosts under this name ("is1-ssl.mzstatic.com", …).
const QString AppleArtworkHost = u"mzstatic.com"_s;

// Fills both limits of a row. The item list itself is not cut, so a category with 25 usable
// entries still carries 25 items.
constexpr int PreviewLimit = 10;

// "/<size>" then a suffix without "/" or "?", ".jpg" or ".png", and the end or a query.
const QRegularExpression &templateSize()
{
    // Group 1 is the suffix and group 2 the extension, and withSize relies on that numbering. The
    // lookahead leaves a query outside the match, so it survives the replacement: in
    // "/{w}x{h}bb.jpg?a=1" only "/{w}x{h}bb.jpg" is matched.
    static const QRegularExpression pattern(uR"(/\{w\}x\{h\}([^/?]*?)\.(jpg|png)(?=\?|\z))"_s,
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &pixelSize()
{
    // Keeps the same two groups as templateSize so that withSize can serve both. The suffix may
    // not contain "/", so a size in the middle of a path, as in "/100x100/cover.jpg", is not
    // matched.
    static const QRegularExpression pattern(
        uR"(/\d+x\d+([^/?]*?)\.(jpg|png)(?=\?|\z))"_s, QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// `url` with the size segment that `match` found replaced by `size` × `size`.
QString withSize(const QString &url, const QRegularExpressionMatch &match, int size)
{
    // The match must come from this very `url`, because its offsets are applied to an unchanged
    // copy. With size 320, "/100x100bb.jpg" becomes "/320x320bb.jpg".
    const QString n = QString::number(size);
    QString resized = url;
    resized.replace(match.capturedStart(), match.capturedLength(),
        u'/' + n + u'x' + n + match.captured(1) + u'.' + match.captured(2));
    return resized;
}

QString memberTextOf(const Json &entry, const QString &key)
{
    return memberText(entry, toStd(key));
}

// The first of `keys` whose text is not empty; empty when none is.
QString firstNonEmptyText(const Json &entry, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        if (QString text = memberText(entry, key); !text.isEmpty())
            return text;
    }
    return {};
}

// The entry's id under `idKeys`, in order, skipping empty texts and "0". Unless the keys are
// Apple Music's own, a value equal to the entry's Apple Music id is the wrong service's id:
// another service's key often repeats it, so it is taken only when nothing else turns up.
QString entryId(const Json &entry, const QStringList &idKeys)
{
    // When the caller asks for Apple Music ids, appleId stays empty, which switches off the
    // comparison below and lets the first usable value win.
    const bool keysAreApple = idKeys.contains(u"applemusic_id"_s) || idKeys.contains(u"apple_id"_s);
    const QString appleId = keysAreApple ? QString() : memberText(entry, "applemusic_id");
    QString lastResort;
    for (const QString &key : idKeys) {
        const QString value = memberTextOf(entry, key);
        if (value.isEmpty() || value == u"0"_s)
            continue;
        // With keys "tidal_id" and "id", an entry holding applemusic_id 55, tidal_id 55 and id 77
        // puts 55 aside and returns 77. Without the "id" value, the loop runs out and 55 is
        // returned after all.
        if (!appleId.isEmpty() && value == appleId) {
            if (lastResort.isEmpty())
                lastResort = value;
            continue;
        }
        return value;
    }
    return lastResort;
}

QString lowerType(const Json &entry)
{
    return memberText(entry, "type").toLower();
}

ContentItemKind releaseKind(const Json &entry)
{
    // The order decides when a type holds several of the words: "artist playlist" is a playlist. A
    // missing or unknown type ends up as an album.
    const QString type = lowerType(entry);
    if (type.contains(u"playlist"_s))
        return ContentItemKind::playlist;
    if (type.contains(u"artist"_s))
        return ContentItemKind::artist;
    if (type.contains(u"track"_s))
        return ContentItemKind::track;
    return ContentItemKind::album;
}

Json rawOf(const Json &entry, const QString &id, const QString &source)
{
    // The entry must be an object, which the callers check beforehand: assigning by a text key
    // throws on an array or a plain value. An "id" or "source" already in the entry is overwritten
    // in the copy.
    Json raw = entry;
    raw["id"] = id;
    raw["source"] = source;
    return raw;
}

std::optional<ContentItem> releaseItem(const Json &entry, const QStringList &idKeys,
    const ClassicDto::ModuleThumb &thumb, const QString &categoryName, const QString &source)
{
    const QString id = entryId(entry, idKeys);
    if (id.isEmpty())
        return std::nullopt;
    // `id` is used again for raw after it has filled the id field, so it must be copied here and
    // not moved. An entry without a title is still kept, and the thumb test is needed because
    // calling an empty std::function throws.
    return ContentItem{
        .kind = releaseKind(entry),
        .id = id,
        .title = firstNonEmptyText(entry, {"title", "name"}),
        .subtitle = memberText(entry, "artist"),
        .imageUrl = thumb ? thumb(entry, categoryName) : std::nullopt,
        .raw = rawOf(entry, id, source),
    };
}

} // namespace ORVIA_UNIT
} // namespace

QList<ContentModule> ClassicDto::modules(
    const Json &reply, const QStringList &idKeys, const ModuleThumb &thumb, const QString &source)
{
    const Json *latest = member(reply, "new");
    const Json *categories = latest && latest->is_object() ? member(*latest, "category") : nullptr;
    if (!categories || !categories->is_array())
        return {};
    QList<ContentModule> rows;
    for (const Json &category : *categories) {
        if (!category.is_object())
            continue;
        // The callback receives this name as it is, even when empty; the "New Releases" fallback
        // applies to the row's title alone.
        const QString name = memberText(category, "name");
        QList<ContentItem> items;
        if (const Json *entries = member(category, "items"); entries && entries->is_array()) {
            for (const Json &entry : *entries) {
                if (!entry.is_object())
                    continue;
                if (auto item = ORVIA_UNIT::releaseItem(entry, idKeys, thumb, name, source))
                    items.append(std::move(*item));
            }
        }
        // Entries without an id may leave nothing behind, and such a category must not become an
        // empty row.
        if (items.isEmpty())
            continue;
        rows.append(ContentModule{
            .title = name.isEmpty() ? u"New Releases"_s : name,
            .items = std::move(items),
            .chipRows = 1,
            .trackLimit = ORVIA_UNIT::PreviewLimit,
            .carouselLimit = ORVIA_UNIT::PreviewLimit,
            .headerCircle = false,
            .rawTitle = false,
        });
    }
    return rows;
}

QList<ContentItem> ClassicDto::artistItems(
    const Json &entries, const QStringList &idKeys, const ArtistThumb &thumb, const QString &source)
{
    if (!entries.is_array())
        return {};
    QList<ContentItem> items;
    for (const Json &entry : entries) {
        if (!entry.is_object())
            continue;
        const QString id = ORVIA_UNIT::entryId(entry, idKeys);
        // "name" comes before "title" here, the reverse of the order in releaseItem. An artist
        // with neither is dropped, whereas a release may go untitled.
        const QString name = ORVIA_UNIT::firstNonEmptyText(entry, {"name", "title"});
        if (id.isEmpty() || name.isEmpty())
            continue;
        items.append(ContentItem{
            .kind = ContentItemKind::artist,
            .id = id,
            .title = name,
            .subtitle = {},
            .imageUrl = thumb ? thumb(entry) : std::nullopt,
            .raw = ORVIA_UNIT::rawOf(entry, id, source),
        });
    }
    return items;
}

std::optional<QString> ClassicDto::firstThumb(const QList<const Json *> &values, int width)
{
    for (const Json *value : values) {
        if (!value || value->is_null())
            continue;
        // Trimming before the test lets a blank candidate give way to the next one. The first text
        // that is not blank ends the search, even if resizeMzstatic then returns it unchanged.
        const QString text = lenientTextForm(*value).trimmed();
        if (!text.isEmpty())
            return resizeMzstatic(text, width);
    }
    return std::nullopt;
}

std::optional<QString> ClassicDto::recommendThumb(const QList<const Json *> &values)
{
    return firstThumb(values, imageProfile.recommendThumbWidth());
}

std::optional<QString> ClassicDto::moduleMzstaticThumb(
    const Json &entry, const QList<const Json *> &values)
{
    // Gives 320 pixels for an artist entry and 600 for everything else.
    return isArtistEntry(entry) ? firstThumb(values, imageProfile.defaultThumbWidth)
                                : recommendThumb(values);
}

bool ClassicDto::isArtistEntry(const Json &entry)
{
    // Looks for this one word only, so "artist playlist" counts as an artist here although
    // releaseKind makes it a playlist.
    return ORVIA_UNIT::lowerType(entry).contains(u"artist"_s);
}

QString ClassicDto::resizeMzstatic(const QString &url, int size)
{
    // Must come before the host test, since the template is filled in for any host.
    if (const QRegularExpressionMatch match = ORVIA_UNIT::templateSize().match(url);
        match.hasMatch())
        return ORVIA_UNIT::withSize(url, match, size);
    // Plain digits are rewritten only for Apple's hosts, as elsewhere "100x100" may be part of a
    // fixed file name. Text without a host, such as a bare path, also leaves here unchanged.
    const QUrl parsed(url);
    if (!parsed.isValid() || !parsed.host().toLower().contains(ORVIA_UNIT::AppleArtworkHost))
        return url;
    if (const QRegularExpressionMatch match = ORVIA_UNIT::pixelSize().match(url); match.hasMatch())
        return ORVIA_UNIT::withSize(url, match, size);
    return url;
}

std::optional<QString> ClassicDto::tidalThumb(const Json *value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    const QString text = fromStd(value->get<std::string>()).trimmed();
    if (text.isEmpty() || text == u"null"_s)
        return std::nullopt;
    // Covers both http and https. The address is returned at whatever size it names.
    if (text.startsWith(u"http"_s))
        return text;
    // Receives the original value, not the trimmed text. An empty answer is turned into none so
    // that callers have a single way to test for a missing image.
    const QString image = queue_artwork::tidalImage(value);
    return image.isEmpty() ? std::nullopt : std::optional<QString>(image);
}

} // namespace orvia
