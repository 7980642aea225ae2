#pragma once

#include <QString>

#include <optional>

namespace orvia {

// One screen view: the area of the app the user looks at (`group`: "home", "music", a
// streaming service…), the page or tab inside it (`section`), and both together (`name`).
struct OrviaScreenView
{
    QString name;
    QString section;
    QString group;

    // The view of a route path: the path's segments without empty ones, with a leading
    // "services" dropped before a known service ("/services/tidal/album/123" → group "tidal",
    // section "album_123", name "tidal/album_123"); one segment s gives s for all three;
    // nothing for "/" or "". A segment that could identify someone or something on the network
    // (an address, an e-mail, a token) is replaced by "redacted": views carry no such values.
    [[nodiscard]] static std::optional<OrviaScreenView> fromPath(const QString &path);

    // group + "|" + name + "|" + section.
    [[nodiscard]] QString key() const;

    friend bool operator==(const OrviaScreenView &, const OrviaScreenView &) = default;
};

// Which of two views of one group to keep: the one whose name holds a "/" when only one does
// (the more specific view), else `next`.
[[nodiscard]] OrviaScreenView preferAnalyticsScreen(
    const OrviaScreenView &previous, const OrviaScreenView &next);

} // namespace orvia
