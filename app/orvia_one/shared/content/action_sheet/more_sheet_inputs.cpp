/*
 * Turns the facts gathered for one sheet opening into the list of actions the sheet shows. Control
 * enters at moreSheetActions, which takes either the player's flags or the list's flags, passes
 * them to the matching rule set and filters the result by sign-in. The list's flags draw on three
 * earlier answers: the item's source, the playlist it sits in and what the member owns. No state
 * is kept between calls, so the same facts must be passed to every step of one opening.
 */
#include "orvia_one/shared/content/action_sheet/more_sheet_inputs.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/action_sheet/more_action_rules.h"
#include "orvia_one/shared/content/service_login_guard.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace MoreActionRules;

// The source's ownership test; none when it failed.
std::optional<bool> askOwnership(const MoreSheetFacts &facts, const ContentItem &item)
{
    // No test at all means "not owned", which is a different answer from a failed test: the Tidal
    // branch of ownershipOf may still offer favourite removal on false, but offers nothing on
    // nullopt.
    if (!facts.ownsPlaylist)
        return false;
    try {
        return facts.ownsPlaylist(item);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Everything starts as refused, so a branch of ownershipOf sets only what it grants, and leaving
// early offers nothing.
struct Ownership
{
    bool canDeletePlaylist = false;
    bool canEditPlaylist = false;
    bool canRemoveFavorite = false;
};

// A Tidal album in the favourites can be removed unless it is a hi-res lossless one; one that
// comes without its media metadata cannot.
bool tidalAlbumRemovable(const ContentItem &item)
{
    const Json *metadata = presentMember(item.raw, "mediaMetadata");
    if (!isTrueMember(item.raw, "_tidalFavorite") || !metadata)
        return false;
    const Json *tags = metadata->is_object() ? presentMember(*metadata, "tags") : nullptr;
    // Metadata without a tag list counts as not hi-res: a favourite whose "mediaMetadata" is {}
    // stays removable, while one lacking "mediaMetadata" was already refused above.
    if (!tags || !tags->is_array())
        return true;
    for (const Json &tag : *tags) {
        if (lenientTextForm(tag).toUpper() == "HIRES_LOSSLESS"_L1)
            return false;
    }
    return true;
}

// The first matching branch decides alone: a playlist flagged "isOrvia" never reaches the service
// tests, even when its owner is someone else. `providerId` and `itemSource` must already be
// upper-cased, as the comparisons are exact.
Ownership ownershipOf(const ContentItem &item, const MoreSheetFacts &facts,
    const QString &providerId, const QString &itemSource)
{
    Ownership own;
    if (item.kind == ContentItemKind::album) {
        own.canRemoveFavorite = providerId == "TIDAL"_L1 && tidalAlbumRemovable(item);
        return own;
    }
    if (!isPlaylistOrMix(item))
        return own;
    if (isTrueMember(item.raw, "isOrvia")) {
        const Json *owner = presentMember(item.raw, "ownerId");
        // The empty check matters while no member id is known: an owner with an empty text would
        // otherwise equal the empty id and be offered deletion.
        own.canDeletePlaylist
            = owner && !facts.orviaId.isEmpty() && lenientTextForm(*owner) == facts.orviaId;
        own.canEditPlaylist = own.canDeletePlaylist;
    } else if (providerId == "TIDAL"_L1 && !presentMember(item.raw, "contentBehavior")
        && facts.interceptor == MoreSheetSource::tidal) {
        // A failed test offers none of the three.
        const std::optional<bool> owned = askOwnership(facts, item);
        // Owning the playlist allows deletion, but editing also needs the "_tidalMyPlaylist" mark.
        // Favourite removal is considered only after a definite "not owned".
        if (owned && *owned) {
            own.canDeletePlaylist = true;
            own.canEditPlaylist = isTrueMember(item.raw, "_tidalMyPlaylist");
        } else if (owned) {
            own.canRemoveFavorite = isTrueMember(item.raw, "_tidalFavorite");
        }
    } else if (providerId == "QOBUZ"_L1 && facts.interceptor == MoreSheetSource::qobuz) {
        // Failure and "not owned" may merge here, because no favourite removal depends on telling
        // them apart.
        own.canDeletePlaylist = askOwnership(facts, item).value_or(false);
        own.canEditPlaylist = own.canDeletePlaylist;
    } else if (providerId == "KUGOU"_L1 && facts.interceptor == MoreSheetSource::kugou) {
        // Kugou playlists are deleted but never edited here.
        own.canDeletePlaylist = askOwnership(facts, item).value_or(false);
    } else if (isBugsMyAlbumItem(item)) {
        // Any one of the three signs is enough: with provider "MUSIC" and item source "BUGS" the
        // album can still be deleted.
        own.canDeletePlaylist = providerId == "BUGS"_L1 || itemSource == "BUGS"_L1
            || facts.interceptor == MoreSheetSource::bugs;
    }
    return own;
}

bool tidalCreatorIsCurrentUser(const ContentItem &parent, const std::optional<QString> &userId)
{
    if (presentMember(parent.raw, "contentBehavior") || !userId || userId->isEmpty())
        return false;
    const Json *creator = presentMember(parent.raw, "creator");
    // The creator is either an object holding an "id" or the id itself. An object without an "id"
    // leaves the pointer null, which the return below turns into false.
    if (creator && creator->is_object())
        creator = presentMember(*creator, "id");
    return creator && lenientTextForm(*creator) == *userId;
}

// The member may take tracks out of the playlist `parent`.
bool isMyPlaylistForTrackDelete(const ContentItem &parent, const MoreSheetFacts &facts)
{
    // For a flagged playlist the owner comparison is final; the YouTube test after it can only add
    // a yes, and otherwise falls through to the source.
    if (isOrviaPlaylistFlag(parent))
        return orviaOwnerIsCurrentUser(parent, facts.orviaId);
    if (isYoutubeMemberPlaylist(parent) && orviaOwnerIsCurrentUser(parent, facts.orviaId))
        return true;
    // This reads the playlist's own raw source, not the provider's. A source not listed below,
    // such as "KUGOU", offers no track deletion even where the playlist itself can be deleted.
    const QString source = memberText(parent.raw, "source").toUpper();
    if (source == "TIDAL"_L1)
        return tidalCreatorIsCurrentUser(parent, facts.tidalUserId);
    if (source == "BUGS"_L1)
        return isBugsMyAlbumItem(parent);
    if (source == "QOBUZ"_L1)
        return isOwnedQobuzPlaylist(parent, facts.qobuzUserId);
    return false;
}

bool canShareOf(const ContentItem &item, const MoreSheetFacts &facts, const QString &itemSource)
{
    const QString providerId = facts.providerId.toUpper();
    const bool isMusicProvider = providerId == "MUSIC"_L1;
    const bool isVideoSource = providerId == "VIDEO"_L1 || itemSource == "VIDEO"_L1;
    return canShareItem(item, isMusicProvider, isVideoSource, facts.supportsShare);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A caller's parent that is not a playlist or mix, such as an album, does not block the detail
// header from being used.
MoreSheetParentPlaylist resolveMoreSheetParentPlaylist(const MoreSheetFacts &facts)
{
    if (facts.parentPlaylist && isPlaylistOrMix(*facts.parentPlaylist))
        return {.playlist = facts.parentPlaylist, .isOrvia = false};
    if (facts.detailHeader && isPlaylistOrMix(*facts.detailHeader))
        return {.playlist = facts.detailHeader,
            .isOrvia = isTrueMember(facts.detailHeader->raw, "isOrvia")};
    return {};
}

// The provider steps in only after the other two: no service source and raw "tidal" gives "TIDAL",
// while an empty result with provider "music" gives "MUSIC". A service source that is present but
// empty skips the raw one.
QString moreSheetItemSource(const ContentItem &item, const MoreSheetFacts &facts)
{
    const QString source
        = resolveItemServiceSource(item).value_or(memberText(item.raw, "source")).toUpper();
    return source.isEmpty() ? facts.providerId.toUpper() : source;
}

bool needsTrackPlayabilityTest(const ContentItem &item, const MoreSheetFacts &facts)
{
    return facts.playProviderId.toUpper() != "ORVIA_HOME"_L1 && !facts.isNowPlaying
        && facts.providerId.toUpper() == "MUSIC"_L1 && item.kind == ContentItemKind::track
        && !isFolderOrNetworkItem(item) && facts.interceptor == MoreSheetSource::musicLibrary;
}

ItemMoreActionFlags itemMoreActionFlags(const ContentItem &item, const MoreSheetFacts &facts)
{
    const QString providerId = facts.providerId.toUpper();
    const QString itemSource = moreSheetItemSource(item, facts);
    const MoreSheetParentPlaylist parent = resolveMoreSheetParentPlaylist(facts);
    const Ownership own = ownershipOf(item, facts, providerId, itemSource);

    ItemMoreActionFlags f;
    f.isMusicProvider = providerId == "MUSIC"_L1;
    f.isVideoSource = providerId == "VIDEO"_L1 || itemSource == "VIDEO"_L1;
    f.isSignedIn = facts.isSignedIn;
    f.isOrviaPlaylist = isPlaylistOrMix(item) && isTrueMember(item.raw, "isOrvia");
    f.canAddPlaylist = canAddPlaylist(item, f.isOrviaPlaylist, parent.isOrvia, itemSource);
    f.canDeletePlaylist = own.canDeletePlaylist;
    f.canEditPlaylist = own.canEditPlaylist;
    f.canRemoveFavorite = own.canRemoveFavorite;
    f.canDeleteTrack = isTrackOrVideo(item) && parent.playlist
        && isMyPlaylistForTrackDelete(*parent.playlist, facts);
    // The version must be at least 3, so a streamer reporting none (0) is refused. The purchase
    // mark may sit on the item or on its related album.
    f.qobuzPurchasable = itemSource == "QOBUZ"_L1 && facts.deviceApiVersion > 2
        && (isQobuzPurchasable(item)
            || (facts.relatedAlbum && isQobuzPurchasable(*facts.relatedAlbum)));
    f.ownsQobuzPlaylist = itemSource == "QOBUZ"_L1 && isOwnedQobuzPlaylist(item, facts.qobuzUserId);
    f.showShare = canShareOf(item, facts, itemSource) && !playlistHidesShare(item, itemSource);
    // Both values must be known and the row must lie inside the list: row 4 of 5 passes, row 5 of
    // 5 and row -1 do not.
    f.hasFromHere = facts.index && facts.siblingCount && *facts.index >= 0
        && *facts.index < *facts.siblingCount;
    // An override wins both ways: false hides the album even when a related one was found.
    f.hasAlbum = facts.hasAlbumOverride.value_or(facts.relatedAlbum.has_value());
    f.hasArtist = facts.hasArtistOverride.value_or(facts.hasRelatedArtist);
    f.hasChannel = facts.showSubscribeInfo && channelIdFor(item).has_value();
    // `trackPlayable` counts only where the test applies, so a false left in the facts cannot
    // block, say, a track listed through Tidal.
    f.isQueueable = !needsTrackPlayabilityTest(item, facts) || facts.trackPlayable;
    f.itemSource = itemSource;
    return f;
}

// The playback's play type wins whenever it is present, even when empty; the item's source
// replaces only a missing one.
NowPlayingMoreActionFlags nowPlayingMoreActionFlags(
    const ContentItem &item, const MoreSheetFacts &facts)
{
    const QString itemSource = moreSheetItemSource(item, facts);
    return {
        .canShare = canShareOf(item, facts, itemSource),
        .hasAlbum = facts.hasAlbumOverride.value_or(facts.relatedAlbum.has_value()),
        .hasArtist = facts.hasArtistOverride.value_or(facts.hasRelatedArtist),
        .hasMvs = hasMusicVideos(item),
        .hasChannel = facts.showSubscribeInfo && channelIdFor(item).has_value(),
        .isDirectFile = isMusicDirectFile(item),
        .isSignedIn = facts.isSignedIn,
        .playType = facts.playbackPlayType ? facts.playbackPlayType->toUpper() : itemSource,
    };
}

// Only the chosen side is evaluated, so the source's ownership test is never called for the
// player's track. The sign-in filter comes last and thus covers both rule sets.
QList<MoreAction> moreSheetActions(const ContentItem &item, const MoreSheetFacts &facts)
{
    QList<MoreAction> actions = facts.isNowPlaying
        ? nowPlayingMoreActions(nowPlayingMoreActionFlags(item, facts))
        : itemMoreActions(item, itemMoreActionFlags(item, facts));
    return withoutSignedOutPlayback(std::move(actions), item, facts.isServiceLoggedIn);
}

} // namespace orvia
