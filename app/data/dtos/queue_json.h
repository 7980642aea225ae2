#pragma once

#include "core/json.h"
#include "core/lenient_json.h"

#include <QString>

#include <optional>
#include <string_view>

// Small readers over a decoded queue-file entry, shared by the entry parser and the artwork
// rules. They sit on the hot path of a large queue, so they look keys up without allocating
// and turn a value into text only once it has been chosen.
namespace orvia::queue_json {

// Parses a whole JSON text as parseJson() does (the same values, the same refusals, a repeated
// member name keeping its first place and its last value, nesting up to MaximumJsonDepth), in
// about a third of its time: names, texts and integers are read straight from the bytes, and
// only numbers with a fraction or an exponent go through the library's parser. Each entry of a
// large queue file is such a text, and most entries hold another (their track record) as text.
[[nodiscard]] std::optional<Json> readText(std::string_view text);

// The member `key` of an object; nullptr when `value` is not an object, has no such member or
// holds null there (absent and null read the same in a queue entry).
[[nodiscard]] const Json *field(const Json &value, std::string_view key);
[[nodiscard]] inline const Json *field(const Json *value, std::string_view key)
{
    return value ? field(*value, key) : nullptr;
}

// `value` when it is an object, else a shared empty object.
[[nodiscard]] const Json &objectOrEmpty(const Json *value);

// Whether the text form of `value` is non-empty: every present value but the empty string.
[[nodiscard]] bool hasText(const Json *value);
// A scalar whose text is non-empty: objects and lists do not count.
[[nodiscard]] bool hasPlainText(const Json *value);
// A number as it is; anything else its text read as a number; 0 for nullptr and for a text
// that does not read as a finite number.
[[nodiscard]] double numberOf(const Json *value);

// The first candidate whose text is non-empty, untrimmed. Candidates are JSON values, texts,
// or callables giving a text, which run only while nothing has been found.
class FirstText
{
public:
    FirstText &operator<<(const Json *value)
    {
        if (m_value.isEmpty() && hasText(value))
            m_value = valueText(value);
        return *this;
    }
    FirstText &operator<<(const QString &text)
    {
        if (m_value.isEmpty())
            m_value = text;
        return *this;
    }
    template<typename Fn>
    requires std::is_invocable_r_v<QString, Fn> FirstText &operator<<(Fn &&candidate)
    {
        if (m_value.isEmpty())
            m_value = candidate();
        return *this;
    }

    [[nodiscard]] bool found() const { return !m_value.isEmpty(); }
    [[nodiscard]] const QString &value() const { return m_value; }

private:
    QString m_value;
};

// The pieces of one decoded track record that the rules read. Each object piece is the
// shared empty object when the record lacks it; `track` must outlive the parts.
struct TrackParts
{
    const Json &t; // the record itself
    const Json &d; // its "data" object
    const Json &dOrT; // its "data" object, else the record (durations and quality)
    const Json &n; // its "track" object
    const Json &i; // its "item" object
    const Json &s; // its "mMusicSongInfo" object (library song)
    const Json &f; // its "mDirectFileInfo" object (file on a drive or share)
    const Json *a; // its "attributes" value as it is, any type
    bool songInfoIsObject; // "mMusicSongInfo" is an object, maybe an empty one

    [[nodiscard]] static TrackParts of(const Json &track);
};

} // namespace orvia::queue_json
