/*
 * Turns lenient JSON from the radio service and the streamer into records, and writes the
 * streamer's records back. RadioChannel keeps plain fields beside the whole object, while
 * RadioChItem packs its texts and the leftover members into one byte block. For the latter,
 * fromJson() goes through keep(), which marks the members that the fields can reproduce and hands
 * the others to pack(); rawJson() reverses this, and the bodies for the streamer mostly start from
 * it. m_texts and m_heldAt describe one object together, so they must change together.
 */
#include "models/radio_records.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The range is tested before the cast, because converting a double that qint64 cannot hold is
// undefined. The lower bound is included, as -2^63 fits. 5.0 gives 5 and 5.5 gives nothing.
std::optional<qint64> wholeNumber(double number)
{
    // 2^63 itself is out of range; NaN and infinities fail both tests.
    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0)
        || number != std::trunc(number))
        return std::nullopt;
    return qint64(number);
}

// Radio ids: integers, whole reals, and texts of either; everything else, "null" included, 0.
qint64 radioId(const Json *value)
{
    if (!value)
        return 0;
    if (value->is_number_integer())
        return integerOrIntegerText(value).value_or(0);
    if (value->is_number_float())
        return wholeNumber(value->get<double>()).value_or(0);
    const QString text = lenientTextForm(*value).trimmed();
    if (text.isEmpty() || text.compare(u"null"_s, Qt::CaseInsensitive) == 0)
        return 0;
    if (const std::optional<qint64> integer = parseIntegerText(text))
        return *integer;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? wholeNumber(number).value_or(0) : 0;
}

// The streamer's own favourite rule: the common flag rule, but texts are compared as sent,
// without trimming.
bool deviceFavorite(const Json *value)
{
    // Anything but a text follows wordFlag(). The difference shows in a padded text: " 1" is no
    // favourite here, while RadioChannel, which uses wordFlag() throughout, trims it and accepts
    // it.
    if (!value || !value->is_string())
        return wordFlag(value);
    const QString text = lenientTextForm(*value);
    return text == u"1"_s || text.compare(u"true"_s, Qt::CaseInsensitive) == 0;
}

// The names of every object of a channel's "genres", "regions" or "languages" list, and the id
// of its first object when that is not 0.
void readChannelTags(
    const Json &channel, std::string_view key, std::optional<qint64> &firstId, QStringList &names)
{
    const Json *list = member(channel, key);
    if (!list || !list->is_array() || list->empty())
        return;
    // Only the first entry can supply the id; a later one is not tried when it has none. Names
    // come from all entries, so genreId and genres.first() may stem from different entries.
    if (const Json &first = list->front(); first.is_object()) {
        if (const qint64 id = radioId(presentMember(first, "id")); id != 0)
            firstId = id;
    }
    for (const Json &entry : *list) {
        if (!entry.is_object())
            continue;
        const QString name = cappedText(memberText(entry, "name"));
        if (!name.isEmpty())
            names.append(name);
    }
}

// The streamer's keys that RadioChItem's fields may hold as sent, in heldAt()'s order.
constexpr std::array<std::string_view, 6> HeldKeys
    = {"radio_key", "_id", "radio_nm", "radio_url", "radio_thumbnail_url", "country"};
// The text of each of them, by its place in the record's block (the key twice).
constexpr std::array<int, 6> HeldText = {0, 0, 1, 2, 3, 4};
// Also serves as the slot number that makes stored() return what follows the last text.
constexpr int Texts = 5;

// The order here sets the slot numbers that HeldText, stored() and the getters rely on. The
// pointers lead into `fields`, which must outlive the array.
std::array<const QString *, Texts> textsOf(const RadioChItem::Fields &fields)
{
    return {&fields.radioKey, &fields.name, &fields.radioUrl, &fields.radioThumbnailUrl,
        &fields.country};
}

// A text's length in the record's block, seven bits a byte, the low bit of the value telling
// UTF-16 from UTF-8.
void appendLength(QByteArray &block, quint64 value)
{
    // The low seven bits go first, and the high bit marks that more follow. A UTF-8 text of 150
    // bytes has the value 150 * 2 = 300, written as 0xAC 0x02. The do loop gives even the value 0
    // its one byte.
    do {
        const auto low = char(value & 0x7f);
        value >>= 7;
        block.append(value != 0 ? char(low | 0x80) : low);
    } while (value != 0);
}

// Must count just the bytes that appendLength() writes, as pack() reserves the block by it: 300
// takes 2.
qsizetype lengthBytes(quint64 value)
{
    qsizetype bytes = 1;
    while (value >>= 7)
        ++bytes;
    return bytes;
}

quint64 readLength(QByteArrayView block, qsizetype &at)
{
    quint64 value = 0;
    // The end of the block also ends the number, so an empty block yields length 0 for every slot.
    // The shift limit keeps the shift within the 64 bits of `value`.
    for (int shift = 0; at < block.size() && shift < 64; shift += 7) {
        const auto byte = quint8(block.at(at++));
        value |= quint64(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    return value;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

RadioChannel RadioChannel::fromJson(const Json &object)
{
    RadioChannel channel;
    channel.channelId = radioId(presentMember(object, "id"));
    channel.title = cappedText(memberText(object, "title"));
    channel.url = memberText(object, "url");
    channel.imageUrl = memberText(object, "imageUrl");
    channel.isFavorite = wordFlag(presentMember(object, "favorite"));
    const Json *online = member(object, "online");
    channel.isOnline = !(online && online->is_boolean() && !online->get<bool>());
    channel.bitrate = cappedText(memberText(object, "bitrate"));
    channel.codec = cappedText(memberText(object, "codec"));
    // The service always sends a number; anything else counts as no file id.
    if (const Json *fileId = presentMember(object, "fileId"); fileId && fileId->is_number()) {
        // Unlike the ids, a real file id need not be whole: 7.9 is cut to 7. One outside the range
        // of qint64 still gives no id.
        channel.fileId = fileId->is_number_float() ? wholeNumber(std::trunc(fileId->get<double>()))
                                                   : integerOrIntegerText(fileId);
    }
    readChannelTags(object, "genres", channel.genreId, channel.genres);
    readChannelTags(object, "regions", channel.regionId, channel.regions);
    readChannelTags(object, "languages", channel.languageId, channel.languages);
    if (object.is_object())
        channel.raw = object;
    return channel;
}

QString RadioChannel::subtitle() const
{
    QStringList parts;
    if (!regions.isEmpty())
        parts.append(regions.first());
    if (!genres.isEmpty())
        parts.append(genres.first());
    return parts.join(u" · "_s);
}

RadioChannel RadioChannel::copyWith(bool favorite) const
{
    // `raw` is copied as it is, so its "favorite" member keeps the received value; isFavorite is
    // the one to read.
    RadioChannel next = *this;
    next.isFavorite = favorite;
    return next;
}

bool operator==(const RadioChannel &a, const RadioChannel &b)
{
    // Channels that differ only in bitrate, codec, fileId or the ids of their tags also count as
    // equal.
    return a.channelId == b.channelId && a.title == b.title && a.url == b.url
        && a.imageUrl == b.imageUrl && a.isFavorite == b.isFavorite && a.isOnline == b.isOnline;
}

RadioChItem::RadioChItem(const Fields &fields) : m_favorite(fields.favorite)
{
    // With m_heldAt left at zeros and no rest, rawJson() gives an empty object for such a record.
    pack(fields, {});
}

RadioChItem RadioChItem::fromJson(const Json &object)
{
    const Fields fields{.radioKey = firstPresentMemberText(object, {"radio_key", "_id"}),
        .name = cappedText(memberText(object, "radio_nm")),
        .radioUrl = memberText(object, "radio_url"),
        .radioThumbnailUrl = memberText(object, "radio_thumbnail_url"),
        .country = cappedText(memberText(object, "country")),
        .favorite = deviceFavorite(presentMember(object, "favorite"))};
    // keep() packs the texts again, this time with the leftover members. Input that is no object
    // skips it and stays a record of fields alone.
    RadioChItem item(fields);
    if (object.is_object())
        item.keep(object, fields);
    return item;
}

// Works in two passes: the first encodes and measures, the second appends to a block reserved at
// its final size. It leaves m_heldAt alone, so the caller must see that the marks still suit the
// new texts.
void RadioChItem::pack(const Fields &fields, const QByteArray &rest)
{
    const std::array<const QString *, Texts> texts = textsOf(fields);
    std::array<QByteArray, Texts> encoded;
    std::array<quint64, Texts> lengths = {};
    qsizetype size = rest.size();
    bool empty = rest.isEmpty();
    for (size_t i = 0; i < texts.size(); ++i) {
        const QString &text = *texts.at(i);
        // UTF-8 gives back only what is valid UTF-16: a lone surrogate is kept as it stands.
        const bool utf16 = !text.isValidUtf16();
        encoded.at(i) = utf16
            ? QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)
            : text.toUtf8();
        // The length counts bytes, not characters: "abc" gives 3 * 2 = 6, and one lone surrogate,
        // two bytes as UTF-16, gives 2 * 2 + 1 = 5.
        lengths.at(i) = (quint64(encoded.at(i).size()) << 1) | (utf16 ? 1 : 0);
        size += lengthBytes(lengths.at(i)) + encoded.at(i).size();
        empty = empty && encoded.at(i).isEmpty();
    }
    m_texts.clear();
    // A record without texts or rest keeps no block at all, rather than five zero lengths; the
    // readers treat both alike.
    if (empty)
        return;
    m_texts.reserve(size);
    for (size_t i = 0; i < texts.size(); ++i) {
        appendLength(m_texts, lengths.at(i));
        m_texts.append(encoded.at(i));
    }
    m_texts.append(rest);
}

// Walks the block from its start, as the texts have no fixed offsets. The view points into m_texts
// and is valid only until that changes. `utf16` is written only for a text slot, not for the rest.
QByteArrayView RadioChItem::stored(int slot, bool *utf16) const
{
    const QByteArrayView block(m_texts);
    qsizetype at = 0;
    for (int i = 0; i <= slot && i < Texts; ++i) {
        const quint64 value = readLength(block, at);
        // The length is cut to what is left of the block, so that sliced() stays within its
        // bounds.
        const auto size = qsizetype(std::min<quint64>(value >> 1, quint64(block.size() - at)));
        if (i == slot) {
            if (utf16)
                *utf16 = (value & 1) != 0;
            return block.sliced(at, size);
        }
        at += size;
    }
    // After the last text: the rest.
    return block.sliced(std::min(at, block.size()));
}

QString RadioChItem::text(int slot) const
{
    bool utf16 = false;
    const QByteArrayView bytes = stored(slot, &utf16);
    // An empty text comes back as a null QString, whichever of the two was packed.
    if (bytes.isEmpty())
        return {};
    if (!utf16)
        return QString::fromUtf8(bytes);
    // The block keeps no alignment for its UTF-16 texts: they are copied out byte by byte.
    QString units(bytes.size() / 2, Qt::Uninitialized);
    std::memcpy(units.data(), bytes.data(), size_t(units.size()) * 2);
    return units;
}

QString RadioChItem::radioKey() const
{
    return text(0);
}

QString RadioChItem::name() const
{
    return text(1);
}

QString RadioChItem::radioUrl() const
{
    return text(2);
}

QString RadioChItem::radioThumbnailUrl() const
{
    return text(3);
}

QString RadioChItem::country() const
{
    return text(4);
}

RadioChItem::Fields RadioChItem::fields() const
{
    return {.radioKey = radioKey(),
        .name = name(),
        .radioUrl = radioUrl(),
        .radioThumbnailUrl = radioThumbnailUrl(),
        .country = country(),
        .favorite = m_favorite};
}

QByteArray RadioChItem::rest() const
{
    // Copied out of the block, so the result stays valid when m_texts is rewritten.
    return stored(Texts).toByteArray();
}

void RadioChItem::keep(const Json &object, const Fields &fields)
{
    m_heldAt = {};
    const std::array<const QString *, Texts> texts = textsOf(fields);
    Json others = Json::object();
    size_t place = 0;
    // `place` counts held and other members alike; rawJson() needs that to put both back in order.
    // "favorite" is not among HeldKeys, so it goes to the rest as received.
    for (auto it = object.begin(); it != object.end(); ++it, ++place) {
        const auto held = std::ranges::find(HeldKeys, it.key());
        const size_t slot = size_t(held - HeldKeys.begin());
        // A member is left out only when its field gives back the very bytes sent.
        if (held != HeldKeys.end() && m_heldAt.at(slot) == 0 && place < 255 && it->is_string()
            && it->get_ref<const std::string &>() == toStd(*texts.at(size_t(HeldText.at(slot))))) {
            // Stored as place + 1, because 0 means not held; the limit of 255 above keeps the sum
            // within a quint8. For {"radio_nm": "Jazz", "x": 1, "country": "DE"} the marks are 1
            // for "radio_nm" and 3 for "country", and the rest is {"x":1}.
            m_heldAt.at(slot) = quint8(place + 1);
            continue;
        }
        // Held keys land here too when their value is no string or the field differs from it, as
        // with a name that cappedText() changed. The full name thus survives for rawJson().
        others[it.key()] = *it;
    }
    // No leftovers are passed as empty bytes, not as the text "{}", which would make pack() keep a
    // block for nothing.
    pack(fields, others.empty() ? QByteArray() : toJsonBytes(others));
}

Json RadioChItem::rawJson() const
{
    Json others = Json::object();
    if (const QByteArray kept = rest(); !kept.isEmpty()) {
        if (std::optional<Json> object = parseJson(kept); object && object->is_object())
            others = std::move(*object);
    }
    // Without marks nothing was left out, so the rest is already the whole object.
    if (std::ranges::all_of(m_heldAt, [](quint8 at) { return at == 0; }))
        return others;
    Json object = Json::object();
    auto next = others.begin();
    const size_t held = size_t(std::ranges::count_if(m_heldAt, [](quint8 at) { return at != 0; }));
    // Merges two sources by place: a marked place takes its text from the block, any other the
    // next leftover. With marks 1 and 3 and the rest {"x":1}, the places 1 to 3 give "radio_nm",
    // "x" and "country".
    for (size_t place = 1; place <= others.size() + held; ++place) {
        if (const auto slot = std::ranges::find(m_heldAt, quint8(place)); slot != m_heldAt.end()) {
            const size_t index = size_t(slot - m_heldAt.begin());
            object[std::string(HeldKeys.at(index))] = toStd(text(HeldText.at(index)));
        } else if (next != others.end()) {
            object[next.key()] = *next;
            ++next;
        }
    }
    return object;
}

Json RadioChItem::toDeviceJson() const
{
    Json json = rawJson();
    json["radio_key"] = radioKey();
    // The streamer gets its own name back when the one kept is only its shown form.
    const QString shown = name();
    // The received name stays as long as capping it gives the name shown; when it is missing or
    // gives another, the shown one is written.
    if (const Json *own = presentMember(json, "radio_nm");
        !own || cappedText(memberText(json, "radio_nm")) != shown)
        json["radio_nm"] = shown;
    json["radio_url"] = radioUrl();
    json["radio_thumbnail_url"] = radioThumbnailUrl();
    // An empty country writes nothing, so a "country" member already in the received object stays
    // as it came.
    if (const QString known = country(); !known.isEmpty())
        json["country"] = known;
    json["favorite"] = m_favorite ? 1 : 0;
    return json;
}

Json RadioChItem::toFavAddJson() const
{
    // Built from the fields alone: neither the key nor other received members go into this body,
    // and "favorite" is 1 whatever m_favorite holds.
    Json json = Json::object();
    json["country"] = country();
    json["favorite"] = 1;
    json["isSelect"] = false;
    json["radio_nm"] = name();
    json["radio_thumbnail_url"] = radioThumbnailUrl();
    json["radio_url"] = radioUrl();
    return json;
}

Json RadioChItem::toFavRemoveJson(const QString &country) const
{
    // Starts from the received object, so a record made from Fields gives a body of just "country"
    // and "favorite". The parameter hides the method country(); the record's own country is not
    // used.
    Json json = rawJson();
    json.erase("_id");
    json["country"] = country;
    json["favorite"] = 0;
    return json;
}

RadioChItem RadioChItem::copyWith(const Patch &p) const
{
    const Fields now = fields();
    Fields next = now;
    if (p.radioUrl)
        next.radioUrl = *p.radioUrl;
    if (p.radioThumbnailUrl)
        next.radioThumbnailUrl = *p.radioThumbnailUrl;
    if (p.country)
        next.country = *p.country;
    if (p.favorite)
        next.favorite = *p.favorite;
    // The copy starts with the same block and marks, so a patch that changes only the favourite
    // needs no repacking.
    RadioChItem item = *this;
    item.m_favorite = next.favorite;
    // A field that changes no longer holds what was sent: the member goes back into the rest.
    const auto changes = [&](const std::optional<QString> &to, const QString &from, size_t held) {
        return to && m_heldAt.at(held) != 0 && *to != from;
    };
    // The numbers are places in HeldKeys, not text slots: 3 is "radio_url", 4
    // "radio_thumbnail_url" and 5 "country".
    if (changes(p.radioUrl, now.radioUrl, 3)
        || changes(p.radioThumbnailUrl, now.radioThumbnailUrl, 4)
        || changes(p.country, now.country, 5)) {
        // rawJson() runs on the unchanged record, so it still gives the old values. If "country"
        // was held as "DE" and becomes "FR", keep() finds that they differ, puts "DE" in the rest
        // and packs "FR" as the field.
        item.keep(rawJson(), next);
    } else if (next.radioUrl != now.radioUrl || next.radioThumbnailUrl != now.radioThumbnailUrl
        || next.country != now.country) {
        // No held field changed, so the marks still fit and the old rest can follow the new texts
        // as it is.
        item.pack(next, rest());
    }
    return item;
}

bool operator==(const RadioChItem &a, const RadioChItem &b)
{
    // Each text has one stored form, so equal texts are equal bytes.
    for (int slot = 0; slot < 4; ++slot) {
        // The loop ends before slot 4, the country. Comparing the stored views avoids building a
        // QString for each text; the encoding flag must match too, as the bytes alone do not tell
        // how to read them.
        bool aUtf16 = false;
        bool bUtf16 = false;
        if (a.stored(slot, &aUtf16) != b.stored(slot, &bUtf16) || aUtf16 != bUtf16)
            return false;
    }
    return a.m_favorite == b.m_favorite;
}

RadioCountry RadioCountry::fromJson(const Json &object)
{
    // Only these two values are kept, so toJson() writes the name as cappedText() left it and
    // drops any other member received.
    return {.countryID = memberText(object, "countryID"),
        .countryName = cappedText(memberText(object, "countryName"))};
}

Json RadioCountry::toJson() const
{
    Json json = Json::object();
    json["countryID"] = countryID;
    json["countryName"] = countryName;
    json["isSelect"] = false;
    return json;
}

RadioCategory RadioCategory::fromJson(const Json &object)
{
    return {.id = memberText(object, "id"),
        .name = cappedText(memberText(object, "name")),
        .imageUrl = memberText(object, "imageUrl"),
        .type = memberText(object, "type")};
}

bool operator==(const RadioCategory &a, const RadioCategory &b)
{
    // Code that uses this to detect changes will not notice a new imageUrl.
    return a.id == b.id && a.name == b.name && a.type == b.type;
}

} // namespace orvia
