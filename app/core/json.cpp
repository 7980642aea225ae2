/*
 * Parses and writes the app's JSON values. Both ways of parsing build the value through
 * JsonTreeBuilder, which enforces the depth limit. The forgiving one first tries the text as it
 * stands and rewrites its strings for a second parse only when that fails, so a well-formed text
 * costs one pass.
 */
#include "core/json.h"

#include "core/json_repair.h"
#include "core/json_tree_builder.h"

#include <cctype>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

std::optional<Json> parsedAsItStands(const QByteArray &bytes)
{
    Json value;
    JsonTreeBuilder builder(value);
    if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder))
        return std::nullopt;
    return value;
}

// The code unit of a "\\uXXXX" escape that starts at `at` (the backslash), else -1.
int escapedUnit(const QByteArray &bytes, qsizetype at)
{
    // Callers may probe past the end: the size is tested before any byte is read, and the answer
    // is then -1.
    if (at + 6 > bytes.size() || bytes[at] != '\\' || bytes[at + 1] != 'u')
        return -1;
    // The digits are checked one by one because toInt alone would also accept a text such as
    // "+123".
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(bytes[i])))
            return -1;
    }
    return bytes.mid(at + 2, 4).toInt(nullptr, 16);
}

// The length of the well-formed UTF-8 sequence at `at`, else 0.
qsizetype utf8SequenceAt(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&bytes](qsizetype i) { return quint8(bytes[i]); };
    const quint8 lead = byte(at);
    qsizetype length = 0;
    // Only the second byte's range depends on the lead. After E0 it starts at A0, since E0 80 80
    // would be an overlong form; after F4 it ends at 8F, since more would pass U+10FFFF.
    quint8 low = 0x80;
    quint8 high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Continuation bytes, C0, C1 and everything from F5 up begin no well-formed sequence.
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = at + 2; i < at + length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

// The same text with what makes a single string unreadable replaced inside its strings: a
// lone surrogate escape, ill-formed UTF-8 and raw control characters each become U+FFFD. The
// rest stands as it was, so a text that is broken elsewhere stays broken.
QByteArray withBadStringsReplaced(const QByteArray &bytes)
{
    // The escape in ASCII, six bytes, which the parser then reads as U+FFFD.
    static const QByteArray Replacement = QByteArrayLiteral("\\ufffd");
    QByteArray out;
    out.reserve(bytes.size());
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (!inString) {
            inString = c == '"';
            out.append(c);
            ++i;
            continue;
        }
        if (c == '"') {
            inString = false;
            out.append(c);
            ++i;
            continue;
        }
        if (c == '\\') {
            const int unit = escapedUnit(bytes, i);
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                const int next = escapedUnit(bytes, i + 6);
                if (next >= 0xDC00 && next <= 0xDFFF) {
                    out.append(bytes.mid(i, 12));
                    i += 12;
                } else {
                    out.append(Replacement);
                    i += 6;
                }
                continue;
            }
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                out.append(Replacement);
                i += 6;
                continue;
            }
            out.append(bytes.mid(i, 2));
            i += 2;
            continue;
        }
        if (quint8(c) < 0x20) {
            out.append(Replacement);
            ++i;
            continue;
        }
        if (quint8(c) < 0x80) {
            out.append(c);
            ++i;
            continue;
        }
        if (const qsizetype length = utf8SequenceAt(bytes, i)) {
            out.append(bytes.mid(i, length));
            i += length;
        } else {
            out.append(Replacement);
            // Only one byte is skipped, so that what follows a broken lead is kept: E2 41 becomes
            // U+FFFD and A.
            ++i;
        }
    }
    return out;
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<Json> parseJson(const QByteArray &bytes)
{
    return ORVIA_UNIT::parsedAsItStands(bytes);
}

std::optional<Json> parseJsonKeepingBadStrings(const QByteArray &bytes)
{
    if (auto value = ORVIA_UNIT::parsedAsItStands(bytes))
        return value;
    const QByteArray repaired = ORVIA_UNIT::withBadStringsReplaced(bytes);
    // With nothing replaced, a second parse would fail just as the first did.
    if (repaired == bytes)
        return std::nullopt;
    return ORVIA_UNIT::parsedAsItStands(repaired);
}

std::optional<Json> parseJson(const QString &text)
{
    return parseJson(text.toUtf8());
}

QByteArray toJsonBytes(const Json &value)
{
    // -1 means no line breaks or indentation, and false leaves non-ASCII characters as UTF-8
    // instead of escaping them.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString toJsonText(const Json &value)
{
    return QString::fromUtf8(toJsonBytes(value));
}

// The pointer leads into `value` and holds only until that object is changed or destroyed. A
// member that is JSON null gives a pointer, not nullptr.
const Json *member(const Json &value, std::string_view key)
{
    if (!value.is_object())
        return nullptr;
    const auto it = value.find(std::string(key));
    return it == value.end() ? nullptr : &*it;
}

std::optional<QString> stringValue(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    return QString::fromStdString(value.get_ref<const std::string &>());
}

} // namespace orvia
