#pragma once

#include "orvia_one/shared/content/action_sheet/more_action_decision.h"

#include "models/content_item.h"

#include <QString>

#include <functional>
#include <optional>

// What one opening of the item action sheet knows, and the decision's flags made from it. The
// sheet gathers the facts (the state holders, the accounts, the detail page, the streamer)
// and hands them in as values; everything here is pure.
namespace orvia {

// The content source behind the sheet's action state holder, where the rules single one out.
enum class MoreSheetSource {
    other,
    musicLibrary, // the streamer's own music library
    tidal,
    qobuz,
    kugou,
    bugs,
};

struct MoreSheetFacts
{
    // The provider id of the sheet's action state holder, and of the state holder that plays
    // (any case).
    QString providerId = {};
    QString playProviderId = {};
    MoreSheetSource interceptor = MoreSheetSource::other;
    // The provider's source shares links of its items.
    bool supportsShare = false;
    // The source's own test of whether the member owns a playlist (the Tidal, Qobuz and Kugou
    // sources have one). It may throw: an error counts as not owned. Empty: never owned.
    std::function<bool(const ContentItem &)> ownsPlaylist = {};

    // The sheet is for the player's track, with the play type of the playback shown (none:
    // the item's source stands in).
    bool isNowPlaying = false;
    std::optional<QString> playbackPlayType = {};

    // The list the item was opened from: its row and the list's length, when given.
    std::optional<int> index = {};
    std::optional<int> siblingCount = {};

    // The related album and whether a related artist was found, and the caller's overrides of
    // whether to offer them.
    std::optional<ContentItem> relatedAlbum = {};
    bool hasRelatedArtist = false;
    std::optional<bool> hasAlbumOverride = {};
    std::optional<bool> hasArtistOverride = {};
    bool showSubscribeInfo = true;

    // The playlist the item is shown in, as the caller names it, and the header of the detail
    // page the sheet was opened on.
    std::optional<ContentItem> parentPlaylist = {};
    std::optional<ContentItem> detailHeader = {};

    // The maker's account is signed in with a non-empty access token, and its member id
    // (empty: none).
    bool isSignedIn = false;
    QString orviaId = {};
    // The user ids of the signed-in Tidal and Qobuz accounts; none while signed out.
    std::optional<QString> tidalUserId = {};
    std::optional<QString> qobuzUserId = {};
    // The connected streamer's API version (0 when it reports none).
    int deviceApiVersion = 0;

    // The answer of the streamer library's playability test when it applies
    // (needsTrackPlayabilityTest), awaited before the sheet opens.
    bool trackPlayable = true;
    // The login guard's signed-in test for the sign-in filter; empty: every service counts
    // as signed in.
    ServiceLoggedIn isServiceLoggedIn = {};
};

// The playlist the item is shown in: the caller's when it is a playlist or mix, else the
// detail page's header when that is one; `isOrvia` only for a detail header of the maker's
// cloud.
struct MoreSheetParentPlaylist
{
    std::optional<ContentItem> playlist = {};
    bool isOrvia = false;
};
[[nodiscard]] MoreSheetParentPlaylist resolveMoreSheetParentPlaylist(const MoreSheetFacts &facts);

// The item's source for the rules: its guarded service source, else its raw "source", upper-
// cased; the provider id (upper-cased) when that is empty.
[[nodiscard]] QString moreSheetItemSource(const ContentItem &item, const MoreSheetFacts &facts);

// Whether the streamer library's test of the track's file must be awaited before the sheet
// opens: a library track (not a USB or network file) listed through the library's own source,
// neither on the cloud home nor in the player.
[[nodiscard]] bool needsTrackPlayabilityTest(const ContentItem &item, const MoreSheetFacts &facts);

[[nodiscard]] ItemMoreActionFlags itemMoreActionFlags(
    const ContentItem &item, const MoreSheetFacts &facts);
[[nodiscard]] NowPlayingMoreActionFlags nowPlayingMoreActionFlags(
    const ContentItem &item, const MoreSheetFacts &facts);

// The sheet's actions: the player's rule set for the player's track, else the list rule set,
// then the sign-in filter. Empty: no sheet opens.
[[nodiscard]] QList<MoreAction> moreSheetActions(
    const ContentItem &item, const MoreSheetFacts &facts);

} // namespace orvia
