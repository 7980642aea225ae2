/*
 * Turns Qobuz web-API maps, and cloud records that carry Qobuz data, into content items, and later
 * picks the id that requests about such an item must use. Item building runs through
 * QobuzDto::item, which switches on the kind and leaves names and pictures to small helpers; these
 * answer with empty text or nothing when a value has another shape, so a poor record loses a field
 * rather than the whole item. The id pickers, qobuzCatalogClientKey and QobuzDto::catalogId, read
 * the raw map kept in the item, so they depend on what was stored there when it was built. No
 * state is shared between calls.
 */
#include "data/dtos/qobuz_dto.h"

#include "core/capped_text.h"
#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "data/dtos/classic_dto.h"
#include "data/dtos/orvia_dto.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Ids may arrive as the word itself in a text. Callers trim first, since a padded " null" would
// not match.
bool isNullWord(const QString &text)
{
    return text.compare(u"null"_s, Qt::CaseInsensitive) == 0;
}

// The catalogue data a cloud record keeps: its "data" object, or a text holding one.
std::optional<Json> catalogMap(const Json *data)
{
    if (!data)
        return std::nullopt;
    if (data->is_object())
        return *data;
    if (data->is_string()) {
        const QString text = fromStd(data->get_ref<const std::string &>()).trimmed();
        // The look at the first character spares the parser plain ids and lists; the parsed value
        // must still prove to be an object.
        if (text.startsWith(u'{')) {
            std::optional<Json> decoded = parseJson(text);
            if (decoded && decoded->is_object())
                return decoded;
        }
    }
    return std::nullopt;
}

// A raw map that came from the maker's cloud rather than from Qobuz itself.
bool isOrviaRecord(const Json &raw)
{
    const QString clientKey = memberText(raw, "clientKey").trimmed();
    if (!clientKey.isEmpty() && !isNullWord(clientKey))
        return true;
    // Without a usable client key the catalogue data decides, and a text such as {"id":5} counts
    // as much as a real object.
    return catalogMap(presentMember(raw, "data")).has_value();
}

// The cloud's record id: a non-zero integer, as written or as the digits of a text without a
// leading "0"; a real number counts by its whole part.
std::optional<QString> orviaRecordId(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number_integer()) {
        QString digits = lenientTextForm(*value);
        return digits == u"0"_s ? std::nullopt : std::optional<QString>(std::move(digits));
    }
    if (value->is_number_float()) {
        const double whole = std::trunc(value->get<double>());
        // The value is already cut, so 123.9 goes on as 123 while 0.4 has become 0 and gives
        // nothing. The bound lies below the largest qint64 (about 9.22e18), so the conversion that
        // follows cannot overflow.
        if (!std::isfinite(whole) || whole == 0 || std::abs(whole) > 9.0e18)
            return std::nullopt;
        return QString::number(clampedInteger(whole));
    }
    if (!value->is_string())
        return std::nullopt;
    const QString text = fromStd(value->get_ref<const std::string &>()).trimmed();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    // The leading zero is tested on the text because the number no longer shows it: "0123" would
    // otherwise pass as 123. " 42 " gives "42".
    if (!ok || number == 0 || text.startsWith(u'0'))
        return std::nullopt;
    return QString::number(number);
}

// The first present value of `keys` as text; empty when none is.
QString firstText(const Json *map, std::initializer_list<std::string_view> keys)
{
    return map && map->is_object() ? firstPresentMemberText(*map, keys) : QString();
}

// Bridges the helpers that report absence as empty text and the optional fields, where an empty
// address must not look like a picture.
std::optional<QString> nonEmpty(QString text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
}

// An image value: a map's largest size, or a text as it is.
std::optional<QString> imageChoice(const Json *image)
{
    if (!image)
        return std::nullopt;
    if (image->is_object())
        return nonEmpty(firstText(image, {"large", "medium", "small", "thumbnail"}));
    if (image->is_string())
        return nonEmpty(fromStd(image->get_ref<const std::string &>()));
    return std::nullopt;
}

// Takes the shapes a name comes in: {"name":"A"}, {"name":{"display":"A"}}, or a list of such
// maps, of which only the first is named. A bare text gives an empty name.
QString artistName(const Json *value)
{
    if (!value)
        return {};
    if (value->is_object()) {
        const Json *name = presentMember(*value, "name");
        if (name && name->is_object())
            return memberText(*name, "display");
        return name ? lenientTextForm(*name) : QString();
    }
    // The first entry is known to be an object here, so the call goes one level deep and no
    // further.
    if (value->is_array() && !value->empty() && value->front().is_object())
        return artistName(&value->front());
    return {};
}

// Sizes are tried from the largest down. "picture" is read only when "image" is absent, is no map
// or has none of these sizes.
std::optional<QString> artistImage(const Json &map)
{
    const Json *image = presentMember(map, "image");
    QString found = firstText(image, {"mega", "extralarge", "large", "medium", "small"});
    if (found.isEmpty())
        found = memberText(map, "picture");
    return nonEmpty(found);
}

// The first entry of a list, as text, when it is non-empty.
std::optional<QString> firstListText(const Json &map, std::string_view key)
{
    const Json *list = presentMember(map, key);
    // Only the first entry counts: ["", "x"] gives nothing, and the caller goes on to its next key
    // instead of taking "x".
    if (!list || !list->is_array() || list->empty() || list->front().is_null())
        return std::nullopt;
    return nonEmpty(lenientTextForm(list->front()));
}

// The wide picture wins, then the lists in the order written; the single "image" is the last
// resort.
std::optional<QString> playlistImage(const Json &map)
{
    for (const std::string_view key : {"image_rectangle", "images300", "images150", "images"}) {
        if (std::optional<QString> found = firstListText(map, key))
            return found;
    }
    return imageChoice(presentMember(map, "image"));
}

QString ownerName(const Json *owner)
{
    return owner && owner->is_object() ? memberText(*owner, "name") : QString();
}

// The source is set on the copy after the whole map is in it, so it replaces a "source" the map
// brought along.
Json rawOf(const Json &map)
{
    Json raw = map;
    raw["source"] = "QOBUZ";
    return raw;
}

// Entries that are not objects are dropped, so callers may read members of each result without
// checking its type again.
QList<Json> mapEntries(const Json *list)
{
    QList<Json> maps;
    if (!list || !list->is_array())
        return maps;
    for (const Json &entry : *list) {
        if (entry.is_object())
            maps.append(entry);
    }
    return maps;
}

} // namespace ORVIA_UNIT
} // namespace

bool qobuzIsOrviaRecord(const Json &raw)
{
    return ORVIA_UNIT::isOrviaRecord(raw);
}

QString qobuzSamplingRateLabel(const Json *value)
{
    if (!value || value->is_null())
        return {};
    const QString text = lenientTextForm(*value).trimmed();
    if (text.isEmpty() || text == u"0"_s || text == u"null"_s)
        return {};
    std::optional<double> number;
    // A JSON number is used directly; a text has to read wholly as a number, otherwise it keeps
    // its own wording in the label.
    if (value->is_number()) {
        number = value->get<double>();
    } else {
        bool ok = false;
        const double parsed = text.toDouble(&ok);
        if (ok)
            number = parsed;
    }
    QString label = text;
    if (number && *number != 0 && std::isfinite(*number)) {
        // Rounding goes through a two-digit text and back, so the shortest form has no stray
        // digits: 2.8224 becomes "2.82", then 2.82, and is shown as "2.82 kHz". 44.1 passes
        // through "44.10" and comes out as "44.1 kHz"; 96.0 is whole and takes the integer label.
        const double rounded = QString::number(*number, 'f', 2).toDouble();
        label = rounded == std::trunc(rounded)
            ? numberLabel(rounded)
            : QString::number(rounded, 'g', QLocale::FloatingPointShortest);
    }
    return label + u" kHz"_s;
}

std::optional<ContentItem> QobuzDto::item(const Json &map, ContentItemKind kind)
{
    using namespace ORVIA_UNIT;
    // This must come before rawOf, whose assignment by key does not work on a list or a plain
    // value.
    if (!map.is_object())
        return std::nullopt;
    const QString id = memberText(map, "id");
    // The id is the one thing required; a map without title or picture still becomes an item.
    if (id.isEmpty())
        return std::nullopt;
    ContentItem item{.kind = kind, .id = id, .raw = rawOf(map)};
    switch (kind) {
    case ContentItemKind::album: {
        item.title = cappedText(memberText(map, "title"));
        // "artists" is consulted only when "artist" is absent. An "artist" that is present but
        // yields no name leaves the subtitle without one.
        const Json *artist = presentMember(map, "artist");
        item.subtitle = cappedText(artistName(artist ? artist : presentMember(map, "artists")));
        item.imageUrl = imageChoice(presentMember(map, "image"));
        return item;
    }
    case ContentItemKind::playlist:
        item.title = cappedText(memberText(map, "name"));
        item.subtitle = cappedText(ownerName(presentMember(map, "owner")));
        item.imageUrl = playlistImage(map);
        return item;
    case ContentItemKind::artist:
        item.title = cappedText(memberText(map, "name"));
        item.imageUrl = artistImage(map);
        return item;
    case ContentItemKind::track: {
        item.title = cappedText(memberText(map, "title"));
        const Json *performer = presentMember(map, "performer");
        item.subtitle
            = cappedText(artistName(performer ? performer : presentMember(map, "artist")));
        // A track takes its picture from its album map; without that map imageUrl stays unset.
        const Json *album = presentMember(map, "album");
        if (album && album->is_object())
            item.imageUrl = imageChoice(presentMember(*album, "image"));
        return item;
    }
    // Kinds without a Qobuz mapping give nothing, and items() skips them, so its list can be
    // shorter than its input.
    default:
        return std::nullopt;
    }
}

QList<ContentItem> QobuzDto::items(const QList<Json> &maps, ContentItemKind kind)
{
    QList<ContentItem> found;
    for (const Json &map : maps) {
        if (std::optional<ContentItem> one = item(map, kind))
            found.append(std::move(*one));
    }
    return found;
}

ContentItem QobuzDto::tailored(const Json &map)
{
    using namespace ORVIA_UNIT;
    Json raw = rawOf(map);
    raw["tailored"] = true;
    const Json *images = presentMember(map, "images");
    // The id comes from "type", so two maps of the same type get the same id. The boolean mark set
    // above is what isTailoredPlaylist looks for.
    return ContentItem{.kind = ContentItemKind::playlist,
        .id = presentMemberText(map, "type").value_or(u"tailored"_s),
        .title = cappedText(memberText(map, "title")),
        .subtitle = cappedText(memberText(map, "description")),
        .imageUrl = nonEmpty(firstText(images, {"large", "small"})),
        .raw = std::move(raw)};
}

bool QobuzDto::hasLandscapeImage(const Json &map)
{
    return ORVIA_UNIT::firstListText(map, "image_rectangle")
        || ORVIA_UNIT::firstListText(map, "image_rectangle_mini");
}

std::optional<qint64> QobuzDto::collectionTotal(const Json &answer, std::string_view key)
{
    const Json *value = presentMember(answer, key);
    // "data" is searched only when the key is missing at the top. A collection found at the top
    // without a "total" ends in nothing, even if "data" holds another one.
    if (!value) {
        const Json *data = presentMember(answer, "data");
        value = data && data->is_object() ? presentMember(*data, key) : nullptr;
    }
    const Json *total = value && value->is_object() ? presentMember(*value, "total") : nullptr;
    // Only a JSON number is accepted; a total written as the text "12" counts as unknown, which
    // differs from a total of 0.
    if (!total || !total->is_number())
        return std::nullopt;
    return integerPartOrDecimalText(total);
}

QList<Json> QobuzDto::collectionItems(const Json &answer, std::string_view key)
{
    const Json *value = presentMember(answer, key);
    return value && value->is_object() ? ORVIA_UNIT::mapEntries(presentMember(*value, "items"))
                                       : QList<Json>();
}

QList<ContentModule> QobuzDto::classicModules(const Json &response)
{
    // The parts particular to Qobuz are handed in: the id keys in order of preference, the picture
    // choice and the source name.
    return ClassicDto::modules(
        response, {u"id"_s, u"qobuz_id"_s},
        [](const Json &entry, const QString &) {
            return ClassicDto::moduleMzstaticThumb(entry,
                {presentMember(entry, "qobuz_thumbnail"),
                    presentMember(entry, "applemusic_thumbnail")});
        },
        u"QOBUZ"_s);
}

QList<ContentItem> QobuzDto::classicArtistItems(const Json &artists)
{
    return ClassicDto::artistItems(
        artists, {u"id"_s, u"qobuz_id"_s},
        [](const Json &entry) {
            return ClassicDto::firstThumb(
                {presentMember(entry, "qobuz_thumb"), presentMember(entry, "apple_thumb")});
        },
        u"QOBUZ"_s);
}

QString QobuzDto::catalogId(const ContentItem &item)
{
    if (item.kind == ContentItemKind::album) {
        // The key falls back to the item id, so it is empty only when that id is empty too. In
        // practice the steps below serve the other kinds.
        const QString key = qobuzCatalogClientKey(item);
        if (!key.isEmpty())
            return key;
    }
    const QString apple = memberText(item.raw, "applemusic_id").trimmed();
    const QString qobuzId = memberText(item.raw, "qobuz_id").trimmed();
    const QString clientKey = memberText(item.raw, "clientKey").trimmed();
    for (const QString &candidate : {item.id.trimmed(), qobuzId, clientKey}) {
        // Skipping the Apple Music id keeps a foreign id out of Qobuz requests. With item id
        // "900", "applemusic_id" "900" and "qobuz_id" "77" the answer is "77". Without an Apple id
        // nothing is excluded.
        if (!candidate.isEmpty() && candidate != u"0"_s && (apple.isEmpty() || candidate != apple))
            return candidate;
    }
    // Each candidate was unusable or equal to the Apple id, so that exclusion is now dropped and
    // the Qobuz id is preferred again.
    if (!qobuzId.isEmpty() && qobuzId != u"0"_s)
        return qobuzId;
    return !clientKey.isEmpty() ? clientKey : item.id;
}

bool QobuzDto::isTailoredPlaylist(const ContentItem &item)
{
    const Json *flag = presentMember(item.raw, "tailored");
    // The mark must be a real boolean; a text "true" does not count and leaves the decision to
    // "type".
    if (flag && flag->is_boolean() && flag->get<bool>())
        return true;
    return memberText(item.raw, "type").trimmed().toLower() == u"weekly"_s;
}

QList<Json> QobuzDto::trackRows(const Json &value)
{
    if (value.is_object())
        return ORVIA_UNIT::mapEntries(presentMember(value, "items"));
    // Anything but a map is taken as the list itself; a plain value gives no rows.
    return ORVIA_UNIT::mapEntries(&value);
}

std::optional<Json> qobuzJsonObject(const Json *value)
{
    return ORVIA_UNIT::catalogMap(value);
}

QString qobuzCatalogClientKey(const ContentItem &item)
{
    using namespace ORVIA_UNIT;
    const Json &raw = item.raw;
    // An empty object stands in for missing data, so the lookups below simply find nothing.
    const Json data = catalogMap(presentMember(raw, "data")).value_or(Json::object());
    const bool album = item.kind == ContentItemKind::album;

    std::optional<QString> recordId;
    if (album && isOrviaRecord(raw)) {
        recordId = orviaRecordId(presentMember(raw, "id"));
        // A record id equal to the client key is also the catalogue's id, so it must not be passed
        // over.
        if (recordId && *recordId == OrviaDto::idString(presentMember(raw, "clientKey")))
            recordId.reset();
    }

    using Candidate = std::variant<const Json *, QString>;
    // The candidates hold pointers into `raw` and the local `data`, so both must outlive the loop
    // below. The item id is already text, hence the variant.
    const QList<Candidate> candidates = album
        ? QList<Candidate>{presentMember(raw, "id"), item.id, presentMember(data, "id"),
            presentMember(raw, "qobuz_id"), presentMember(data, "qobuz_id"),
            presentMember(raw, "clientKey"), presentMember(data, "clientKey")}
        : QList<Candidate>{presentMember(raw, "clientKey"), presentMember(raw, "qobuz_id"),
            presentMember(raw, "id"), item.id};
    QStringList usable;
    for (const Candidate &candidate : candidates) {
        QString text;
        if (const auto *value = std::get_if<const Json *>(&candidate))
            text = *value ? lenientTextForm(**value).trimmed() : QString();
        else
            text = std::get<QString>(candidate).trimmed();
        // Dropping repeats matters for the choice below: the raw id and the item id are often the
        // same, and a second entry must be a different id.
        if (text.isEmpty() || text == u"0"_s || isNullWord(text) || usable.contains(text))
            continue;
        usable.append(text);
    }
    if (usable.isEmpty())
        return item.id;
    // With raw id 812, item id "812" and data id "A77", `usable` is "812", "A77" and the result is
    // "A77". If the record id is the only usable value it is returned after all.
    if (recordId && usable.size() > 1 && *recordId == usable.first())
        return usable.at(1);
    return usable.first();
}

} // namespace orvia
