#include "data/dtos/queue_json.h"

#include "core/json_escape.h"
#include "core/json_tree_builder.h"

#include <QByteArrayView>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace orvia::queue_json {

namespace {
namespace ORVIA_UNIT {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A recursive reader over one text. It refuses what the library's parser refuses: control
// characters and unknown escapes in texts, escaped surrogates out of pairs, malformed UTF-8,
// numbers out of the grammar or too large for a double, words other than true/false/null, and
// anything after the value.
class TextReader
{
public:
    TextReader(const char *begin, const char *end) : m_at(begin), m_end(end) { }

    bool document(Json &out)
    {
        if (m_end - m_at >= 3 && std::memcmp(m_at, "\xEF\xBB\xBF", 3) == 0)
            m_at += 3;
        skipSpace();
        if (!value(out, 0))
            return false;
        skipSpace();
        return m_at == m_end;
    }

private:
    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    bool value(Json &out, int depth)
    {
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '{':
            return object(out, depth);
        case '[':
            return array(out, depth);
        case '"': {
            std::string text;
            if (!string(text))
                return false;
            out = std::move(text);
            return true;
        }
        case 't':
            return word("true", Json(true), out);
        case 'f':
            return word("false", Json(false), out);
        case 'n':
            return word("null", Json(nullptr), out);
        default:
            return number(out);
        }
    }

    bool word(std::string_view spelled, Json value, Json &out)
    {
        if (size_t(m_end - m_at) < spelled.size()
            || std::memcmp(m_at, spelled.data(), spelled.size()) != 0)
            return false;
        m_at += spelled.size();
        out = std::move(value);
        return true;
    }

    bool object(Json &out, int depth)
    {
        if (depth >= MaximumJsonDepth)
            return false;
        out = Json::object();
        Json::object_t &members = out.get_ref<Json::object_t &>();
        ++m_at;
        skipSpace();
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            return true;
        }
        // Room for a record's usual members at once, not grown one at a time.
        members.reserve(8);
        for (;;) {
            std::string name;
            if (m_at == m_end || *m_at != '"' || !string(name))
                return false;
            skipSpace();
            if (m_at == m_end || *m_at != ':')
                return false;
            ++m_at;
            skipSpace();
            // A repeated name: the first one's place, the last one's value.
            Json &member = members.emplace(std::move(name), Json()).first->second;
            if (!value(member, depth + 1))
                return false;
            skipSpace();
            if (m_at == m_end)
                return false;
            if (*m_at++ == '}')
                return true;
            if (m_at[-1] != ',')
                return false;
            skipSpace();
        }
    }

    bool array(Json &out, int depth)
    {
        if (depth >= MaximumJsonDepth)
            return false;
        out = Json::array();
        Json::array_t &elements = out.get_ref<Json::array_t &>();
        ++m_at;
        skipSpace();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            return true;
        }
        for (;;) {
            elements.emplace_back();
            if (!value(elements.back(), depth + 1))
                return false;
            skipSpace();
            if (m_at == m_end)
                return false;
            if (*m_at++ == ']')
                return true;
            if (m_at[-1] != ',')
                return false;
            skipSpace();
        }
    }

    bool digits()
    {
        const char *begin = m_at;
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
        return m_at != begin;
    }

    // An integer as the library keeps it (negative ones signed, others unsigned); one too large
    // for either, and every number with a fraction or an exponent, read by the library itself.
    bool number(Json &out)
    {
        const char *begin = m_at;
        if (*m_at == '-')
            ++m_at;
        if (m_at == m_end)
            return false;
        if (*m_at == '0')
            ++m_at;
        else if (!digits())
            return false;
        bool whole = true;
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            whole = false;
            if (!digits())
                return false;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            whole = false;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (!digits())
                return false;
        }
        if (whole) {
            if (*begin == '-') {
                std::int64_t number = 0;
                if (std::from_chars(begin, m_at, number).ec == std::errc()) {
                    out = Json(Json::number_integer_t(number));
                    return true;
                }
            } else {
                std::uint64_t number = 0;
                if (std::from_chars(begin, m_at, number).ec == std::errc()) {
                    out = Json(Json::number_unsigned_t(number));
                    return true;
                }
            }
        }
        Json parsed;
        JsonTreeBuilder tree(parsed);
        if (!Json::sax_parse(begin, m_at, &tree))
            return false;
        out = std::move(parsed);
        return true;
    }

    // The text whose opening quote is at the cursor, unescaped.
    bool string(std::string &out)
    {
        ++m_at;
        bool wide = false;
        for (;;) {
            const char *run = m_at;
            while (m_at != m_end && *m_at != '"' && *m_at != '\\'
                && static_cast<unsigned char>(*m_at) >= 0x20) {
                wide = wide || static_cast<unsigned char>(*m_at) >= 0x80;
                ++m_at;
            }
            out.append(run, m_at);
            if (m_at == m_end || static_cast<unsigned char>(*m_at) < 0x20)
                return false;
            if (*m_at++ == '"')
                break;
            m_at = readJsonEscape(m_at, m_end, out);
            if (!m_at)
                return false;
        }
        // Escapes add only whole sequences, so the text is valid when its own bytes are.
        return !wide || QByteArrayView(out.data(), qsizetype(out.size())).isValidUtf8();
    }

    const char *m_at;
    const char *m_end;
};

} // namespace ORVIA_UNIT
} // namespace

std::optional<Json> readText(std::string_view text)
{
    Json value;
    if (!ORVIA_UNIT::TextReader(text.data(), text.data() + text.size()).document(value))
        return std::nullopt;
    return value;
}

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
