/*
 * Turns a detail page's raw header record and its loaded rows into the values the header shows.
 * Raw members are read in a fixed order of preference, ending with the rows themselves or a
 * fallback text. The duration path first settles how many tracks there are, because a cloud
 * playlist's rows may be summed only once that count is reached. The artist path fills one list in
 * steps that skip keys already taken. Nothing is carried from one call to the next.
 */
#include "orvia_one/features/detail/bloc/detail_formatting.h"

#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"
#include "orvia_one/app_state/util/time_text.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isCloudPlaylist(const ContentItem &item)
{
    // Only a real boolean counts: the text "true" or the number 1 leaves the playlist an ordinary
    // one.
    const Json *flag = presentMember(item.raw, "isOrvia");
    return item.kind == ContentItemKind::playlist && flag && flag->is_boolean()
        && flag->get<bool>();
}

// Whole seconds of a raw "totalDuration": a number above 0 cut toward zero (so between 0 and 1
// it is 0), an integer text above 0, or an ISO 8601 duration whose hours, minutes and seconds
// sum above 0 (a day part is allowed and left out).
std::optional<qint64> metaSeconds(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number()) {
        if (value->get<double>() <= 0)
            return std::nullopt;
        return integerPartOrDecimalText(value);
    }
    if (!value->is_string())
        return std::nullopt;
    const QString text = valueText(value);
    if (text.isEmpty())
        return std::nullopt;
    // An integer text is settled here: "185" gives 185, while "0" or "-5" gives none without being
    // tried as an ISO text.
    if (const std::optional<qint64> whole = parseIntegerText(text))
        return *whole > 0 ? whole : std::nullopt;
    // The T is required and seconds must be whole, so "P1D" and "PT3.5S" give none; "PT3M5S" gives
    // 3 * 60 + 5 = 185 and "P1DT2H" gives 7200.
    static const QRegularExpression iso(u"^P(?:\\d+D)?T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)S)?$"_s);
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // A part that is absent captures an empty text, which converts to 0, so a bare "PT" sums to 0
    // and gives none.
    const qint64 seconds = match.captured(1).toLongLong() * 3600
        + match.captured(2).toLongLong() * 60 + match.captured(3).toLongLong();
    return seconds > 0 ? std::optional(seconds) : std::nullopt;
}

// Adds up milliseconds and divides once at the end, so fractions are not lost row by row: two rows
// of 1500 ms make 3 s, not 2. A row without a duration counts as 0, and so does the whole sum when
// no reader is set.
qint64 sumTrackSeconds(const QList<ContentItem> &items, const ContentDurationMillis &durationMillis)
{
    qint64 millis = 0;
    if (durationMillis) {
        for (const ContentItem &item : items)
            millis += durationMillis(item).value_or(0);
    }
    return millis / 1000;
}

// Zero or less becomes the empty text, which the callers take as "nothing to show" and use to move
// on to their next rule.
QString formatted(qint64 seconds)
{
    return seconds > 0 ? formatTime(seconds) : QString();
}

// A cloud playlist's own rule: the sum once at least `count` rows are there and it differs
// from the stored total, else the stored total; empty when neither gives one, and the rule of
// every other item then applies.
QString cloudPlaylistDuration(const ContentItem &item, const QList<ContentItem> &items,
    qint64 count, bool sumAllowed, const ContentDurationMillis &durationMillis)
{
    const std::optional<qint64> meta = metaSeconds(presentMember(item.raw, "totalDuration"));
    if (sumAllowed && !items.isEmpty() && count > 0 && items.size() >= count) {
        const qint64 sum = sumTrackSeconds(items, durationMillis);
        // A stored 200 s against rows that sum to 185 s shows "3:05". Equal values fall through to
        // the stored total, which reads the same.
        if (sum > 0 && (!meta || sum != *meta))
            return formatTime(sum);
    }
    return formatted(meta.value_or(0));
}

// The keys are held apart from the pairs because an artist without an id is keyed by name while
// its pair keeps the empty id. The first entry under a key wins, and the pairs stay in the order
// found.
struct ArtistList
{
    QList<QPair<QString, QString>> pairs;
    QSet<QString> keys;

    bool addOnce(const QString &key, const QString &id, const QString &name)
    {
        if (keys.contains(key))
            return false;
        keys.insert(key);
        pairs.append({id, name});
        return true;
    }
};

// Runs before the listed artists, so for an id found in both places the name from here stays.
void addAppleMusicArtists(ArtistList &list, const Json &raw, const QString &fallback)
{
    const QList<QPair<QString, QString>> artists = AppleMusicDto::relatedArtists(raw, fallback);
    for (const auto &[id, name] : artists)
        list.addOnce(id, id, name);
}

void addListedArtists(ArtistList &list, const ContentItem &item)
{
    const bool kugou = isKugouDetail(item);
    const Json *artists = firstPresentMember(item.raw, {"artists", "promotedArtists"});
    if (!artists && kugou)
        artists = presentMember(item.raw, "singers");
    if (!artists || !artists->is_array())
        return;
    for (const Json &entry : *artists) {
        if (!entry.is_object())
            continue;
        const QString id = kugou ? firstPresentMemberText(entry, {"id", "artist_id", "singer_id"})
                                 : firstPresentMemberText(entry, {"id", "artist_id"});
        QString name = kugou ? firstPresentMemberText(entry, {"name", "artist_nm", "singer_name"})
                             : firstPresentMemberText(entry, {"name", "artist_nm"});
        // An entry needs an id or a name: one with only the id "7" becomes ("7", "7"), one with
        // only the name "Ann" becomes ("", "Ann") under the key "Ann".
        if (id.isEmpty() && name.isEmpty())
            continue;
        if (name.isEmpty())
            name = id;
        list.addOnce(id.isEmpty() ? name : id, id, name);
    }
}

void addArtistIds(ArtistList &list, const Json &raw, const QString &fallback)
{
    const Json *ids = presentMember(raw, "#atl");
    if (!ids || !ids->is_array())
        return;
    const Json *artist = presentObjectMember(raw, "artist");
    // One name serves all the ids: "3" and "5" with the artist "Ann" give ("3", "Ann") and ("5",
    // "Ann"). When the artist map exists but has no name, the id itself is shown, not the
    // fallback.
    const QString artistName = artist ? memberText(*artist, "name") : fallback;
    for (const Json &entry : *ids) {
        const QString value = lenientTextForm(entry).trimmed();
        if (value.isEmpty())
            continue;
        list.addOnce(value, value, artistName.isEmpty() ? value : artistName);
    }
}

void addSingleArtist(ArtistList &list, const Json &raw, const QString &fallback)
{
    const Json *artist = presentObjectMember(raw, "artist");
    // An artist map with an id member decides alone: even when that id reads as empty, the flat id
    // members below are not tried.
    if (artist && presentMember(*artist, "id")) {
        const QString id = memberText(*artist, "id");
        const QString name = memberText(*artist, "name");
        if (!id.isEmpty())
            list.addOnce(id, id, name.isEmpty() ? id : name);
        return;
    }
    const QString id = firstPresentMemberText(raw, {"artistId", "artist_id"});
    if (id.isEmpty())
        return;
    const QString name = artist ? memberText(*artist, "name") : fallback;
    list.addOnce(id, id, name.isEmpty() ? id : name);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

qint64 contentTrackCount(
    const ContentItem &item, const QList<ContentItem> &items, std::optional<qint64> known)
{
    if (known && *known > 0)
        return *known;
    for (const char *key :
        {"numberOfTracks", "numberOfItems", "trackCount", "tracks_count", "track_count"}) {
        // A count of 0, or one that cannot be read, does not end the search; the next key is
        // tried.
        if (const qint64 count = integerPartOrDecimalText(presentMember(item.raw, key)).value_or(0);
            count > 0)
            return count;
    }
    if (const Json *attributes = presentObjectMember(item.raw, "attributes")) {
        for (const char *key : {"numberOfItems", "numberOfTracks", "trackCount"}) {
            if (const qint64 count
                = integerPartOrDecimalText(presentMember(*attributes, key)).value_or(0);
                count > 0)
                return count;
        }
    }
    // With no reported count this follows the rows, so it grows while a page is still loading.
    return items.size();
}

qint64 detailTrackCount(const DetailPageView &page)
{
    return contentTrackCount(page.header, page.items, page.total);
}

QString contentTotalDuration(const ContentItem &item, const QList<ContentItem> &items,
    const ContentDurationMillis &durationMillis)
{
    if (isCloudPlaylist(item)) {
        // No reported total is passed, so the count comes from the item's raw members or the
        // number of rows; in the latter case the rows always suffice for a sum.
        const qint64 count = contentTrackCount(item, items, std::nullopt);
        if (QString shown = cloudPlaylistDuration(item, items, count, true, durationMillis);
            !shown.isEmpty())
            return shown;
    }
    return formatted(sumTrackSeconds(items, durationMillis));
}

QString detailTotalDuration(const DetailPageView &page, const ContentDurationMillis &durationMillis)
{
    const ContentItem &header = page.header;
    if (isCloudPlaylist(header)) {
        // While rows are loading, page.done keeps the sum out and only the stored total can be
        // shown.
        if (QString shown = cloudPlaylistDuration(
                header, page.items, detailTrackCount(page), page.done, durationMillis);
            !shown.isEmpty())
            return shown;
    }
    if (page.done) {
        const QString source
            = firstPresentMemberText(header.raw, {"source", "EntityType", "type"}).toUpper();
        if (header.kind == ContentItemKind::artist && source == u"MUSIC"_s)
            return contentTotalDuration(header, page.items.mid(0, 5), durationMillis);
        // A cloud playlist that gave no text above is tried again without page.total: with a total
        // of 50, only 48 rows and no raw count or duration, the count is now 48 and the rows are
        // summed.
        return contentTotalDuration(header, page.items, durationMillis);
    }
    if (const qint64 meta = metaSeconds(presentMember(header.raw, "totalDuration")).value_or(0);
        meta > 0)
        return formatTime(meta);
    return u"..."_s;
}

QList<QPair<QString, QString>> detailAlbumArtists(const ContentItem &item)
{
    const Json *attributes = presentObjectMember(item.raw, "attributes");
    QString fallback = attributes ? memberText(*attributes, "artistName").trimmed() : QString();
    if (fallback.isEmpty())
        fallback = item.subtitle.trimmed();
    ArtistList list;
    addAppleMusicArtists(list, item.raw, fallback);
    // This step always adds to the one before; the later ones run only while the list is still
    // empty.
    addListedArtists(list, item);
    if (list.pairs.isEmpty())
        addArtistIds(list, item.raw, fallback);
    if (list.pairs.isEmpty())
        addSingleArtist(list, item.raw, fallback);
    if (list.pairs.isEmpty() && !fallback.isEmpty())
        list.pairs.append({QString(), fallback});
    return list.pairs;
}

bool isKugouDetail(const ContentItem &item)
{
    return memberText(item.raw, "source").toUpper() == u"KUGOU"_s;
}

ContentItem detailDisplayHeader(const DetailPageView &page)
{
    const ContentItem &header = page.header;
    const bool cloud
        = isCloudPlaylist(header) || memberText(header.raw, "source").toUpper() == u"ORVIA"_s;
    // The space belongs to the test: "12 Songs" is dropped, while a subtitle that is just "Songs"
    // stays.
    if (header.kind != ContentItemKind::playlist || !cloud
        || !header.subtitle.trimmed().endsWith(u" Songs"_s))
        return header;
    return header.copyWith({.subtitle = QString()});
}

std::optional<QString> appleMusicDetailHeaderUrl(
    const ContentItem &item, const std::optional<QString> &url)
{
    if (memberText(item.raw, "source").toUpper() != u"APPLE_MUSIC"_s)
        return url ? url : item.imageUrl;
    if (std::optional<QString> sized = AppleMusicDto::detailHeaderUrl(url ? url : item.imageUrl))
        return sized;
    return url ? url : item.imageUrl;
}

} // namespace orvia
