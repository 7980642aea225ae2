#pragma once

#include <QString>

#include <optional>

// How long a text read from a streamer or a service may be when it is kept and shown. A name a
// megabyte long froze the window while it was laid out, and held memory as long as its list
// lived.
namespace orvia {

// A name, a title, a label.
inline constexpr qsizetype MaxNameChars = 1024;
// A description, a review, notes.
inline constexpr qsizetype MaxDescriptionChars = 16 * 1024;

// `text` cut to `limit` characters, the cut marked with an ellipsis (and never in the middle
// of a surrogate pair); a NUL character becomes U+FFFD.
[[nodiscard]] inline QString cappedText(QString text, qsizetype limit = MaxNameChars)
{
    if (text.size() > limit) {
        qsizetype kept = limit - 1;
        if (kept > 0 && text.at(kept - 1).isHighSurrogate())
            --kept;
        text.truncate(kept);
        text.append(QChar(0x2026));
    }
    if (text.contains(QChar(0)))
        text.replace(QChar(0), QChar(0xFFFD));
    return text;
}

[[nodiscard]] inline std::optional<QString> cappedText(
    std::optional<QString> text, qsizetype limit = MaxNameChars)
{
    if (!text)
        return std::nullopt;
    return cappedText(std::move(*text), limit);
}

} // namespace orvia
