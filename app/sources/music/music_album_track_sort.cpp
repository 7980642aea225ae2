/*
 * Orders an album's tracks by one of four criteria and keeps the tracks of one disc or work next
 * to each other. sortMusicAlbumTracks takes a disc value from each track, then either sorts the
 * list as a whole or splits it into groups, puts the groups in order and sorts inside each. Both
 * ways go through stableSorted, which turns the three-way answer of compareMusicAlbumTracks into
 * the yes or no a standard sort wants. The field readers at the top work on a track's raw record
 * and accept several member names for one value.
 */
#include "sources/music/music_album_track_sort.h"

#include "core/lenient_json.h"
#include "sources/music/music_album_order.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString trackNumberText(const ContentItem &track)
{
    return firstPresentMemberText(track.raw, {"#tdx", "trackNumber"});
}

std::optional<qint64> modifyTime(const ContentItem &track)
{
    const QString text = firstPresentMemberText(track.raw, {"#mtm", "modifyTime"});
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<qint64> number = parseIntegerText(text))
        return number;
    // A date ends up as milliseconds since the epoch, while an integer text above is returned as
    // it stands, so the two kinds compare correctly only if the integers use that unit too.
    QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    return time.toMSecsSinceEpoch();
}

qint64 playCount(const ContentItem &track)
{
    return integerOrIntegerText(firstPresentMember(track.raw, {"#pla", "plays", "playCount"}))
        .value_or(0);
}

QString titleOf(const ContentItem &track)
{
    const std::optional<QString> title = presentMemberText(track.raw, "#tit");
    return title ? *title : track.title;
}

QString groupSubtitle(const Json &raw)
{
    if (const Json *work = firstPresentMember(raw, {"work", "multiAlbumSubTitle"}))
        return valueText(work);
    const Json *multi = presentMember(raw, "multiAlbum");
    return multi && multi->is_object() ? memberText(*multi, "subTitle") : QString();
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isHangulSyllable(QChar c)
{
    // Precomposed syllables only: a lone consonant such as U+3131 lies outside the range and makes
    // a title special.
    return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSpecial(const QString &title)
{
    if (title.isEmpty())
        return false;
    const QChar first = title.front();
    // ASCII letters alone count as Latin, so a title starting with É is special and goes ahead of
    // one starting with A.
    return !isAsciiLetter(first) && !isHangulSyllable(first) && !isAsciiDigit(first);
}

int codeUnitCompare(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseSensitive);
}

int sign(qint64 value)
{
    // Returning the difference as an int could drop its high bits: 4294967296 would turn into 0, a
    // false tie.
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Sorts by `compare`, a tie kept in the given order.
QList<ContentItem> stableSorted(QList<ContentItem> tracks, MusicAlbumTrackSort sort)
{
    std::stable_sort(
        tracks.begin(), tracks.end(), [sort](const ContentItem &a, const ContentItem &b) {
            // A tie must answer false, as std::stable_sort needs a strict ordering; with <= two
            // equal tracks would each come before the other.
            return compareMusicAlbumTracks(a, b, sort) < 0;
        });
    return tracks;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString musicAlbumTrackSortLabelKey(MusicAlbumTrackSort sort)
{
    switch (sort) {
    case MusicAlbumTrackSort::track:
        return u"album_track_sort_track"_s;
    case MusicAlbumTrackSort::storage:
        return u"album_track_sort_storage"_s;
    case MusicAlbumTrackSort::title:
        return u"album_track_sort_title"_s;
    case MusicAlbumTrackSort::plays:
        return u"album_track_sort_plays"_s;
    }
    return {};
}

bool isOrviaMemberMusicAlbum(const ContentItem &item)
{
    return item.kind == ContentItemKind::album
        && memberText(item.raw, "type").trimmed().toUpper() == u"MUSIC"_s;
}

MusicAlbumTrackSort musicAlbumTrackSortDefaultFor(const ContentItem &album)
{
    return isOrviaMemberMusicAlbum(album) ? MusicAlbumTrackSort::storage
                                          : MusicAlbumTrackSort::track;
}

QList<MusicAlbumTrackSort> musicAlbumTrackSortOptionsFor(const ContentItem &album)
{
    if (isOrviaMemberMusicAlbum(album))
        return {MusicAlbumTrackSort::storage, MusicAlbumTrackSort::title};
    return {MusicAlbumTrackSort::track, MusicAlbumTrackSort::storage, MusicAlbumTrackSort::title,
        MusicAlbumTrackSort::plays};
}

Json musicAlbumDiscValue(const ContentItem &track)
{
    const Json &raw = track.raw;
    if (const Json *multi = presentMember(raw, "multiAlbum"); multi && multi->is_object()) {
        if (const Json *disc = presentMember(*multi, "discNumber")) {
            // A text that reads as a number becomes one, so " 2 " gives 2 and "1.5" gives 1.5.
            // Other text is returned untouched, and the sources below are then not tried.
            if (disc->is_string()) {
                const QString text = valueText(disc).trimmed();
                if (const std::optional<qint64> whole = parseIntegerText(text))
                    return *whole;
                bool ok = false;
                const double number = text.toDouble(&ok);
                if (ok && !text.isEmpty())
                    return number;
            }
            return *disc;
        }
    }
    const QString disc = memberText(raw, "#dsc");
    const QString album = firstPresentMemberText(raw, {"#abm", "album"});
    // An empty album name must be kept out, since indexOf finds an empty text at 0 and the whole
    // disc text would become the label. With the album "Best Of" and the disc text "Best Of (Disc
    // 2)", at is 0, the rest is " (Disc 2)" and the label "Disc 2".
    if (const qsizetype at = disc.isEmpty() || album.isEmpty() ? -1 : disc.indexOf(album);
        at >= 0) {
        static const QRegularExpression notKept(u"[^A-Za-z0-9_\\s]"_s);
        const QString label = disc.mid(at + album.size()).remove(notKept).trimmed();
        if (!label.isEmpty())
            return label.toStdString();
    }
    const Json *index = presentMember(raw, "#ddx");
    if (!index || valueText(index).trimmed().isEmpty())
        return 0;
    if (index->is_string()) {
        if (const std::optional<qint64> whole = parseIntegerText(valueText(index)))
            return *whole;
    }
    return *index;
}

bool musicAlbumHasDiscValue(const Json &value)
{
    if (value.is_number() && value.get<double>() == 0)
        return false;
    return !lenientTextForm(value).trimmed().isEmpty();
}

int compareMusicTrackTitles(const QString &a, const QString &b)
{
    const bool specialA = isSpecial(a);
    const bool specialB = isSpecial(b);
    if (specialA != specialB)
        return specialA ? -1 : 1;
    if (specialA) {
        if (a.at(0) != b.at(0))
            return a.at(0) < b.at(0) ? -1 : 1;
        // A missing second character counts as U+0000, so "!" comes before "!a".
        const QChar secondA = a.size() > 1 ? a.at(1) : QChar();
        const QChar secondB = b.size() > 1 ? b.at(1) : QChar();
        if (secondA != secondB)
            return secondA < secondB ? -1 : 1;
    } else {
        // Neither title is special here, which leaves letters, then Hangul, then digits and empty
        // titles. front() needs a character, hence the emptiness tests.
        const bool letterA = !a.isEmpty() && isAsciiLetter(a.front());
        const bool letterB = !b.isEmpty() && isAsciiLetter(b.front());
        if (letterA != letterB)
            return letterA ? -1 : 1;
        const bool hangulA = !a.isEmpty() && isHangulSyllable(a.front());
        const bool hangulB = !b.isEmpty() && isHangulSyllable(b.front());
        if (hangulA != hangulB)
            return hangulA ? -1 : 1;
    }
    return codeUnitCompare(a, b);
}

int compareMusicAlbumTracks(const ContentItem &a, const ContentItem &b, MusicAlbumTrackSort sort)
{
    switch (sort) {
    case MusicAlbumTrackSort::plays:
        // The operands are swapped to put high counts first: 10 plays against 3 gives 3 - 10 = -7,
        // hence -1.
        return sign(playCount(b) - playCount(a));
    case MusicAlbumTrackSort::title:
        return compareMusicTrackTitles(titleOf(a), titleOf(b));
    case MusicAlbumTrackSort::storage: {
        const std::optional<qint64> timeA = modifyTime(a);
        const std::optional<qint64> timeB = modifyTime(b);
        if (timeA && timeB && *timeA != *timeB)
            return *timeA < *timeB ? -1 : 1;
        break;
    }
    case MusicAlbumTrackSort::track:
        break;
    }
    return codeUnitCompare(trackNumberText(a), trackNumberText(b));
}

QList<ContentItem> sortMusicAlbumTracks(const QList<ContentItem> &tracks, MusicAlbumTrackSort sort)
{
    if (tracks.size() <= 1)
        return tracks;
    if (sort == MusicAlbumTrackSort::storage) {
        const bool anyTime = std::any_of(tracks.cbegin(), tracks.cend(),
            [](const ContentItem &track) { return modifyTime(track).has_value(); });
        const bool anyNumber = std::any_of(tracks.cbegin(), tracks.cend(),
            [](const ContentItem &track) { return !trackNumberText(track).trimmed().isEmpty(); });
        // This leaves before the grouping, so the tracks are not gathered by disc either.
        if (!anyTime && !anyNumber)
            return tracks;
    }
    QList<Json> discs;
    discs.reserve(tracks.size());
    bool anyDisc = false;
    for (const ContentItem &track : tracks) {
        discs.append(musicAlbumDiscValue(track));
        anyDisc = anyDisc || musicAlbumHasDiscValue(discs.last());
    }
    if (!anyDisc)
        return stableSorted(tracks, sort);
    QStringList order;
    QHash<QString, QList<ContentItem>> groups;
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        // Disc 2 with the subtitle "Live" gives "2_Live". When just some tracks name a disc, a
        // track with the value 0 and no subtitle goes into a group of its own kind, "0_".
        const QString key = lenientTextForm(discs.at(i)) + u'_' + groupSubtitle(tracks.at(i).raw);
        // A QHash has no fixed order, so order records the keys as they first appear; the stable
        // sort below then keeps that order for keys that rank equal.
        if (!groups.contains(key))
            order.append(key);
        groups[key].append(tracks.at(i));
    }
    std::stable_sort(order.begin(), order.end(), &music_album_order::groupKeyLess);
    QList<ContentItem> sorted;
    sorted.reserve(tracks.size());
    for (const QString &key : std::as_const(order))
        sorted.append(stableSorted(groups.value(key), sort));
    return sorted;
}

} // namespace orvia
