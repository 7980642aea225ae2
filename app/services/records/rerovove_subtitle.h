#pragma once

#include "core/json.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

namespace orvia {

// One subtitle the classical video service offers for the item playing.
struct RerovoveSubtitleItem
{
    QString label = {};
    QString language = {};
    QString url = {};

    // {"label", "language", "url"}, in this order.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const RerovoveSubtitleItem &, const RerovoveSubtitleItem &) = default;
};

// Combines label, language and url, in this order.
[[nodiscard]] size_t qHash(const RerovoveSubtitleItem &item, size_t seed = 0) noexcept;

// The subtitles of the item playing and the one selected (empty when none is).
struct RerovoveSubtitleResult
{
    QList<RerovoveSubtitleItem> subtitles = {};
    QString currentSubtitle = {};

    // Reads the answer object, or its "data" object when it has one. A text entry of
    // "subtitle" names both label and language; an object gives "label", "language" (the
    // label when absent) and "url"; other entries and items without label and language are
    // left out. Never fails.
    [[nodiscard]] static RerovoveSubtitleResult fromJson(const Json &value);

    friend bool operator==(const RerovoveSubtitleResult &, const RerovoveSubtitleResult &)
        = default;
};

} // namespace orvia
