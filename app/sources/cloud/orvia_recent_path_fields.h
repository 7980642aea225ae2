#pragma once

#include <QString>
#include <QStringList>

// The words of the "orvia|recent|…" paths, shared by the linked sections' files.
namespace orvia::recent_path_fields {

inline const QString Root = QStringLiteral("orvia");
inline const QString Recent = QStringLiteral("recent");
inline const QString VideoKind = QStringLiteral("youtube_track");
inline const QString Youtube = QStringLiteral("YOUTUBE");

// The field at `index`; empty when the path is shorter.
[[nodiscard]] inline QString fieldAt(const QStringList &fields, qsizetype index)
{
    return index < fields.size() ? fields.at(index) : QString();
}

// "orvia", "recent" and a kind.
[[nodiscard]] inline bool isRecentPath(const QStringList &fields)
{
    return fields.size() >= 3 && fields.at(0) == Root && fields.at(1) == Recent;
}

} // namespace orvia::recent_path_fields
