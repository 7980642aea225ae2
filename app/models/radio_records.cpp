#include "models/radio_records.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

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

// The streamer's keys that RadioChItem's fields may hold as sent, in `heldAt`'s order.
constexpr std::array<std::string_view, 6> HeldKeys
    = {"radio_key", "_id", "radio_nm", "radio_url", "radio_thumbnail_url", "country"};

const QString &heldField(const RadioChItem &item, size_t slot)
{
    const std::array<const QString *, 6> fields = {&item.radioKey, &item.radioKey, &item.name,
        &item.radioUrl, &item.radioThumbnailUrl, &item.country};
    return *fields.at(slot);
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
    RadioChannel next = *this;
    next.isFavorite = favorite;
    return next;
}

bool operator==(const RadioChannel &a, const RadioChannel &b)
{
    return a.channelId == b.channelId && a.title == b.title && a.url == b.url
        && a.imageUrl == b.imageUrl && a.isFavorite == b.isFavorite && a.isOnline == b.isOnline;
}

RadioChItem RadioChItem::fromJson(const Json &object)
{
    RadioChItem item;
    item.radioKey = firstPresentMemberText(object, {"radio_key", "_id"});
    item.name = cappedText(memberText(object, "radio_nm"));
    item.radioUrl = memberText(object, "radio_url");
    item.radioThumbnailUrl = memberText(object, "radio_thumbnail_url");
    item.country = cappedText(memberText(object, "country"));
    item.favorite = deviceFavorite(presentMember(object, "favorite"));
    if (object.is_object())
        item.keep(object);
    return item;
}

void RadioChItem::keep(const Json &object)
{
    heldAt = {};
    rest.clear();
    Json others = Json::object();
    size_t place = 0;
    for (auto it = object.begin(); it != object.end(); ++it, ++place) {
        const auto held = std::ranges::find(HeldKeys, it.key());
        const size_t slot = size_t(held - HeldKeys.begin());
        // A member is left out only when its field gives back the very bytes sent.
        if (held != HeldKeys.end() && heldAt.at(slot) == 0 && place < 255 && it->is_string()
            && it->get_ref<const std::string &>() == toStd(heldField(*this, slot))) {
            heldAt.at(slot) = quint8(place + 1);
            continue;
        }
        others[it.key()] = *it;
    }
    if (!others.empty())
        rest = toJsonBytes(others);
}

Json RadioChItem::rawJson() const
{
    Json others = Json::object();
    if (!rest.isEmpty()) {
        if (std::optional<Json> object = parseJson(rest); object && object->is_object())
            others = std::move(*object);
    }
    if (std::ranges::all_of(heldAt, [](quint8 at) { return at == 0; }))
        return others;
    Json object = Json::object();
    auto next = others.begin();
    const size_t held = size_t(std::ranges::count_if(heldAt, [](quint8 at) { return at != 0; }));
    for (size_t place = 1; place <= others.size() + held; ++place) {
        if (const auto slot = std::ranges::find(heldAt, quint8(place)); slot != heldAt.end()) {
            const size_t index = size_t(slot - heldAt.begin());
            object[std::string(HeldKeys.at(index))] = toStd(heldField(*this, index));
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
    json["radio_key"] = radioKey;
    // The streamer gets its own name back when the one kept is only its shown form.
    if (const Json *own = presentMember(json, "radio_nm");
        !own || cappedText(memberText(json, "radio_nm")) != name)
        json["radio_nm"] = name;
    json["radio_url"] = radioUrl;
    json["radio_thumbnail_url"] = radioThumbnailUrl;
    if (!country.isEmpty())
        json["country"] = country;
    json["favorite"] = favorite ? 1 : 0;
    return json;
}

Json RadioChItem::toFavAddJson() const
{
    Json json = Json::object();
    json["country"] = country;
    json["favorite"] = 1;
    json["isSelect"] = false;
    json["radio_nm"] = name;
    json["radio_thumbnail_url"] = radioThumbnailUrl;
    json["radio_url"] = radioUrl;
    return json;
}

Json RadioChItem::toFavRemoveJson(const QString &country) const
{
    Json json = rawJson();
    json.erase("_id");
    json["country"] = country;
    json["favorite"] = 0;
    return json;
}

RadioChItem RadioChItem::copyWith(const Patch &p) const
{
    RadioChItem next = *this;
    // A field that changes no longer holds what was sent: the member goes back into `rest`.
    const auto changes = [](const std::optional<QString> &to, const QString &from, quint8 at) {
        return to && at != 0 && *to != from;
    };
    const std::optional<Json> received = changes(p.radioUrl, radioUrl, heldAt.at(3))
            || changes(p.radioThumbnailUrl, radioThumbnailUrl, heldAt.at(4))
            || changes(p.country, country, heldAt.at(5))
        ? std::optional(rawJson())
        : std::nullopt;
    if (p.radioUrl)
        next.radioUrl = *p.radioUrl;
    if (p.radioThumbnailUrl)
        next.radioThumbnailUrl = *p.radioThumbnailUrl;
    if (p.country)
        next.country = *p.country;
    if (p.favorite)
        next.favorite = *p.favorite;
    if (received)
        next.keep(*received);
    return next;
}

bool operator==(const RadioChItem &a, const RadioChItem &b)
{
    return a.radioKey == b.radioKey && a.name == b.name && a.radioUrl == b.radioUrl
        && a.radioThumbnailUrl == b.radioThumbnailUrl && a.favorite == b.favorite;
}

RadioCountry RadioCountry::fromJson(const Json &object)
{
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
    return a.id == b.id && a.name == b.name && a.type == b.type;
}

} // namespace orvia
