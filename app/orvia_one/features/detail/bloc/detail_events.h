#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvia {

// Corrects the page's header without reloading it (the playlist sync after a check or a copy):
// each value that is present is merged into the header's record ("lastUpdateDateTime",
// "clientKey" when not empty, "trackCount", and the title, trimmed, when not empty).
struct DetailHeaderPatched
{
    std::optional<QString> lastUpdate = {};
    std::optional<QString> clientKey = {};
    std::optional<qint64> trackCount = {};
    std::optional<QString> title = {};

    friend bool operator==(const DetailHeaderPatched &, const DetailHeaderPatched &) = default;
};

} // namespace orvia
