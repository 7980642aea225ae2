#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// The tag field of the post composer and the playlist editor: comma-separated parts, each
// trimmed and stripped of every leading "#"; empty parts dropped; the first of equal tags kept
// (case-sensitive), in order. "#a, ##b, a, , c " gives a, b, c.
[[nodiscard]] QStringList parseTags(const QString &text);

// The field text of `tags`: each prefixed with "#", joined with ", "; empty for no tags.
[[nodiscard]] QString tagsToInputString(const QStringList &tags);

// The genres offered as tag chips under the tag field, in their order.
[[nodiscard]] QStringList suggestedGenreTags();

// The tag field `text` with `tag` appended, in the field's canonical form; std::nullopt when
// the field has that tag already (letter case counts).
[[nodiscard]] std::optional<QString> tagFieldWith(const QString &text, const QString &tag);

} // namespace orvia
