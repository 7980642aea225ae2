#include "data/dtos/queue_json.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace orvia::queue_json {

const Json *field(const Json &value, std::string_view key)
{
    if (!value.is_object())
        return nullptr;
    // The entries are small ordered objects: a scan beats building a key to look up.
    for (const auto &[name, member] : value.get_ref<const Json::object_t &>()) {
        if (name == key)
            return member.is_null() ? nullptr : &member;
    }
    return nullptr;
}

const Json &objectOrEmpty(const Json *value)
{
    static const Json empty = Json::object();
    return value && value->is_object() ? *value : empty;
}

bool hasText(const Json *value)
{
    return value && !(value->is_string() && value->get_ref<const std::string &>().empty());
}

bool hasPlainText(const Json *value)
{
    return hasText(value) && !value->is_object() && !value->is_array();
}

double numberOf(const Json *value)
{
    if (!value)
        return 0;
    if (value->is_number())
        return value->get<double>();
    // Texts such as "PT3M20.5S" cannot read as a number; the Qt reading is slow enough on a
    // large queue to be worth this early answer. Anything that might read goes on to it.
    if (value->is_string()) {
        const std::string &raw = value->get_ref<const std::string &>();
        const auto first = raw.find_first_not_of(" \t\n\v\f\r");
        if (first == std::string::npos)
            return 0;
        const unsigned char c = static_cast<unsigned char>(raw[first]);
        if (c < 0x80 && !std::isdigit(c) && !std::strchr("+-.iInN", c))
            return 0;
    }
    bool ok = false;
    const double number = valueText(value).trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

TrackParts TrackParts::of(const Json &track)
{
    const Json *data = field(track, "data");
    const Json *song = field(track, "mMusicSongInfo");
    return TrackParts{
        .t = track,
        .d = objectOrEmpty(data),
        .dOrT = data && data->is_object() ? *data : track,
        .n = objectOrEmpty(field(track, "track")),
        .i = objectOrEmpty(field(track, "item")),
        .s = objectOrEmpty(song),
        .f = objectOrEmpty(field(track, "mDirectFileInfo")),
        .a = field(track, "attributes"),
        .songInfoIsObject = song && song->is_object(),
    };
}

} // namespace orvia::queue_json
