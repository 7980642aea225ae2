#pragma once

#include <QString>

#include <algorithm>
#include <optional>

// How long a text read from a streamer or a service may be when it is kept and shown. A name a
// megabyte long froze the window while it was laid out, and held memory as long as its list
// lived.
namespace orvia {

// A name, a title, a label.
inline constexpr qsizetype MaxNameChars = 1024;
// A description, a review, notes.
inline constexpr qsizetype MaxDescriptionChars = 16 * 1024;

// Whether `c` changes the direction of the text after it: the embeddings and overrides
// (U+202A–U+202E), the isolates (U+2066–U+2069) and the direction marks (U+200E, U+200F,
// U+061C).
[[nodiscard]] constexpr bool isBidiControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E
        || c == 0x200F || c == 0x061C;
}

// `text` without its direction controls: a name that carried an override shown beside other
// text reversed what was drawn around it. Letters keep their own direction.
[[nodiscard]] inline QString withoutBidiControls(QString text)
{
    const auto isControl = [](QChar c) { return isBidiControl(c.unicode()); };
    if (std::any_of(text.cbegin(), text.cend(), isControl))
        text.removeIf(isControl);
    return text;
}

// `text` cut to `limit` characters, the cut marked with an ellipsis (and never in the middle
// of a surrogate pair); a NUL character becomes U+FFFD and direction controls are dropped.
[[nodiscard]] inline QString cappedText(QString text, qsizetype limit = MaxNameChars)
{
    if (text.size() > limit) {
        qsizetype kept = limit - 1;
        if (kept > 0 && text.at(kept - 1).isHighSurrogate())
            --kept;
        text.truncate(kept);
        text.append(QChar(0x2026));
        // The cut text no longer holds the room of the whole one.
        text.squeeze();
    }
    if (text.contains(QChar(0)))
        text.replace(QChar(0), QChar(0xFFFD));
    return withoutBidiControls(std::move(text));
}

[[nodiscard]] inline std::optional<QString> cappedText(
    std::optional<QString> text, qsizetype limit = MaxNameChars)
{
    if (!text)
        return std::nullopt;
    return cappedText(std::move(*text), limit);
}

} // namespace orvia
