/*
 * Holds the sort choices of content lists and carries out the one that is applied locally, the
 * album sort. The favourite sorts live in a single table whose row number is the saved index;
 * suffixes, labels and menus are all derived from it. For albums, each item's title and release
 * time are read once into a key, the keys are sorted, and the result is built from the positions
 * they hold. Path tests tell which lists take a favourite suffix or are Qobuz release lists.
 */
#include "orvia_one/shared/content_list/content_list_sorts.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "sources/qobuz/qobuz_release_rows.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// In the order of the saved index.
QList<FavoriteSortOption> savedTable()
{
    // favoriteSortOptions also picks rows by number, so moving or inserting a row changes both the
    // meaning of saved indexes and the menus.
    return {{u"_RECENT"_s, u"filter_recent"_s}, {u"_PREFERENCE"_s, u"filter_preference"_s},
        {u"_PLAY_FREQUENCY"_s, u"filter_play_frequency"_s}, {u"TITLE_ASC"_s, u"filter_name_ase"_s},
        {u"TITLE_DESC"_s, u"filter_name_desc"_s}, {u"_THUMBUP"_s, u"filter_thumbup"_s}};
}

int modulo(int value, int base)
{
    // The remainder of a negative number is negative in C++, so the base is added before the
    // second remainder: for -1 and 4 that is -1 + 4 = 3, and 3 % 4 = 3.
    return ((value % base) + base) % base;
}

QString albumTitle(const ContentItem &item)
{
    // Any value found under "#abm" wins, even an empty one; the title serves only when there is
    // none.
    if (const auto title = presentMemberText(item.raw, "#abm"))
        return *title;
    return item.title;
}

// A time of day "hh[:mm[:ss[.fff]]]" or "hh[mm[ss[.fff]]]" followed by nothing, "Z" or an
// offset "±hh[:mm]"; answers the milliseconds since midnight and the offset in seconds.
std::optional<std::pair<qint64, int>> timeOfDay(const QString &text)
{
    static const QRegularExpression pattern(
        u"^(\\d{2})(?::?(\\d{2})(?::?(\\d{2})(?:[.,](\\d{1,6}))?)?)?"
        "(Z|[+-]\\d{2}(?::?\\d{2})?)?$"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    const int seconds = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    // The fraction is cut or padded with zeros to three digits: "5" becomes 500 ms and "123456"
    // becomes 123 ms.
    const int millis = match.captured(4).isEmpty()
        ? 0
        : match.captured(4).left(3).leftJustified(3, u'0').toInt();
    if (hours > 24 || minutes > 59 || seconds > 59)
        return std::nullopt;
    int offset = 0;
    const QString zone = match.captured(5);
    if (!zone.isEmpty() && zone != u"Z") {
        // With the sign and colon gone, the first two digits are hours and the rest minutes:
        // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800. Without minutes the rest is empty and
        // reads as 0.
        const QString digits = QString(zone.mid(1)).remove(u':');
        const int sign = zone.startsWith(u'-') ? -1 : 1;
        offset = sign * (digits.left(2).toInt() * 3600 + digits.mid(2).toInt() * 60);
    }
    const qint64 ms = ((qint64(hours) * 60 + minutes) * 60 + seconds) * 1000 + millis;
    return std::pair{ms, offset};
}

// The release time of raw "#rel" in milliseconds since the epoch (UTC; a time without a zone
// counts as UTC), or none.
std::optional<qint64> albumReleaseTime(const ContentItem &item)
{
    const QString text = memberText(item.raw, "#rel").trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The year may take four to six digits, but the compact form still needs four more for month
    // and day, so "20200105" backtracks to year 2020, month 01, day 05. A year alone does not
    // match.
    static const QRegularExpression pattern(
        u"^([+-]?\\d{4,6})(?:-(\\d{2})-(\\d{2})|(\\d{2})(\\d{2}))(?:[T ](.+))?$"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Groups 2 and 3 hold month and day of the dashed form, groups 4 and 5 those of the compact
    // one; whichever pair did not take part is empty.
    const bool extended = !match.captured(2).isEmpty();
    const QDate date(match.captured(1).toInt(), match.captured(extended ? 2 : 4).toInt(),
        match.captured(extended ? 3 : 5).toInt());
    if (!date.isValid())
        return std::nullopt;
    qint64 ms = 0;
    int offset = 0;
    if (const QString time = match.captured(6); !time.isEmpty()) {
        const auto parsed = timeOfDay(time);
        // An unreadable time discards the whole release time, not just its time part, and the
        // album then sorts among the undated ones.
        if (!parsed)
            return std::nullopt;
        ms = parsed->first;
        offset = parsed->second;
    }
    const QDateTime midnight(date, QTime(0, 0), Qt::UTC);
    // The offset is subtracted to reach UTC: "2020-03-01T09:30+09:00" is 34200 s after midnight
    // less 32400 s, so 00:30 UTC on that day.
    return midnight.toMSecsSinceEpoch() + ms - qint64(offset) * 1000;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString favoriteSortSuffixAt(int savedIndex)
{
    const QList<FavoriteSortOption> table = savedTable();
    return savedIndex >= 0 && savedIndex < table.size() ? table.at(savedIndex).suffix
                                                        : table.first().suffix;
}

std::optional<int> favoriteSortSavedIndex(const QString &suffix)
{
    const QList<FavoriteSortOption> table = savedTable();
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (table.at(i).suffix == suffix)
            return int(i);
    }
    return std::nullopt;
}

QList<FavoriteSortOption> favoriteSortOptions(bool homeMyPlaylist)
{
    const QList<FavoriteSortOption> table = savedTable();
    if (homeMyPlaylist)
        return {table.at(0), table.at(1), table.at(2), table.at(5), table.at(3), table.at(4)};
    return table.mid(0, 5);
}

QString favoriteSortLabelFor(const QString &suffix, bool homeMyPlaylist)
{
    const QList<FavoriteSortOption> options = favoriteSortOptions(homeMyPlaylist);
    const auto found = std::find_if(options.cbegin(), options.cend(),
        [&suffix](const FavoriteSortOption &option) { return option.suffix == suffix; });
    // A suffix that is valid but not offered also gets the first label: "_THUMBUP" outside home
    // my-playlist shows "filter_recent".
    return found != options.cend() ? found->labelKey : options.first().labelKey;
}

QString initialFavoriteSortSuffix(const ContentAllSource &source, int savedIndex)
{
    const QString key = source.viewAllKey();
    if (isHomeMyPlaylistPath(key) || key.startsWith(u"orvia|recent|"_s))
        return favoriteSortSuffixAt(0);
    return favoriteSortSuffixAt(savedIndex);
}

MusicAlbumSortMode musicAlbumSortModeAt(int index)
{
    // The cast relies on the enum having four values numbered from 0 in declaration order; adding
    // a mode means changing the 4 as well, and reordering them changes what a saved index selects.
    return MusicAlbumSortMode(modulo(index, 4));
}

int musicAlbumSortIndexOf(MusicAlbumSortMode mode)
{
    return int(mode);
}

QString musicAlbumSortLabelKey(MusicAlbumSortMode mode)
{
    switch (mode) {
    case MusicAlbumSortMode::releaseAsc:
        return u"str_album_sort_release_asc"_s;
    case MusicAlbumSortMode::releaseDesc:
        return u"str_album_sort_release_desc"_s;
    case MusicAlbumSortMode::nameAsc:
        return u"str_album_sort_name_asc"_s;
    case MusicAlbumSortMode::nameDesc:
        return u"str_album_sort_name_desc"_s;
    }
    return {};
}

QList<ContentItem> sortMusicAlbumsByMode(QList<ContentItem> items, MusicAlbumSortMode mode)
{
    // Parsing the keys up front spares the comparisons from running the regular expressions again,
    // and sorting small keys avoids moving whole items.
    struct Keyed
    {
        QString title;
        std::optional<qint64> released;
        qsizetype index;
    };
    QList<Keyed> keys;
    keys.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        keys.append({albumTitle(items.at(i)), albumReleaseTime(items.at(i)), i});
    const auto byRelease = [mode](const Keyed &a, const Keyed &b) {
        // Undated albums go last in both directions, because this test comes before the mode is
        // looked at. Two undated albums compare by title, which keeps the ordering consistent, as
        // std::sort requires.
        if (!a.released || !b.released) {
            if (a.released || b.released)
                return bool(a.released);
            return a.title < b.title;
        }
        if (*a.released != *b.released)
            return mode == MusicAlbumSortMode::releaseAsc ? *a.released < *b.released
                                                          : *a.released > *b.released;
        return a.title < b.title;
    };
    switch (mode) {
    case MusicAlbumSortMode::nameAsc:
        std::sort(keys.begin(), keys.end(),
            [](const Keyed &a, const Keyed &b) { return a.title < b.title; });
        break;
    case MusicAlbumSortMode::nameDesc:
        std::sort(keys.begin(), keys.end(),
            [](const Keyed &a, const Keyed &b) { return b.title < a.title; });
        break;
    case MusicAlbumSortMode::releaseAsc:
    case MusicAlbumSortMode::releaseDesc:
        std::sort(keys.begin(), keys.end(), byRelease);
        break;
    }
    QList<ContentItem> sorted;
    sorted.reserve(items.size());
    for (const Keyed &key : std::as_const(keys))
        sorted.append(items.at(key.index));
    return sorted;
}

QobuzReleaseSortOption qobuzReleaseSortOptionAt(int index)
{
    // Going through modulo makes odd negative indexes work too: -1 gives 1, the ascending order.
    if (modulo(index, 2) == 1)
        return {u"str_album_sort_release_asc"_s, u"release_date"_s, u"asc"_s};
    return {u"str_album_sort_release_desc"_s, u"release_date"_s, u"desc"_s};
}

bool isQobuzReleasesViewAllPath(const QString &path)
{
    return stripQobuzSortSuffix(path).startsWith(u"qobuzreleases|"_s);
}

bool takesFavoriteSortSuffix(const QString &path)
{
    return path.startsWith(u"favorite_"_s) || path.startsWith(u"library_folder:"_s)
        || path.startsWith(u"library_my_playlist"_s) || isHomeMyPlaylistPath(path);
}

bool isHomeMyPlaylistPath(const QString &path)
{
    return path.startsWith(u"home_my_playlist"_s);
}

} // namespace orvia
