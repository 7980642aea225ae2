#pragma once

#include "orvia_one/shared/content/action_sheet/more_action.h"

#include "models/content_item.h"

#include <QList>
#include <QString>

#include <functional>

// Which actions the item action sheet offers, and in which order. Two rule sets: one for an
// item shown in a list, grid, detail page, queue or web page, one for the player's track. The
// sheet shows exactly the list they give, after the sign-in filter; an empty list opens no
// sheet.
namespace orvia {

// What the list rule set reads besides the item, computed once per opening of the sheet
// (itemMoreActionFlags). `itemSource` is upper-cased.
struct ItemMoreActionFlags
{
    bool canAddPlaylist = false;
    bool canDeletePlaylist = false;
    bool canDeleteTrack = false;
    bool qobuzPurchasable = false;
    bool canEditPlaylist = false;
    bool canRemoveFavorite = false;
    bool showShare = false;
    bool hasFromHere = false;
    bool hasAlbum = false;
    bool hasArtist = false;
    bool hasChannel = false;
    bool isMusicProvider = false;
    bool isQueueable = true;
    bool isOrviaPlaylist = false;
    bool isVideoSource = false;
    bool ownsQobuzPlaylist = false;
    bool isSignedIn = false;
    QString itemSource = {};

    friend bool operator==(const ItemMoreActionFlags &, const ItemMoreActionFlags &) = default;
};

// What the player's rule set reads. `playType` is upper-cased.
struct NowPlayingMoreActionFlags
{
    bool canShare = false;
    bool hasAlbum = false;
    bool hasArtist = false;
    bool hasMvs = false;
    bool hasChannel = false;
    bool isDirectFile = false;
    bool isSignedIn = false;
    QString playType = {};

    friend bool operator==(const NowPlayingMoreActionFlags &, const NowPlayingMoreActionFlags &)
        = default;
};

// The actions of an item in a list or page. A video-library item (isVideoSource) gets file and
// meta information whatever its kind; a category or an item of unknown kind gets none.
[[nodiscard]] QList<MoreAction> itemMoreActions(
    const ContentItem &item, const ItemMoreActionFlags &flags);

// The actions of the player's track, by its play type; never a queue or from-here action, and
// none at all for the "VIDEO" play type.
[[nodiscard]] QList<MoreAction> nowPlayingMoreActions(const NowPlayingMoreActionFlags &flags);

// Whether the service's login counts as signed in for what the sheet offers (the login guard's
// answer, which never waits); the tag is upper-cased.
using ServiceLoggedIn = std::function<bool(const QString &source)>;

// `actions` without the playback actions when the item belongs to a guarded streaming service
// (its guarded source, else its raw "source") that `isServiceLoggedIn` says is signed out; the
// others keep their order. An empty `isServiceLoggedIn` counts every service as signed in.
[[nodiscard]] QList<MoreAction> withoutSignedOutPlayback(
    QList<MoreAction> actions, const ContentItem &item, const ServiceLoggedIn &isServiceLoggedIn);

} // namespace orvia
