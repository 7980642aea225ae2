#pragma once

#include <QString>
#include <QStringList>

namespace orvia {

// The tag field of the post composer and the playlist editor: comma-separated parts, each
// trimmed and stripped of every leading "#"; empty parts dropped; the first of equal tags kept
// (case-sensitive), in order. "#a, ##b, a, , c " gives a, b, c.
[[nodiscard]] QStringList parseTags(const QString &text);

// The field text of `tags`: each prefixed with "#", joined with ", "; empty for no tags.
[[nodiscard]] QString tagsToInputString(const QStringList &tags);

} // namespace orvia
