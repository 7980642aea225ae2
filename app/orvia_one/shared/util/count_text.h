#pragma once

#include <QString>

namespace orvia {

// A count in decimal digits with "," before every digit that starts a group of three counted
// from the right (1234567 gives "1,234,567"), never before the first digit; a negative count
// keeps its "-" in front. The profile's and the music tab's counts read the same.
[[nodiscard]] QString formatCount(qint64 count);

// The number of user-perceived characters (grapheme clusters) of `text`: an emoji made of
// several code points, or a letter with combining marks, counts as one.
[[nodiscard]] int graphemeCount(const QString &text);

} // namespace orvia
