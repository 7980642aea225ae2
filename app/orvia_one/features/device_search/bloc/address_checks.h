#pragma once

#include <QString>

namespace orvia {

// Whether `text` (trimmed) is a dotted IPv4 address as a user would type it: four parts of
// 1 to 3 digits each, no leading "0" in a part longer than one digit, each 0..255. Signs,
// blanks inside a part and any other character make it no address ("+1", "-0", " 1").
[[nodiscard]] bool isIpAddress(const QString &text);

// Whether `text` (trimmed) reads as an attempt at an IPv4 address: four non-empty parts of
// digits only, with no range or leading-zero check. It tells a mistyped address ("999.1.1.1",
// "192.168.01.2") from a name typed into the same field.
[[nodiscard]] bool looksLikeIpv4(const QString &text);

} // namespace orvia
