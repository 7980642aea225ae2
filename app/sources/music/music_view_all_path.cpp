/*
 * Turns the text path of a library list into a MusicViewAllPath and back. The reader picks the
 * kind from the first field, then takes the others by position and fills in defaults; the writer
 * puts out the same positions. Artists and composers share readEntitySort and entityPath, which
 * have to agree on when the sort is left out. musicPathWithLetter edits the split text directly
 * and carries its own copy of the letter positions, so a change of layout touches all three.
 */
#include "sources/music/music_view_all_path.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The splits and clean() write this character out as u'|', so changing it here alone would leave
// writer and reader disagreeing.
const QString Separator = u"|"_s;
const QString GenrePrefix = u"genre:"_s;
const QString Asc = u"asc"_s;
const QString Desc = u"desc"_s;

// Field `n` counted from 1; a missing field is empty.
QString field(const QStringList &parts, qsizetype n)
{
    return n - 1 < parts.size() ? parts.at(n - 1) : QString();
}

QString orDefault(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

std::optional<QString> letterOf(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A field other than the folder never holds the separator.
QString clean(QString text)
{
    return text.remove(u'|');
}

MusicQualityFilters filtersFrom(const QStringList &parts, qsizetype firstField)
{
    MusicQualityFilters filters;
    for (qsizetype i = 0; i < qsizetype(filters.size()); ++i)
        filters[std::size_t(i)] = readMusicQualityFilter(field(parts, firstField + i));
    return filters;
}

void readEntitySort(MusicViewAllPath &list, const QStringList &parts, const QString &defaultSort)
{
    list.sort = defaultSort;
    list.order = Asc;
    if (parts.size() < 2)
        return;
    const QString second = parts.at(1);
    // The second field decides the form: "artists|desc|B" gives the default sort, order "desc" and
    // letter "B", while "artists|name|desc|B" takes "name" as the sort and finds order and letter
    // one field later. An empty second field counts as the long form.
    if (second == Asc || second == Desc) {
        list.order = second;
        list.firstLetter = letterOf(field(parts, 3));
        return;
    }
    list.sort = orDefault(second, defaultSort);
    list.order = orDefault(field(parts, 3), Asc);
    list.firstLetter = letterOf(field(parts, 4));
}

QString joined(const QStringList &fields)
{
    return fields.join(Separator);
}

QString entityPath(const MusicViewAllPath &list, const QString &head, const QString &defaultSort)
{
    const QString letter = clean(list.firstLetter.value_or(QString()));
    const QString order = clean(list.order);
    // The short form can be read back only when the order is exactly "asc" or "desc", since
    // readEntitySort recognises it by that word. With an empty order and letter "B" it would give
    // "artists||B", which reads as order "B"; the long form keeps the letter in field 4.
    if (clean(list.sort) == defaultSort && (order == Asc || order == Desc))
        return joined({head, order, letter});
    return joined({head, orDefault(clean(list.sort), defaultSort), order, letter});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<MusicQualityFilter> readMusicQualityFilter(const QString &field)
{
    const qsizetype colon = field.indexOf(u':');
    // Rejects both a missing colon (-1) and a leading one (0). Later colons stay in the value:
    // "a:b:c" is type "a", value "b:c".
    if (colon <= 0)
        return std::nullopt;
    return MusicQualityFilter{.type = field.left(colon), .value = field.mid(colon + 1)};
}

QString musicQualityFilterField(const std::optional<MusicQualityFilter> &filter)
{
    if (!filter)
        return {};
    QString type = clean(filter->type);
    // readMusicQualityFilter splits at the first colon, so one left in the type would move part of
    // it into the value.
    type.remove(u':');
    if (type.isEmpty())
        return {};
    return type + u':' + clean(filter->value);
}

MusicViewAllPath readMusicViewAllPath(const QString &path)
{
    MusicViewAllPath list;
    // Tested before the split so that a genre id holding "|" stays whole; "genres" lacks the colon
    // and goes on to the field reader.
    if (path.startsWith(GenrePrefix)) {
        list.kind = MusicViewAllKind::genreTracks;
        list.genreId = path.mid(GenrePrefix.size());
        list.sort = u"title"_s;
        list.order = Asc;
        return list;
    }
    const QStringList parts = path.split(u'|');
    const QString head = parts.first();
    if (head == u"albums"_s || head == u"albums:desc"_s) {
        list.kind = MusicViewAllKind::albums;
        list.descendingByDefault = head == u"albums:desc"_s;
        list.sort = orDefault(field(parts, 2), u"album"_s);
        list.order = orDefault(field(parts, 3), list.descendingByDefault ? Desc : Asc);
        list.firstLetter = letterOf(field(parts, 4));
        list.filters = filtersFrom(parts, 5);
        // Fields 8 and up are put back together: "albums|album|asc|B||||a|b" has nine fields, and
        // the last two give the folder "a|b".
        list.folder = parts.size() >= 8 ? parts.mid(7).join(Separator) : QString();
    } else if (head == u"tracks"_s) {
        list.kind = MusicViewAllKind::tracks;
        list.sort = orDefault(field(parts, 2), u"title"_s);
        list.order = orDefault(field(parts, 3), Asc);
        list.firstLetter = letterOf(field(parts, 4));
        list.filters = filtersFrom(parts, 5);
    } else if (head == u"recommend"_s) {
        list.kind = MusicViewAllKind::recommend;
        list.filters = filtersFrom(parts, 2);
    } else if (head == u"genres"_s) {
        list.kind = MusicViewAllKind::genres;
        list.order = orDefault(field(parts, 2), Asc);
        list.firstLetter = letterOf(field(parts, 3));
    } else if (head == u"artists"_s) {
        list.kind = MusicViewAllKind::artists;
        readEntitySort(list, parts, u"artist"_s);
    } else if (head == u"composers"_s) {
        list.kind = MusicViewAllKind::composers;
        readEntitySort(list, parts, u"composer"_s);
    }
    return list;
}

QString writeMusicViewAllPath(const MusicViewAllPath &list)
{
    const QString letter = clean(list.firstLetter.value_or(QString()));
    // An absent filter still yields an empty field, so there are always three and the folder of an
    // albums path stays in field 8.
    const auto filterFields = [&list] {
        QStringList fields;
        for (const auto &filter : list.filters)
            fields.append(musicQualityFilterField(filter));
        return fields;
    };
    switch (list.kind) {
    case MusicViewAllKind::albums:
        return joined(QStringList{list.descendingByDefault ? u"albums:desc"_s : u"albums"_s,
                          clean(list.sort), clean(list.order), letter}
            + filterFields() + QStringList{list.folder});
    case MusicViewAllKind::tracks:
        return joined(
            QStringList{u"tracks"_s, clean(list.sort), clean(list.order), letter} + filterFields());
    case MusicViewAllKind::recommend:
        return joined(QStringList{u"recommend"_s} + filterFields());
    case MusicViewAllKind::genres:
        return joined({u"genres"_s, clean(list.order), letter});
    case MusicViewAllKind::artists:
        return entityPath(list, u"artists"_s, u"artist"_s);
    case MusicViewAllKind::composers:
        return entityPath(list, u"composers"_s, u"composer"_s);
    case MusicViewAllKind::genreTracks:
        return GenrePrefix + list.genreId;
    case MusicViewAllKind::none:
        break;
    }
    return {};
}

std::optional<QString> musicPathWithLetter(const QString &path, const QString &letter)
{
    QStringList parts = path.split(u'|');
    const QString head = parts.first();
    qsizetype letterField = 0;
    if (head.startsWith(u"albums"_s) || head.startsWith(u"tracks"_s)) {
        letterField = 4;
    } else if (head.startsWith(u"genres"_s) || head.startsWith(u"artists"_s)
        || head.startsWith(u"composers"_s)) {
        const bool namesSort = parts.size() >= 4 && parts.at(1) != Asc && parts.at(1) != Desc;
        letterField = namesSort ? 4 : 3;
    } else {
        return std::nullopt;
    }
    // Pads a short path: "albums" with letter "B" becomes "albums|||B", whose empty sort and order
    // read as the defaults. An empty letter clears the field.
    while (parts.size() < letterField)
        parts.append(QString());
    parts[letterField - 1] = clean(letter);
    return parts.join(Separator);
}

} // namespace orvia
