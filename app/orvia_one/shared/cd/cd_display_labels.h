#pragma once

#include <QString>

namespace orvia {

// A disc or track title or artist as the CD views show it: trimmed, and the translation of
// "unknown" when that leaves nothing or the streamer's own "unknown" (any case).
[[nodiscard]] QString resolveCdUnknownLabel(const QString &text);

// The streamer's "unknown" placeholder (trimmed, any case) in the user's language; any other
// text unchanged, not even trimmed.
[[nodiscard]] QString localizePlaybackUnknown(const QString &text);

} // namespace orvia
