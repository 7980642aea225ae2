/*
 * Translates between the path strings of view-all links and the values needed to request a list.
 * Parsing picks the list by prefix and keeps the sort as written, or "_RECENT" when none is given.
 * A sort starting with "_" is incomplete: the sort functions put the item type in front, so the
 * parsed sort should go through the one for its list. The paging functions turn a limit and offset
 * into a page number and tell whether more pages follow.
 */
#include "sources/cloud/orvia_home_paths.h"

#include "sources/library_folder/library_folder.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString defaultSort = u"_RECENT"_s;

// The text after the first ":", the default sort when there is none or it is empty.
QString sortAfterColon(const QString &path)
{
    const qsizetype colon = path.indexOf(u':');
    if (colon < 0)
        return defaultSort;
    const QString sort = path.mid(colon + 1);
    return sort.isEmpty() ? defaultSort : sort;
}

// Gives no value for text that is not a number, so a bad id cannot pass for id 0.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// No prefix here begins another, so the order of the branches does not matter; a new prefix must
// keep to that or come before the shorter one. Matching is case-sensitive, and an unknown path
// returns the default-constructed result.
OrviaHomePath OrviaHomePaths::parse(const QString &path)
{
    OrviaHomePath read;
    if (path.startsWith(u"favorite_")) {
        read.list = OrviaHomeList::favorites;
        // "favorite_track:TITLE_ASC" gives the type "track" and the sort "TITLE_ASC";
        // "favorite_track" alone gives the sort "_RECENT".
        const QString rest = path.mid(u"favorite_"_s.size());
        read.type = rest.section(u':', 0, 0);
        read.sort = sortAfterColon(rest);
    } else if (path.startsWith(u"home_my_playlist")) {
        read.list = OrviaHomeList::homeMyPlaylist;
        read.sort = sortAfterColon(path);
        // Only the part before the first colon is checked, so a "|" inside the sort does not
        // count.
        read.myPlaylistFilter = path.section(u':', 0, 0).contains(u'|');
    } else if (path.startsWith(u"library_my_playlist")) {
        read.list = OrviaHomeList::libraryMyPlaylist;
        read.sort = sortAfterColon(path);
    } else if (path.startsWith(u"library_folder:")) {
        read.list = OrviaHomeList::libraryFolder;
        // "library_folder:12:album:TITLE_ASC" gives the id 12 and the sort "TITLE_ASC". Missing
        // parts read as empty text, so a short path has no id and the default sort.
        const QStringList parts = path.split(u':');
        read.id = wholeNumber(parts.value(1));
        read.folderKind = libraryFolderItemKind(parts.value(2));
        const QString sort = parts.mid(3).join(u':');
        read.sort = sort.isEmpty() ? defaultSort : sort;
    } else if (path.startsWith(u"member_playlist:")) {
        read.list = OrviaHomeList::memberPlaylist;
        read.id = wholeNumber(path.section(u':', 1, 1));
    } else if (path.startsWith(u"playlist/tag|")) {
        read.list = OrviaHomeList::tagPlaylist;
        // "playlist/tag|Late%20Night" gives the tag "Late Night".
        read.tag
            = QUrl::fromPercentEncoding(path.mid(u"playlist/tag|"_s.size()).toUtf8()).trimmed();
    } else if (path.startsWith(u"home_popular_playlist")) {
        read.list = OrviaHomeList::popularPlaylist;
    }
    return read;
}

bool OrviaHomePaths::isRecentPath(const QString &path)
{
    return path.startsWith(u"orvia|recent|");
}

QString OrviaHomePaths::favoritesSort(const QString &type, const QString &sort)
{
    // "album" with "_RECENT" becomes "ALBUM_RECENT"; complete sorts pass through, except that
    // artists are sorted by name instead of title.
    if (sort.startsWith(u'_'))
        return type.toUpper() + sort;
    if (type.compare(u"artist", Qt::CaseInsensitive) == 0) {
        if (sort == u"TITLE_ASC")
            return u"ARTIST_NAME_ASC"_s;
        if (sort == u"TITLE_DESC")
            return u"ARTIST_NAME_DESC"_s;
    }
    return sort;
}

QString OrviaHomePaths::homeMyPlaylistSort(const QString &sort)
{
    return sort.startsWith(u'_') ? u"PLAYLIST"_s + sort : sort;
}

QString OrviaHomePaths::libraryMyPlaylistSort(const QString &sort, bool sourceFiltered)
{
    if (sort == defaultSort && sourceFiltered)
        return {};
    return homeMyPlaylistSort(sort);
}

std::optional<QString> OrviaHomePaths::libraryFolderSort(ContentItemKind kind, const QString &sort)
{
    // Must come before the "_" check, which the default sort would also match.
    if (sort == defaultSort)
        return std::nullopt;
    if (sort.startsWith(u'_'))
        return contentItemKindName(kind).toUpper() + sort;
    return sort;
}

int OrviaHomePaths::pageNumber(int limit, int offset)
{
    // Pages count from 0 and round down: limit 12 with offset 24 or 30 gives page 2. The check
    // also prevents a division by zero.
    return limit < 1 ? 0 : offset / limit;
}

bool OrviaHomePaths::isLastPage(std::optional<int> total, int pageLength, int limit, int offset)
{
    // A total of 0 is treated like an unknown one: a full page then means more may follow. With a
    // total of 30, 6 items at offset 24 reach 30 and end the list.
    if (!total || *total < 1)
        return pageLength < limit;
    return offset + pageLength >= *total;
}

} // namespace orvia
