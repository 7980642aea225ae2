/*
 * Reads a playlist's raw record and picks the single line its card shows. playlistSubtitleLine()
 * first drops items that show nothing, then separates service playlists from the rest. A service
 * playlist takes the first plausible name from servicePlaylistArtistLabel(), or else its brand
 * label; the others show stats or an owner. No state is kept between calls, and
 * contentItemWithPlaylistLike() changes a copy that the like readers can then read back.
 */
#include "orvia_one/shared/content/cards/playlist_subtitle.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/cards/content_raw_reads.h"
#include "orvia_one/shared/content/service_login_guard.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// "raw "source", else "type"" as text: the first present one.
QString sourceOrType(const ContentItem &item)
{
    return firstPresentMemberText(item.raw, {"source", "type"});
}

bool looksLikeTrackCountLabel(const QString &text)
{
    // Built once and reused. The text is lower-cased first, so "12 Tracks" matches; "12 tracks of
    // jazz" does not, because the pattern covers the whole label.
    static const QRegularExpression count(u"^\\d+\\s*tracks?$"_s);
    const QString label = text.trimmed().toLower();
    return !label.isEmpty() && count.match(label).hasMatch();
}

bool plausiblePlaylistArtistLabel(const QString &text)
{
    const QString label = text.trimmed();
    if (label.isEmpty() || looksLikeTrackCountLabel(label))
        return false;
    const QString lower = label.toLower();
    // Looked for anywhere in the text, so a link in the middle of a sentence also rules the label
    // out.
    return !lower.contains(u"http://"_s) && !lower.contains(u"https://"_s)
        && !lower.contains(u"this playlist was created by"_s);
}

// Calls itself for each array entry and skips those without a name: [{"name": "A"}, "B", {}] gives
// "A, B". An object yields its own name or title, else the name inside "attributes".
QString joinArtistNames(const Json *value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_object()) {
        const Json *name = presentMember(*value, "name");
        // "title" is tried only when "name" is absent or null; a blank "name" leads straight to
        // "attributes".
        const QString text = valueText(name ? name : presentMember(*value, "title")).trimmed();
        if (!text.isEmpty())
            return text;
        const Json *attributes = objectMember(*value, "attributes");
        return attributes ? trimmedText(presentMember(*attributes, "name")) : QString();
    }
    if (value->is_array()) {
        QStringList names;
        for (const Json &entry : *value) {
            const QString name = joinArtistNames(&entry);
            if (!name.isEmpty())
                names.append(name);
        }
        return names.join(u", "_s);
    }
    return lenientTextForm(*value).trimmed();
}

QString nameOfMap(const Json &raw, std::string_view key)
{
    const Json *map = objectMember(raw, key);
    return map ? trimmedText(presentMember(*map, "name")) : QString();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<int> contentItemLikeCount(const ContentItem &item)
{
    // The first present key decides alone: if its value is no integer the result is none, and
    // later keys are not tried.
    return narrowToInt(integerPartOrDecimalText(
        firstPresentMember(item.raw, {"thumbupCount", "thumbUpCount", "likeCount", "likes"})));
}

std::optional<int> contentItemTrackCount(const ContentItem &item)
{
    return narrowToInt(integerPartOrDecimalText(firstPresentMember(
        item.raw, {"trackCount", "tracksCount", "track_count", "numberOfTracks", "totalCount"})));
}

bool contentItemLiked(const ContentItem &item)
{
    return isTrue(member(item.raw, "thumbup"));
}

bool contentItemPlaylistIsPrivate(const ContentItem &item)
{
    return memberText(item.raw, "share").toUpper() == u"PRIVATE"_s;
}

ContentItem contentItemWithPlaylistLike(const ContentItem &item, bool liked, qint64 count)
{
    // Assigning by key throws on JSON such as an array or a text, so a record that is not an
    // object is replaced by an empty one.
    Json raw = item.raw.is_object() ? item.raw : Json::object();
    const qint64 stored = std::max<qint64>(count, 0);
    raw["thumbup"] = liked;
    raw["thumbupCount"] = stored;
    // Both spellings get the same number, so readers of either agree. They also outrank
    // "likeCount" and "likes" in contentItemLikeCount(), so older values there need no change.
    raw["thumbUpCount"] = stored;
    return item.copyWith({.raw = std::move(raw)});
}

bool contentItemHideCardSubtitle(const ContentItem &item)
{
    for (const std::string_view key :
        {"_tidalMyPlaylist", "_qobuzMyPlaylist", "_appleMyPlaylist", "_bugsMyAlbum"}) {
        if (isTrue(member(item.raw, key)))
            return true;
    }
    return false;
}

bool contentItemIsOwnPlaylist(const ContentItem &item, const QString &memberId)
{
    if (item.kind != ContentItemKind::playlist)
        return false;
    const QString ownerId = firstPresentMemberText(item.raw, {"ownerId", "owner_id"});
    // Without the empty tests, a playlist with no owner would belong to a visitor who is not
    // signed in.
    return !ownerId.isEmpty() && !memberId.isEmpty() && ownerId == memberId;
}

bool contentItemRegisteredFromService(const ContentItem &item)
{
    // The flag goes before the source, so a playlist marked this way is not a service's even if
    // its source names one.
    if (isTrue(member(item.raw, "isOrvia")))
        return false;
    return serviceLabelKeyForSource(sourceOrType(item)).has_value();
}

QString contentItemServiceBrandLabel(const ContentItem &item)
{
    const QString source = sourceOrType(item).toUpper();
    if (source == u"TIDAL"_s || source == u"TIDAL_VIDEO"_s)
        return u"Tidal"_s;
    if (source == u"BUGS"_s || source == u"BUGS_VIDEO"_s || source == u"BUGS_MV"_s)
        return u"Bugs"_s;
    if (source == u"QOBUZ"_s)
        return u"Qobuz"_s;
    if (source == u"APPLE_MUSIC"_s)
        return u"AppleMusic"_s;
    if (source == u"KUGOU"_s)
        return u"Kugou"_s;
    if (source == u"ZIRUZIRUZ"_s || source == u"YOUTUBE"_s)
        return u"ZiruzIruz"_s;
    if (source == u"MUSIC"_s)
        return u"Music"_s;
    if (source == u"AMAZON_MUSIC"_s)
        return u"Amazon Music"_s;
    return {};
}

QString servicePlaylistArtistLabel(const ContentItem &item)
{
    const Json &raw = item.raw;
    // The order of the list is the order of preference. Empty entries may go in, as the final loop
    // drops them.
    QStringList candidates{joinArtistNames(member(raw, "promotedArtists"))};
    const QString source = sourceOrType(item).toUpper();
    if (source != u"TIDAL"_s && source != u"TIDAL_VIDEO"_s) {
        const Json *artists = presentMember(raw, "artists");
        candidates.append(joinArtistNames(artists ? artists : member(raw, "artist")));
    }
    const QString subtitle = item.subtitle.trimmed();
    // The test ignores case, so "Created by ..." is left out. An empty subtitle passes here and is
    // dropped later.
    if (!subtitle.toLower().startsWith(u"created by"_s))
        candidates.append(subtitle);
    candidates.append(trimmedText(presentMember(raw, "ownerName")));
    candidates.append(nameOfMap(raw, "owner"));
    candidates.append(nameOfMap(raw, "creator"));
    candidates.append(trimmedText(presentMember(raw, "curatorName")));
    for (const QString &candidate : std::as_const(candidates)) {
        // With no artists, a subtitle of "24 tracks" and an "ownerName" of "Jazz Desk", the count
        // is refused and "Jazz Desk" is returned.
        if (plausiblePlaylistArtistLabel(candidate))
            return candidate.trimmed();
    }
    return {};
}

PlaylistSubtitleLine playlistSubtitleLine(
    const ContentItem &item, bool showStats, bool byPrefix, const QString &memberId)
{
    using Kind = PlaylistSubtitleLine::Kind;
    if (item.kind != ContentItemKind::playlist || contentItemHideCardSubtitle(item))
        return {};
    // Decided before the stats test, so a service playlist never shows the stats row, even with
    // `showStats` set or when the member owns it.
    if (contentItemRegisteredFromService(item)) {
        QString label = servicePlaylistArtistLabel(item);
        if (label.isEmpty())
            label = contentItemServiceBrandLabel(item);
        return label.isEmpty() ? PlaylistSubtitleLine{} : PlaylistSubtitleLine{Kind::Text, label};
    }
    if (showStats || contentItemIsOwnPlaylist(item, memberId))
        return {Kind::Stats, {}};
    QString owner = trimmedText(presentMember(item.raw, "ownerName"));
    // The fallback here depends on blank text, not on presence: an "ownerName" of spaces also
    // leads to the subtitle.
    if (owner.isEmpty())
        owner = item.subtitle.trimmed();
    if (owner.isEmpty())
        return {};
    // Only this owner line can get the prefix; service labels are returned above without it.
    return {Kind::Text, byPrefix ? u"By "_s + owner : owner};
}

} // namespace orvia

#include "moc_playlist_subtitle.cpp"
