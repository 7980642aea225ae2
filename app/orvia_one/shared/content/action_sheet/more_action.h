#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

namespace orvia {

// The actions of the item action sheet. The order is the index order the sheet's dispatch and
// its rows follow, so it is fixed.
enum class MoreAction {
    queueLast,
    queueClean,
    queueDirect,
    queueNext,
    playFromHere,
    cleanFromHere,
    endFromHere,
    subscribeInfo,
    feed,
    addPlaylist,
    goAlbum,
    goArtist,
    goTrackRadio,
    goRadio,
    goArtistRadio,
    trackDetails,
    seeLabel,
    lyrics,
    bugsMvs,
    share,
    fileInfo,
    metaInfo,
    editPlaylist,
    deletePlaylist,
    deleteTrack,
    removeFavorite,
    download,
};

inline constexpr int MoreActionCount = int(MoreAction::download) + 1;

[[nodiscard]] inline size_t qHash(MoreAction action, size_t seed = 0) noexcept
{
    return ::qHash(int(action), seed);
}

// Every action in index order.
[[nodiscard]] const QList<MoreAction> &allMoreActions();

// The translation key of the action's row label ("more_queue_last", …).
[[nodiscard]] QString moreActionLabelKey(MoreAction action);
// The row icon, a path of the app's image assets ("assets/images/png/pu_ico1.png", …).
[[nodiscard]] QString moreActionIconAsset(MoreAction action);

// The queue, from-here and radio actions: the ones that need the item's streaming service
// signed in.
[[nodiscard]] bool isPlaybackMoreAction(MoreAction action);

// The value name ("queueLast", …), for logs and test output.
[[nodiscard]] QString moreActionName(MoreAction action);

} // namespace orvia
