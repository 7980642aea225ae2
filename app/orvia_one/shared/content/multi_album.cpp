/*
 * Reads disc and track numbers out of loosely typed track records and turns a track list into rows
 * with disc and work headers. multiAlbumDiscValue finds the raw disc value, multiAlbumNumericDisc
 * makes it a number of at least 1, and resolveTracksWithDisc pairs tracks with those numbers for
 * sorting and grouping. A list made up wholly of Orvia member tracks takes its own path: its discs
 * come from the "subTitle" in "data", carry over to following tracks, and the incoming order
 * stays. buildMultiAlbumTrackEntries joins both paths after multiAlbumShouldGroup has decided
 * whether headers are wanted.
 */
#include "orvia_one/shared/content/multi_album.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "orvia_one/shared/content/cards/content_raw_reads.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The sort key of a text without a usable number, 1073741824. multiAlbumNumericDisc takes keys
// from this value up as no disc, so a real disc number has to stay below it.
constexpr qint64 NoDiscKey = qint64(1) << 30;

// Gives a shared null for a missing member, so callers can hold a reference without a pointer
// check. A reference to a found member lives only as long as `object`.
const Json &memberOrNull(const Json &object, std::string_view key)
{
    static const Json null;
    const Json *value = presentMember(object, key);
    return value ? *value : null;
}

// A floating 0.0 and the text "0" do not count here; multiAlbumNumericDisc drops them later
// because their key is below 1.
bool isIntegerZero(const Json &value)
{
    return value.is_number_integer() && value.get<qint64>() == 0;
}

bool isPresentDisc(const Json &value)
{
    return !value.is_null() && !isIntegerZero(value) && !valueText(&value).trimmed().isEmpty();
}

qint64 truncated(const Json &number)
{
    if (number.is_number_integer())
        return clampedInteger(number);
    // A floating number that fittingInteger refuses becomes 0, which the disc checks read as no
    // disc.
    return fittingInteger(number.get<double>()).value_or(0);
}

// A text parsed as an integer when it reads as one, else the value itself.
Json integerOrSelf(const QString &text, const Json &self)
{
    const std::optional<qint64> number = parseIntegerText(text);
    return number ? Json(*number) : self;
}

QString sourceTag(const QString &source)
{
    return source.trimmed().toUpper();
}

// A number after a disc word may have any size, but a bare number must lie in 1 to 99: "CD 120"
// gives 120 and "120" gives nothing. The pattern is anchored at both ends, so other words around
// the number rule the first form out.
std::optional<qint64> discLikeText(const QString &text)
{
    static const QRegularExpression word(
        u"^(?:cd|disc|disk|volume)\\s*(\\d+)$"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = word.match(text);
    if (match.hasMatch())
        return parseIntegerText(match.captured(1));
    const std::optional<qint64> number = parseIntegerText(text);
    if (number && *number >= 1 && *number <= 99)
        return number;
    return std::nullopt;
}

// Tries three readings in turn: what follows the album title, the whole description as a number,
// then "cd", "disc" or "disk" with a number anywhere in it. A null result means none of them
// fitted.
Json discFromDescription(const Json &m)
{
    const QString dsc = memberText(m, "#dsc");
    const Json *albumValue = firstPresentMember(m, {"#abm", "album"});
    const QString album = valueText(albumValue);
    if (!dsc.isEmpty() && !album.isEmpty() && dsc.contains(album)) {
        static const QRegularExpression other(u"[^A-Za-z0-9_\\s]"_s);
        // Keeps only ASCII letters, digits, underscores and white space of the rest. With album
        // "Best Of", the description "Best Of (2)" leaves "2" and gives the integer 2; "Best Of
        // [Disc 2]" leaves "Disc 2", which is returned as text and gets its number later from
        // multiAlbumDiscSortKey.
        const QString rest = dsc.mid(dsc.indexOf(album) + album.size()).remove(other).trimmed();
        if (!rest.isEmpty())
            return integerOrSelf(rest, Json(toStd(rest)));
    }
    if (dsc.isEmpty())
        return nullptr;
    if (const std::optional<qint64> whole = parseIntegerText(dsc.trimmed()))
        return *whole;
    static const QRegularExpression numbered(
        u"(?:cd|disc|disk)\\s*(\\d+)"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = numbered.match(dsc);
    if (match.hasMatch()) {
        if (const std::optional<qint64> number = parseIntegerText(match.captured(1)))
            return *number;
    }
    return nullptr;
}

// Looks through the members from the most direct disc mark to the vaguest and stops at the first
// usable one. The result may be a number or a text; null means the record names no disc.
Json discFromMap(const Json &m)
{
    const Json *index = presentMember(m, "#ddx");
    if (!index)
        index = presentMember(m, "discIndex");
    if (index) {
        const QString text = valueText(index).trimmed();
        if (!text.isEmpty())
            return integerOrSelf(text, *index);
    }
    for (const std::string_view key : {"volumeNumber", "media_number"}) {
        const Json &value = memberOrNull(m, key);
        if (!valueText(&value).trimmed().isEmpty())
            return value;
    }
    if (const Json *attributes = objectMember(m, "attributes")) {
        if (const Json *number = presentMember(*attributes, "discNumber"))
            return *number;
    }
    const Json &discNumber = memberOrNull(m, "discNumber");
    // Integer 0 is passed over only here, so that the description and the subtitle still get their
    // turn. A zero from one of the members above is returned and ends the search.
    if (!valueText(&discNumber).trimmed().isEmpty() && !isIntegerZero(discNumber))
        return discNumber;
    Json described = discFromDescription(m);
    if (!described.is_null())
        return described;
    const std::optional<qint64> subtitle = multiAlbumDiscLike(memberOrNull(m, "subTitle"));
    return subtitle ? Json(*subtitle) : Json();
}

// Reads the "subTitle" inside "data" only; one on the outer record is not looked at.
std::optional<qint64> memberSubtitleDisc(const ContentItem &track)
{
    const Json *data = objectMember(track.raw, "data");
    return data ? multiAlbumDiscLike(memberOrNull(*data, "subTitle")) : std::nullopt;
}

bool isOrviaMemberTrackList(const QList<ContentItem> &tracks)
{
    // std::all_of is true for an empty list, hence the first test. A single track of another kind
    // sends the whole list down the ordinary path.
    return !tracks.isEmpty() && std::all_of(tracks.cbegin(), tracks.cend(), isOrviaMemberTrack);
}

// Numbers are truncated; from a text the digits are picked out, so "Track 07" gives 7. A text
// without digits, or with more than a qint64 can hold, gives 0.
qint64 trackNumberOf(const Json &value)
{
    if (value.is_number())
        return truncated(value);
    const QString text = valueText(&value).trimmed();
    if (text.isEmpty() || text == u"null"_s)
        return 0;
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits.toLongLong();
}

int defaultCompare(const ContentItem &a, const ContentItem &b)
{
    const qint64 left = multiAlbumTrackNumber(a);
    const qint64 right = multiAlbumTrackNumber(b);
    // Compared and not subtracted, since the difference of two qint64 values can overflow and need
    // not fit the int result.
    return left < right ? -1 : (left > right ? 1 : 0);
}

struct Placed
{
    qint64 disc;
    ContentItem track;
    int order;
};

// By disc, then by `compare`, then by the order the tracks came in.
QList<Placed> sortedByDiscThenTrack(
    const QList<std::pair<qint64, ContentItem>> &pairs, const MultiAlbumTrackCompare &compare)
{
    QList<Placed> placed;
    placed.reserve(pairs.size());
    for (int i = 0; i < pairs.size(); ++i)
        placed.append({pairs.at(i).first, pairs.at(i).second, i});
    // The conditional makes a temporary in either case; binding it to this const reference keeps
    // it alive until the function returns, past the sort that uses it.
    const MultiAlbumTrackCompare &byTrack
        = compare ? compare : MultiAlbumTrackCompare(defaultCompare);
    std::sort(placed.begin(), placed.end(), [&byTrack](const Placed &a, const Placed &b) {
        if (a.disc != b.disc)
            return a.disc < b.disc;
        const int tracks = byTrack(a.track, b.track);
        if (tracks != 0)
            return tracks < 0;
        // std::sort does not keep equal elements in place by itself, so the incoming position
        // settles ties and tracks with equal numbers come out the same way each time.
        return a.order < b.order;
    });
    return placed;
}

// Walks the tracks in their incoming order and adds a header whenever the disc title changes. A
// track without a disc mark gets no header and stays under the last one: subtitles "CD 1", none,
// "CD 2" give header, track, track, header, track.
QList<MultiAlbumTrackEntry> memberCdEntries(const QString &source, const QList<ContentItem> &tracks)
{
    const QList<MultiAlbumDiscGroup> groups = groupTracksByDisc(source, tracks);
    QList<MultiAlbumTrackEntry> rows;
    std::optional<QString> lastTitle;
    for (int i = 0; i < tracks.size(); ++i) {
        const ContentItem &track = tracks.at(i);
        if (const std::optional<qint64> disc = memberSubtitleDisc(track)) {
            const QString title = formatMultiAlbumDiscTitle(Json(*disc), source);
            if (title != lastTitle) {
                // The groups are matched by title, so groupTracksByDisc and this function must
                // format a disc with the same `source`.
                const auto group = std::find_if(groups.cbegin(), groups.cend(),
                    [&title](const MultiAlbumDiscGroup &g) { return g.title == title; });
                rows.append({.isHeader = true,
                    .discTitle = title,
                    .discTracks = group == groups.cend() ? QList<ContentItem>() : group->tracks,
                    .isDiscHeader = true});
                lastTitle = title;
            }
        }
        // The index is the place in `tracks`; header rows are not counted.
        rows.append({.item = track, .index = i});
    }
    return rows;
}

// The key two positions of one disc share: the disc number as text, else the disc's text.
std::optional<QString> discKey(const ContentItem &track)
{
    const Json disc = multiAlbumDiscValue(track);
    // The number comes first so that 2, "2" and "Disc 2" all share the key "2". A text without
    // digits, such as "Bonus", is its own key.
    if (const std::optional<qint64> number = multiAlbumNumericDisc(disc))
        return QString::number(*number);
    if (isPresentDisc(disc))
        return valueText(&disc).trimmed();
    return std::nullopt;
}

// Whether two tracks give different keys; tracks without a key do not count.
bool hasTwoDifferent(
    const QList<ContentItem> &tracks, std::optional<QString> (*keyOf)(const ContentItem &))
{
    // Comparing with the first key is enough: if two keys in the list differ, at least one of them
    // differs from the first.
    std::optional<QString> first;
    for (const ContentItem &track : tracks) {
        const std::optional<QString> key = keyOf(track);
        if (!key)
            continue;
        if (!first)
            first = key;
        else if (*first != *key)
            return true;
    }
    return false;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Joins the digits of a text into one number, so "Disc 2" gives 2. The conversion fails for a text
// without digits and for a number too large for qint64, and both get NoDiscKey.
qint64 multiAlbumDiscSortKey(const Json &disc)
{
    if (disc.is_number())
        return truncated(disc);
    QString digits;
    for (const QChar c : valueText(&disc)) {
        if (c.isDigit())
            digits.append(c);
    }
    bool ok = false;
    const qint64 key = digits.toLongLong(&ok);
    return ok ? key : NoDiscKey;
}

std::optional<qint64> multiAlbumNumericDisc(const Json &disc)
{
    if (!isPresentDisc(disc))
        return std::nullopt;
    const qint64 key = multiAlbumDiscSortKey(disc);
    // The lower bound shuts out zero and negative numbers, the upper one NoDiscKey.
    return key >= 1 && key < NoDiscKey ? std::optional(key) : std::nullopt;
}

// Stricter than multiAlbumNumericDisc, because a subtitle can be any text: "1984" is no disc here,
// while "Volume 3" gives 3 and the number 5 gives 5.
std::optional<qint64> multiAlbumDiscLike(const Json &value)
{
    if (value.is_null() || isIntegerZero(value))
        return std::nullopt;
    if (value.is_number()) {
        const qint64 number = truncated(value);
        return number >= 1 && number <= 99 ? std::optional(number) : std::nullopt;
    }
    const QString text = valueText(&value).trimmed();
    return text.isEmpty() ? std::nullopt : discLikeText(text);
}

// A record needs a "data" object and neither "#tdx" nor "#ddx". A type other than "MUSIC" then
// rules it out, "MUSIC" in any case is enough by itself, and without a type one of the other marks
// has to be there.
bool isOrviaMemberTrack(const ContentItem &track)
{
    const Json *data = objectMember(track.raw, "data");
    if (!data || hasMember(track.raw, "#tdx") || hasMember(track.raw, "#ddx"))
        return false;
    const QString type = memberText(track.raw, "type").toUpper();
    if (!type.isEmpty() && type != u"MUSIC"_s)
        return false;
    return type == u"MUSIC"_s || hasMember(track.raw, "clientKey")
        || hasMember(track.raw, "identificationKey") || hasMember(*data, "macAddress")
        || hasMember(*data, "subTitle");
}

// A member track is judged by its subtitle alone and gives null when that names no disc. For other
// tracks the outer record goes first, and "data" is asked only when the outer record gave null.
Json multiAlbumDiscValue(const ContentItem &track)
{
    if (isOrviaMemberTrack(track)) {
        const std::optional<qint64> disc = memberSubtitleDisc(track);
        return disc ? Json(*disc) : Json();
    }
    Json own = discFromMap(track.raw);
    if (!own.is_null())
        return own;
    const Json *data = objectMember(track.raw, "data");
    return data ? discFromMap(*data) : Json();
}

// Reads "work" and not "subTitle", which serves in this code only as a disc mark. The outer
// record's text wins over the one in "data".
std::optional<QString> multiAlbumSubTitle(const ContentItem &track)
{
    QString work = memberText(track.raw, "work").trimmed();
    if (work.isEmpty()) {
        if (const Json *data = objectMember(track.raw, "data"))
            work = memberText(*data, "work").trimmed();
    }
    return work.isEmpty() ? std::nullopt : std::optional(work);
}

qint64 multiAlbumTrackNumber(const ContentItem &track)
{
    const Json *data = objectMember(track.raw, "data");
    // The first record that has one of the three members decides, even when its value comes out as
    // 0; "attributes" is tried only when neither record has one.
    for (const Json *record : {&track.raw, data}) {
        if (!record)
            continue;
        const Json *value = firstPresentMember(*record, {"#tdx", "trackNumber", "track_number"});
        if (value)
            return trackNumberOf(*value);
    }
    const Json *attributes = objectMember(track.raw, "attributes");
    // The "attributes" of "data" count only when the outer record has none; an outer one that is
    // not an object still blocks them.
    if (!attributes && !presentMember(track.raw, "attributes") && data)
        attributes = objectMember(*data, "attributes");
    const Json *number = attributes ? presentMember(*attributes, "trackNumber") : nullptr;
    return number ? trackNumberOf(*number) : 0;
}

// The result can be shorter than `tracks`, because tracks without a disc are left out. Callers
// that must show every track have to add those back.
QList<std::pair<qint64, ContentItem>> resolveTracksWithDisc(const QList<ContentItem> &tracks)
{
    QList<std::pair<qint64, ContentItem>> pairs;
    if (isOrviaMemberTrackList(tracks)) {
        std::optional<qint64> remembered;
        for (const ContentItem &track : tracks) {
            // A disc holds for the following tracks until another one is named. Subtitles none,
            // "CD 1", none, "CD 2" drop the first track and give discs 1, 1 and 2 to the rest.
            if (const std::optional<qint64> disc = memberSubtitleDisc(track))
                remembered = disc;
            if (remembered)
                pairs.append({*remembered, track});
        }
        return pairs;
    }
    for (const ContentItem &track : tracks) {
        if (const std::optional<qint64> disc = multiAlbumNumericDisc(multiAlbumDiscValue(track)))
            pairs.append({*disc, track});
    }
    return pairs;
}

bool multiAlbumHasMultipleDiscs(const QList<ContentItem> &tracks)
{
    return hasTwoDifferent(tracks, &discKey);
}

bool multiAlbumHasMultipleWorks(const QList<ContentItem> &tracks)
{
    return hasTwoDifferent(tracks, &multiAlbumSubTitle);
}

// Two different discs call for grouping whatever the source. Different works do so too, except for
// the "MUSIC" source, whose rows get no work titles.
bool multiAlbumShouldGroup(const QString &source, const QList<ContentItem> &tracks)
{
    if (multiAlbumHasMultipleDiscs(tracks))
        return true;
    if (sourceTag(source) == u"MUSIC"_s)
        return false;
    return multiAlbumHasMultipleWorks(tracks);
}

QString formatMultiAlbumDiscTitle(const Json &disc, const QString &source)
{
    const QString tag = sourceTag(source);
    QString label;
    if (tag == u"QOBUZ"_s || tag == u"MUSIC"_s)
        label = u"CD"_s;
    else if (tag == u"TIDAL"_s)
        label = u"Volume"_s;
    else if (tag == u"APPLE_MUSIC"_s)
        label = u"Disc"_s;
    // A usable number wins over the wording it came in: "Disk 2" becomes "Volume 2" for TIDAL,
    // "Disc 2" for APPLE_MUSIC, and "CD 2" for QOBUZ and for sources without a label.
    if (const std::optional<qint64> number = multiAlbumNumericDisc(disc))
        return (label.isEmpty() ? u"CD"_s : label) + u' ' + QString::number(*number);
    static const QRegularExpression disk(u"disk"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression discWord(
        u"^(?:cd|disc|disk|volume)\\b"_s, QRegularExpression::CaseInsensitiveOption);
    QString text = valueText(&disc);
    text.replace(disk, u"Disc"_s);
    // A text that already starts with a disc word keeps it. Otherwise the label goes in front:
    // "Bonus" becomes "Volume Bonus" for TIDAL and stays "Bonus" where the source has no label.
    if (!discWord.match(text).hasMatch() && !label.isEmpty())
        text = label + u' ' + text;
    return text.trimmed();
}

// Tracks that resolveTracksWithDisc leaves out are in no group. Tracks join by title, so those of
// one disc end up together even when they stand apart in a member list.
QList<MultiAlbumDiscGroup> groupTracksByDisc(
    const QString &source, const QList<ContentItem> &tracks)
{
    const QList<std::pair<qint64, ContentItem>> pairs = resolveTracksWithDisc(tracks);
    QList<Placed> placed;
    if (isOrviaMemberTrackList(tracks)) {
        for (int i = 0; i < pairs.size(); ++i)
            placed.append({pairs.at(i).first, pairs.at(i).second, i});
    } else {
        // The empty comparison selects defaultCompare, so tracks inside a group are in
        // track-number order even where the rows use a caller's comparison.
        placed = sortedByDiscThenTrack(pairs, {});
    }
    QList<MultiAlbumDiscGroup> groups;
    for (const Placed &one : placed) {
        const QString title = formatMultiAlbumDiscTitle(Json(one.disc), source);
        auto group = std::find_if(groups.begin(), groups.end(),
            [&title](const MultiAlbumDiscGroup &g) { return g.title == title; });
        if (group == groups.end())
            groups.append({.title = title, .tracks = {one.track}});
        else
            group->tracks.append(one.track);
    }
    return groups;
}

QList<MultiAlbumTrackEntry> buildMultiAlbumTrackEntries(
    const QString &source, const MultiAlbumTrackCompare &compare, const QList<ContentItem> &tracks)
{
    QList<MultiAlbumTrackEntry> rows;
    // Without grouping the rows keep the incoming order and `compare` is not used.
    if (!multiAlbumShouldGroup(source, tracks)) {
        for (int i = 0; i < tracks.size(); ++i)
            rows.append({.item = tracks.at(i), .index = i});
        return rows;
    }
    if (isOrviaMemberTrackList(tracks))
        return memberCdEntries(source, tracks);

    const QList<Placed> placed = sortedByDiscThenTrack(resolveTracksWithDisc(tracks), compare);
    QList<ContentItem> ordered;
    QHash<QString, qint64> discById;
    QList<qint64> discs;
    QHash<qint64, QList<ContentItem>> tracksOfDisc;
    for (const Placed &one : placed) {
        ordered.append(one.track);
        // Ids are the keys here and in positionById, so a repeated id keeps the entry inserted
        // last.
        discById.insert(one.track.id, one.disc);
        if (!tracksOfDisc.contains(one.disc))
            discs.append(one.disc);
        tracksOfDisc[one.disc].append(one.track);
    }
    // This test is the exact opposite of the one resolveTracksWithDisc used for this kind of list,
    // so each track lands in `ordered` once; those without a disc follow at the end in their
    // incoming order.
    for (const ContentItem &track : tracks) {
        if (!multiAlbumNumericDisc(multiAlbumDiscValue(track)))
            ordered.append(track);
    }

    const bool library = sourceTag(source) == u"MUSIC"_s;
    // Counts numeric discs only, whereas the grouping test also counts text keys. A list with disc
    // 1 and a disc "Bonus" is grouped but gets no disc headers.
    const bool multiDisc = discs.size() >= 2;
    const bool withWorks = !library && multiAlbumHasMultipleWorks(ordered);
    const bool qobuz = sourceTag(source) == u"QOBUZ"_s;
    QHash<QString, int> positionById;
    for (int i = 0; i < ordered.size(); ++i)
        positionById.insert(ordered.at(i).id, i);

    std::optional<qint64> lastDisc;
    std::optional<QString> lastWork;
    for (const ContentItem &track : ordered) {
        // A track without a numeric disc has none in the map (read as a plain value: GCC's
        // optimiser cannot follow an optional into the hash look-up below).
        const bool hasDisc = discById.contains(track.id);
        const qint64 disc = discById.value(track.id);
        const std::optional<QString> work = library ? std::nullopt : multiAlbumSubTitle(track);
        // An empty lastDisc differs from every number, so the first disc gets its header too.
        const bool newDisc = multiDisc && hasDisc && lastDisc != disc;
        const bool newWork = withWorks && work && work != lastWork;
        // One header row can announce both changes. For QOBUZ tracks with disc 1 work A, disc 1
        // work B and disc 2 work B, the headers are "CD 1" with A, then B alone, then "CD 2"
        // alone, because lastWork is kept across discs.
        if (newDisc || newWork) {
            rows.append({.isHeader = true,
                .discTitle = newDisc ? std::optional(formatMultiAlbumDiscTitle(Json(disc), source))
                                     : std::nullopt,
                .workTitle = newWork ? work : std::nullopt,
                .discTracks = hasDisc ? tracksOfDisc.value(disc) : QList<ContentItem>(),
                .showDiscIcon = newDisc && qobuz,
                .isDiscHeader = newDisc});
            if (newDisc)
                lastDisc = disc;
            if (newWork)
                lastWork = work;
        }
        // Here the index is the place in `ordered`, the sorted list, and not in `tracks` as in the
        // other two row builders.
        rows.append({.item = track, .index = positionById.value(track.id)});
    }
    return rows;
}

// Turns a zero-based position into a number counted from 1 within its disc. It counts over
// neighbouring tracks, so the list must have the tracks of a disc side by side.
int albumTrackSlotNumber(const QList<ContentItem> &tracks, int position)
{
    const int count = int(tracks.size());
    // Positions out of range are clamped: an empty list or a position up to 0 gives 1, one at or
    // past the end gives the track count.
    if (position <= 0 || count == 0)
        return 1;
    if (position >= count)
        return count;
    if (!multiAlbumHasMultipleDiscs(tracks))
        return position + 1;
    // Each track without a disc key takes the key of the nearest earlier track that has one, up to
    // `position`; tracks before the first key stay empty and are numbered by plain position.
    QList<std::optional<QString>> effective;
    effective.reserve(position + 1);
    std::optional<QString> last;
    for (int i = 0; i <= position; ++i) {
        if (const std::optional<QString> own = discKey(tracks.at(i)))
            last = own;
        effective.append(last);
    }
    const std::optional<QString> mine = effective.at(position);
    if (!mine)
        return position + 1;
    int before = 0;
    // Stops at the first track of another disc. Keys 1, none, 2, none are filled to 1, 1, 2, 2, so
    // position 3 finds one track before it and gets number 2.
    for (int i = position - 1; i >= 0 && effective.at(i) == mine; --i)
        ++before;
    return before + 1;
}

} // namespace orvia
