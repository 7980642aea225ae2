/*
 * Answers yes-or-no questions about an item from its kind, its raw JSON record and the arguments,
 * without state or waiting. Records differ between services, so members are looked up leniently
 * and a missing one leads to an answer of its own. The tests build on each other: the Bugs tests
 * feed the share rule, and the owner lookup feeds the ownership test. Some raw words are
 * upper-cased before they are compared and others are taken as they stand, so check which applies
 * before adding a value.
 */
#include "orvia_one/shared/content/action_sheet/more_action_rules.h"

#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::MoreActionRules {

namespace {
namespace ORVIA_UNIT {

// Accepts a null pointer, so a lookup's result can be passed straight in.
bool isNonEmptyList(const Json *value)
{
    return value && value->is_array() && !value->empty();
}

// Gives null for a member of another JSON type too, so callers can look up nested names without a
// type test of their own.
const Json *mapMember(const Json &raw, std::string_view key)
{
    const Json *value = presentMember(raw, key);
    return value && value->is_object() ? value : nullptr;
}

bool isBugsTag(const QString &source)
{
    return source == "BUGS"_L1 || source == "BUGS_VIDEO"_L1 || source == "BUGS_MV"_L1;
}

// Both words hold lower-case letters, so a text that was upper-cased beforehand never matches.
bool isFolderWord(const QString &text)
{
    return text == "extMusic"_L1 || text == "networkMusic"_L1;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool isPlaylistOrMix(const ContentItem &item)
{
    return item.kind == ContentItemKind::playlist || item.kind == ContentItemKind::mix;
}

bool isTrackOrVideo(const ContentItem &item)
{
    return item.kind == ContentItemKind::track || item.kind == ContentItemKind::video;
}

bool flagTrue(const Json *value)
{
    if (!value || value->is_null())
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    // Numbers are judged by their text: 1 reads as "1" and counts as true, 2 does not. The string
    // " TRUE " counts as well.
    const QString text = lenientTextForm(*value).trimmed().toLower();
    return text == "true"_L1 || text == "1"_L1;
}

bool isTidalVideoTrack(const ContentItem &item)
{
    return memberText(item.raw, "type") == "video"_L1;
}

bool hasClientKey(const ContentItem &item)
{
    return !memberText(item.raw, "clientKey").trimmed().isEmpty();
}

bool isOrviaMemberQueueItem(const ContentItem &item)
{
    return isTrackOrVideo(item) && hasClientKey(item);
}

bool isFolderOrNetworkItem(const ContentItem &item)
{
    return isFolderWord(memberText(item.raw, "contentType"))
        || isFolderWord(memberText(item.raw, "type"));
}

bool isMusicDirectFile(const ContentItem &item)
{
    const Json *info = mapMember(item.raw, "mDirectFileInfo");
    const Json *isFile = info ? presentMember(*info, "isFile") : nullptr;
    if (!isFile)
        return false;
    // Each get follows a test of the type, because reading a JSON value as the wrong type throws.
    if (isFile->is_boolean())
        return isFile->get<bool>();
    if (isFile->is_number_integer())
        return isFile->get<qint64>() == 1;
    // Stricter than flagTrue: the strings "TRUE" and "1" give false here.
    return isFile->is_string() && isFile->get<std::string>() == "true";
}

bool isQobuzPurchasable(const ContentItem &item)
{
    if (isNonEmptyList(presentMember(item.raw, "downloadable_format_ids")))
        return true;
    // The nested album is consulted only when the item's own list is missing or empty.
    const Json *album = mapMember(item.raw, "album");
    return album && isNonEmptyList(presentMember(*album, "downloadable_format_ids"));
}

bool isQobuzItem(const ContentItem &item, const QString &source)
{
    return source == "QOBUZ"_L1 || memberText(item.raw, "type").toUpper() == "QOBUZ"_L1;
}

bool hasMusicVideos(const ContentItem &item)
{
    return isNonEmptyList(presentMember(item.raw, "mvs"));
}

std::optional<QString> channelIdFor(const ContentItem &item)
{
    if (!ZiruzIruzDto::isZiruzIruz(item.raw))
        return std::nullopt;
    // An empty id becomes no value, so callers need to test only the optional.
    const QString id = ZiruzIruzDto::channelId(item.raw);
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

bool canFeedTrack(bool isMusicProvider, bool isSignedIn, const QString &source)
{
    return isSignedIn && !isMusicProvider && source != "YTMUSIC"_L1;
}

bool canFeedAlbum(const ContentItem &item, bool isSignedIn, const QString &source)
{
    const QString type = memberText(item.raw, "type");
    if (!isSignedIn || source == "MUSIC"_L1 || type == "MUSIC"_L1)
        return false;
    if (source == "APPLE_MUSIC"_L1
        && (type == "library-albums"_L1 || type == "library-playlists"_L1))
        return false;
    // Only "ZIRUZIRUZ" needs an id. Any other source that gets this far passes, an unknown or
    // empty tag included.
    return source != "ZIRUZIRUZ"_L1 || !item.id.isEmpty();
}

bool canFeedPlaylist(const ContentItem &item, bool canEditPlaylist, bool isOrviaPlaylist,
    bool ownsQobuzPlaylist, bool isSignedIn, const QString &source)
{
    if (!isSignedIn)
        return false;
    const QString type = memberText(item.raw, "type");
    // Comes before the tests by source and settles the answer alone. An Orvia playlist with source
    // "TIDAL" and type "EDITORIAL" still has to be editable and shared with "ALL".
    if (isOrviaPlaylist)
        return canEditPlaylist && memberText(item.raw, "share") == "ALL"_L1;
    if (source == "TIDAL"_L1)
        return type == "EDITORIAL"_L1 || type == "USER"_L1;
    if (source == "BUGS"_L1)
        return presentMember(item.raw, "musicpd") != nullptr;
    if (source == "QOBUZ"_L1)
        return type != "weekly"_L1 && !ownsQobuzPlaylist;
    if (source == "APPLE_MUSIC"_L1)
        return !isTrueMember(item.raw, "_appleMyPlaylist") && type != "library-playlists"_L1;
    // A source without a rule above is allowed unless it is one of these two.
    return source != "ZIRUZIRUZ"_L1 && source != "YTMUSIC"_L1;
}

bool isBugsMusicPdItem(const ContentItem &item)
{
    return hasMember(item.raw, "musicpd")
        || memberText(item.raw, "realType").toUpper() == "MUSIC_PD"_L1
        || !OrviaDto::idString(presentMember(item.raw, "es_album_id")).isEmpty();
}

bool isBugsMyAlbumItem(const ContentItem &item)
{
    // The music-PD test wins: a playlist with both "musicpd" and "playlist_id" is not a member's
    // album.
    if (!isPlaylistOrMix(item) || isBugsMusicPdItem(item))
        return false;
    if (isTrueMember(item.raw, "_bugsMyAlbum")
        || !OrviaDto::idString(presentMember(item.raw, "playlist_id")).isEmpty())
        return true;
    // The record has to state "isOrvia" with a value other than true; leaving it out is not
    // enough, even with a client key.
    return hasMember(item.raw, "isOrvia") && !isTrueMember(item.raw, "isOrvia")
        && !OrviaDto::idString(presentMember(item.raw, "clientKey")).isEmpty();
}

bool playlistHidesShare(const ContentItem &item, const QString &source)
{
    if (!isPlaylistOrMix(item))
        return false;
    if (source == "APPLE_MUSIC"_L1)
        return isTrueMember(item.raw, "_appleMyPlaylist")
            || memberText(item.raw, "type") == "library-playlists"_L1;
    // For example, a Bugs playlist with "playlist_id" and no music-PD mark hides share, while one
    // with "musicpd" shows it.
    if (isBugsTag(source))
        return isBugsMyAlbumItem(item) || !isBugsMusicPdItem(item);
    return false;
}

bool canShareItem(
    const ContentItem &item, bool isMusicProvider, bool isVideoSource, bool supportsShare)
{
    if (!supportsShare || isMusicProvider || isVideoSource)
        return false;
    // This source comes from the raw record and not from an argument, so it is upper-cased here.
    const QString source = memberText(item.raw, "source").toUpper();
    if (source == "MUSIC"_L1 || source == "VIDEO"_L1)
        return false;
    const QString type = memberText(item.raw, "type");
    if (type == "feed"_L1 || type == "weekly"_L1 || isFolderWord(type))
        return false;
    // Missing members read as empty text and so refuse nothing. playlistHidesShare is a separate
    // answer that is not included here.
    return memberText(item.raw, "share") != "PRIVATE"_L1
        && !isFolderWord(memberText(item.raw, "contentType"));
}

bool canAddPlaylist(const ContentItem &item, bool isOrviaPlaylist, bool parentIsOrviaPlaylist,
    const QString &source)
{
    // The parent blocks only tracks and videos; an album shown under an Orvia playlist can still
    // be added.
    if (isOrviaPlaylist || (parentIsOrviaPlaylist && isTrackOrVideo(item)))
        return false;
    return !(source == "ZIRUZIRUZ"_L1 && isPlaylistOrMix(item));
}

bool isYoutubeMemberPlaylist(const ContentItem &item)
{
    QString type;
    // The nested playlist's type is read only when the item has none of its own. The source is
    // tested independently, so either one is enough.
    if (const Json *own = presentMember(item.raw, "type"))
        type = lenientTextForm(*own);
    else if (const Json *playlist = mapMember(item.raw, "playlist"))
        type = memberText(*playlist, "type");
    type = type.toUpper();
    const QString source = memberText(item.raw, "source").toUpper();
    return type == "YOUTUBE"_L1 || type == "ZIRUZIRUZ"_L1 || source == "YOUTUBE"_L1
        || source == "ZIRUZIRUZ"_L1;
}

bool isOrviaPlaylistFlag(const ContentItem &item)
{
    if (flagTrue(presentMember(item.raw, "isOrvia")))
        return true;
    // An own flag that is false does not settle it; the nested playlist can still say yes.
    const Json *playlist = mapMember(item.raw, "playlist");
    return playlist && flagTrue(presentMember(*playlist, "isOrvia"));
}

std::optional<QString> playlistOwnerId(const ContentItem &item)
{
    const QString own = memberText(item.raw, "ownerId");
    // Only the blank test trims. The id is returned as it stands, so " 42 " keeps its spaces and
    // does not equal "42" in a later comparison.
    if (!own.trimmed().isEmpty())
        return own;
    if (const Json *playlist = mapMember(item.raw, "playlist")) {
        const QString nested = memberText(*playlist, "ownerId");
        if (!nested.trimmed().isEmpty())
            return nested;
    }
    return std::nullopt;
}

bool orviaOwnerIsCurrentUser(const ContentItem &item, const QString &orviaId)
{
    const std::optional<QString> owner = playlistOwnerId(item);
    return owner && !orviaId.isEmpty() && *owner == orviaId;
}

bool isOwnedQobuzPlaylist(const ContentItem &item, const std::optional<QString> &qobuzUserId)
{
    // The service's own playlists are ruled out first, by flag, type, owner name or subtitle,
    // before any id is compared.
    if (isTrueMember(item.raw, "tailored") || memberText(item.raw, "type") == "weekly"_L1)
        return false;
    const Json *ownerMap = mapMember(item.raw, "owner");
    if (ownerMap && memberText(*ownerMap, "name").trimmed().toLower() == "qobuz"_L1)
        return false;
    if (item.subtitle.trimmed().toLower() == "qobuz"_L1)
        return false;
    // The owner is either a map with an id or a plain value. An owner map with id 42 reads as "42"
    // and matches the user id "42"; a map without an id means not owned.
    const QString ownerId = ownerMap ? memberText(*ownerMap, "id") : memberText(item.raw, "owner");
    if (ownerId.isEmpty())
        return false;
    return qobuzUserId && !qobuzUserId->isEmpty() && *qobuzUserId == ownerId;
}

} // namespace orvia::MoreActionRules
