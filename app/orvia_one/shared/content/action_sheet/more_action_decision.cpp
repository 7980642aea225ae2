/*
 * Builds the action sheet's ordered rows from an item and flags that were computed beforehand;
 * nothing here waits or keeps state. Lists of items are decided by kind and the player's track by
 * play type. Both ways append to an ActionList, so the order of the calls is the order of the
 * rows. The sign-in filter runs afterwards, on a finished list, and only takes rows out. Tests
 * that read the raw record mostly come from MoreActionRules, while the flags carry what was
 * decided before.
 */
#include "orvia_one/shared/content/action_sheet/more_action_decision.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/action_sheet/more_action_rules.h"
#include "orvia_one/shared/content/service_login_guard.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace MoreActionRules;
using A = MoreAction;

// Appends to a list under construction; `when` false appends nothing.
class ActionList
{
public:
    // Returns the list itself so that calls chain. Duplicates are not filtered, so a builder must
    // not add one action on two paths that can both run.
    ActionList &add(MoreAction action, bool when = true)
    {
        if (when)
            m_actions.append(action);
        return *this;
    }
    ActionList &queueGroup()
    {
        return add(A::queueLast).add(A::queueClean).add(A::queueDirect).add(A::queueNext);
    }
    // One condition covers all three actions: they appear as a block or not at all.
    ActionList &fromHereGroup(bool when)
    {
        return add(A::playFromHere, when).add(A::cleanFromHere, when).add(A::endFromHere, when);
    }
    // Moves the list out, so it has to be the last call on a builder. It returns by value, which
    // lets a chain on a temporary ActionList end with it.
    [[nodiscard]] QList<MoreAction> take() { return std::move(m_actions); }

private:
    QList<MoreAction> m_actions;
};

// The queue group is unconditional here; isQueueable is read for tracks only.
QList<MoreAction> albumActions(const ContentItem &item, const ItemMoreActionFlags &f)
{
    ActionList list;
    list.queueGroup()
        .add(A::addPlaylist, f.canAddPlaylist)
        .add(A::goArtist, f.hasArtist)
        .add(A::feed, canFeedAlbum(item, f.isSignedIn, f.itemSource));
    // Matches the raw type as well as the source flag, so an album with another source tag but raw
    // type "qobuz" still gets these rows.
    if (isQobuzItem(item, f.itemSource))
        list.add(A::goRadio)
            .add(A::trackDetails)
            .add(A::seeLabel)
            .add(A::download, f.qobuzPurchasable);
    return list.add(A::metaInfo, f.isMusicProvider && presentMember(item.raw, "#abi"))
        .add(A::removeFavorite, f.canRemoveFavorite)
        .add(A::share, f.showShare)
        .take();
}

QList<MoreAction> playlistActions(const ContentItem &item, const ItemMoreActionFlags &f)
{
    // canFeedPlaylist takes four bools in a row, so the compiler can't catch a swap: editable,
    // Orvia playlist, owned on Qobuz, signed in.
    return ActionList()
        .queueGroup()
        .add(A::addPlaylist, f.canAddPlaylist)
        .add(A::feed,
            canFeedPlaylist(item, f.canEditPlaylist, f.isOrviaPlaylist, f.ownsQobuzPlaylist,
                f.isSignedIn, f.itemSource))
        .add(A::editPlaylist, f.canEditPlaylist)
        .add(A::deletePlaylist, f.canDeletePlaylist)
        .add(A::removeFavorite, f.canRemoveFavorite)
        .add(A::share, f.showShare)
        .take();
}

QList<MoreAction> artistActions(const ContentItem &item, const ItemMoreActionFlags &f)
{
    return ActionList()
        .queueGroup()
        .add(A::addPlaylist, f.canAddPlaylist)
        .add(A::feed, f.isSignedIn && !f.isMusicProvider)
        .add(A::goArtistRadio, f.itemSource == "TIDAL"_L1)
        .add(A::goRadio, isQobuzItem(item, f.itemSource))
        .add(A::metaInfo, f.isMusicProvider && presentMember(item.raw, "#ari"))
        .add(A::share, f.showShare)
        .take();
}

// For example, a queueable, signed-in "QOBUZ" track with only hasAlbum set and no special raw
// members gets the four queue actions, feed, goAlbum, goRadio and trackDetails, in that order.
QList<MoreAction> trackActions(const ContentItem &item, const ItemMoreActionFlags &f)
{
    ActionList list;
    // A track that can't be queued loses the from-here group too, even when hasFromHere is set.
    if (f.isQueueable)
        list.queueGroup().fromHereGroup(f.hasFromHere);
    // A cloud member entry and a Tidal video listed among tracks open no album or artist of
    // their own.
    const bool goesToRelated
        = !f.isMusicProvider && !hasClientKey(item) && !isTidalVideoTrack(item);
    const QString &source = f.itemSource;
    const bool bugs = source == "BUGS"_L1 || source == "BUGS_VIDEO"_L1 || source == "BUGS_MV"_L1;
    list.add(A::subscribeInfo, f.hasChannel)
        .add(A::feed, canFeedTrack(f.isMusicProvider, f.isSignedIn, source))
        .add(A::addPlaylist, f.canAddPlaylist)
        .add(A::deleteTrack, f.canDeleteTrack)
        .add(A::goAlbum, f.hasAlbum && goesToRelated)
        .add(A::goArtist, f.hasArtist && goesToRelated)
        .add(A::lyrics, source == "KUGOU"_L1)
        .add(A::bugsMvs, bugs && hasMusicVideos(item));
    // Goes by the source flag alone; the raw type is not consulted as it is for albums and
    // artists.
    if (source == "QOBUZ"_L1)
        list.add(A::goRadio).add(A::trackDetails).add(A::download, f.qobuzPurchasable);
    if (f.isMusicProvider)
        list.add(A::fileInfo).add(A::metaInfo, presentMember(item.raw, "#abi") != nullptr);
    return list.add(A::share, f.showShare).take();
}

QList<MoreAction> videoActions(const ItemMoreActionFlags &f)
{
    // Unlike a track's, the feed entry comes after the playlist ones.
    return ActionList()
        .queueGroup()
        .fromHereGroup(f.hasFromHere)
        .add(A::subscribeInfo, f.hasChannel)
        .add(A::addPlaylist, f.canAddPlaylist)
        .add(A::deleteTrack, f.canDeleteTrack)
        .add(A::feed, f.isSignedIn && f.itemSource != "YTMUSIC"_L1)
        .add(A::share, f.showShare)
        .take();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QList<MoreAction> itemMoreActions(const ContentItem &item, const ItemMoreActionFlags &flags)
{
    if (flags.isVideoSource)
        return {A::fileInfo, A::metaInfo};
    // There is no default case, so a compiler with switch warnings can point out a kind added
    // later. Until it is handled, such a kind gets the empty list.
    switch (item.kind) {
    case ContentItemKind::album:
        return albumActions(item, flags);
    case ContentItemKind::playlist:
    case ContentItemKind::mix:
        return playlistActions(item, flags);
    case ContentItemKind::artist:
    case ContentItemKind::composer:
        return artistActions(item, flags);
    case ContentItemKind::track:
        return trackActions(item, flags);
    case ContentItemKind::video:
        return videoActions(flags);
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        break;
    }
    return {};
}

// Five play types return early with a closed list of their own. The others share album and artist
// in front and share at the end, with a part per service between. "TIDAL" with hasAlbum,
// isSignedIn and canShare gives goAlbum, goTrackRadio, addPlaylist, feed, share.
QList<MoreAction> nowPlayingMoreActions(const NowPlayingMoreActionFlags &f)
{
    const QString &type = f.playType;
    ActionList list;
    if (type == "VIDEO"_L1)
        return {};
    if (type == "ZIRUZIRUZ"_L1)
        return list.add(A::addPlaylist)
            .add(A::subscribeInfo, f.hasChannel)
            .add(A::share, f.canShare)
            .take();
    if (type == "TIDAL_VIDEO"_L1)
        return list.add(A::addPlaylist).add(A::share, f.canShare).take();
    // The music-video player never shares.
    if (type == "BUGS_MV"_L1)
        return list.add(A::goArtist, f.hasArtist).add(A::feed, f.isSignedIn).take();
    if (type == "MUSIC"_L1) {
        return list.add(A::addPlaylist)
            .add(A::fileInfo, f.isDirectFile)
            .add(A::goAlbum, f.hasAlbum)
            .add(A::share, f.canShare)
            .take();
    }
    list.add(A::goAlbum, f.hasAlbum).add(A::goArtist, f.hasArtist);
    if (type == "TIDAL"_L1) {
        list.add(A::goTrackRadio).add(A::addPlaylist).add(A::feed, f.isSignedIn);
    } else if (type == "BUGS"_L1 || type == "BUGS_VIDEO"_L1) {
        list.add(A::bugsMvs, f.hasMvs)
            .add(A::lyrics)
            .add(A::addPlaylist)
            .add(A::feed, f.isSignedIn);
    } else if (type == "KUGOU"_L1) {
        list.add(A::lyrics).add(A::addPlaylist).add(A::feed, f.isSignedIn);
    } else if (type == "QOBUZ"_L1) {
        list.add(A::addPlaylist).add(A::feed, f.isSignedIn).add(A::goRadio).add(A::trackDetails);
    } else {
        // An unlisted play type, the empty one included, ends up here.
        list.add(A::addPlaylist).add(A::feed, f.isSignedIn);
    }
    return list.add(A::share, f.canShare).take();
}

QList<MoreAction> withoutSignedOutPlayback(
    QList<MoreAction> actions, const ContentItem &item, const ServiceLoggedIn &isServiceLoggedIn)
{
    // Has to come first, because calling an empty std::function throws std::bad_function_call.
    if (!isServiceLoggedIn)
        return actions;
    // The upper-casing applies to whichever source was taken, as the callback expects an
    // upper-cased tag.
    const QString source
        = resolveItemServiceSource(item).value_or(memberText(item.raw, "source")).toUpper();
    // The login is asked about only for a guarded source; an unguarded one keeps its playback
    // rows.
    if (!isGuardedServiceSource(source) || isServiceLoggedIn(source))
        return actions;
    // A list made up of playback actions alone comes back empty, and then no sheet opens.
    actions.removeIf(&isPlaybackMoreAction);
    return actions;
}

} // namespace orvia
