/*
 * Converts the tag field between its text and a list of tags. tagFieldWith() goes through both
 * directions, so the whole field is normalised on the way.
 */
#include "orvia_one/app_state/util/tags.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QStringList parseTags(const QString &text)
{
    QStringList tags;
    QSet<QString> seen;
    const QStringList parts = text.split(u',');
    for (const QString &part : parts) {
        // Trimming comes first so that hashes behind spaces are found: " ##b " becomes "##b", then
        // "b".
        QString tag = part.trimmed();
        qsizetype hashes = 0;
        while (hashes < tag.size() && tag.at(hashes) == u'#')
            ++hashes;
        tag = tag.mid(hashes);
        // A part made of hashes alone is empty by now.
        if (tag.isEmpty() || seen.contains(tag))
            continue;
        seen.insert(tag);
        tags.append(tag);
    }
    return tags;
}

QString tagsToInputString(const QStringList &tags)
{
    QStringList prefixed;
    prefixed.reserve(tags.size());
    for (const QString &tag : tags)
        prefixed.append(u'#' + tag);
    return prefixed.join(u", "_s);
}

QStringList suggestedGenreTags()
{
    return {u"Classical"_s, u"Country"_s, u"Soul"_s, u"R&B"_s, u"Jazz"_s, u"Pop"_s, u"Rock"_s,
        u"Indie"_s, u"Dance"_s, u"Blues"_s, u"K-pop"_s, u"Hip-Hop"_s, u"Latin"_s};
}

// Adding "c" to "#a, b" gives "#a, #b, #c". `tag` is compared as given, so it should carry no "#".
std::optional<QString> tagFieldWith(const QString &text, const QString &tag)
{
    QStringList tags = parseTags(text);
    if (tags.contains(tag))
        return std::nullopt;
    tags.append(tag);
    return tagsToInputString(tags);
}

} // namespace orvia
