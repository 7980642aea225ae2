/*
 * Gives each sheet action its name, label key and icon asset from one constexpr table indexed by
 * the enum's integer value. The lookups go through rowOf without searching, which is correct only
 * while the rows stand in index order, so rowsInIndexOrder checks that at compile time. Apart from
 * the table, isPlaybackMoreAction marks the actions that ContentMoreSheet puts through the login
 * guard.
 */
#include "orvia_one/shared/content/action_sheet/more_action.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Holds views of string literals, which last for the whole program, so the table can be constexpr
// and the getters build a QString only on return. Icons may repeat, as for the two delete actions
// and removeFavorite, so an icon does not identify an action.
struct MoreActionRow
{
    MoreAction action;
    QLatin1StringView name;
    QLatin1StringView labelKey;
    QLatin1StringView iconAsset;
};

// One row per action, in index order; the static_assert below keeps the two in step.
constexpr std::array<MoreActionRow, MoreActionCount> Rows{{
    {MoreAction::queueLast, "queueLast"_L1, "more_queue_last"_L1,
        "assets/images/png/pu_ico1.png"_L1},
    {MoreAction::queueClean, "queueClean"_L1, "more_queue_clean"_L1,
        "assets/images/png/pu_ico2.png"_L1},
    {MoreAction::queueDirect, "queueDirect"_L1, "more_queue_direct"_L1,
        "assets/images/png/pu_ico17.png"_L1},
    {MoreAction::queueNext, "queueNext"_L1, "more_queue_next"_L1,
        "assets/images/png/pu_ico4.png"_L1},
    {MoreAction::playFromHere, "playFromHere"_L1, "more_play_from_here"_L1,
        "assets/images/png/pu_ico21.png"_L1},
    {MoreAction::cleanFromHere, "cleanFromHere"_L1, "more_clean_from_here"_L1,
        "assets/images/png/pu_ico20.png"_L1},
    {MoreAction::endFromHere, "endFromHere"_L1, "more_end_from_here"_L1,
        "assets/images/png/pu_ico19.png"_L1},
    {MoreAction::subscribeInfo, "subscribeInfo"_L1, "subscribe_info"_L1,
        "assets/images/png/pu_ico14.png"_L1},
    {MoreAction::feed, "feed"_L1, "more_feed"_L1, "assets/images/png/pu_ico28.png"_L1},
    {MoreAction::addPlaylist, "addPlaylist"_L1, "more_add_playlist"_L1,
        "assets/images/png/pu_ico5.png"_L1},
    {MoreAction::goAlbum, "goAlbum"_L1, "more_go_album"_L1, "assets/images/png/pu_ico6.png"_L1},
    {MoreAction::goArtist, "goArtist"_L1, "more_go_artist"_L1, "assets/images/png/pu_ico7.png"_L1},
    {MoreAction::goTrackRadio, "goTrackRadio"_L1, "more_go_track_radio"_L1,
        "assets/images/png/pu_ico15.png"_L1},
    {MoreAction::goRadio, "goRadio"_L1, "more_go_radio"_L1, "assets/images/png/pu_ico15.png"_L1},
    {MoreAction::goArtistRadio, "goArtistRadio"_L1, "more_go_artist_radio"_L1,
        "assets/images/png/pu_ico15.png"_L1},
    {MoreAction::trackDetails, "trackDetails"_L1, "more_track_details"_L1,
        "assets/images/png/pu_ico9.png"_L1},
    {MoreAction::seeLabel, "seeLabel"_L1, "more_see_label"_L1, "assets/images/png/pu_ico27.png"_L1},
    {MoreAction::lyrics, "lyrics"_L1, "more_lyrics"_L1, "assets/images/png/pu_ico22.png"_L1},
    {MoreAction::bugsMvs, "bugsMvs"_L1, "bugs_mvs_view"_L1, "assets/images/png/pu_ico23.png"_L1},
    {MoreAction::share, "share"_L1, "more_share"_L1, "assets/images/png/share_ico.png"_L1},
    {MoreAction::fileInfo, "fileInfo"_L1, "file_info"_L1, "assets/images/png/pu_ico9.png"_L1},
    {MoreAction::metaInfo, "metaInfo"_L1, "meta_info"_L1, "assets/images/png/pu_ico8.png"_L1},
    {MoreAction::editPlaylist, "editPlaylist"_L1, "playlist_edit"_L1,
        "assets/images/png/pu_ico13.png"_L1},
    {MoreAction::deletePlaylist, "deletePlaylist"_L1, "playlist_delete"_L1,
        "assets/images/png/pu_ico11.png"_L1},
    {MoreAction::deleteTrack, "deleteTrack"_L1, "playlist_track_delete"_L1,
        "assets/images/png/pu_ico11.png"_L1},
    {MoreAction::removeFavorite, "removeFavorite"_L1, "more_remove_favorite"_L1,
        "assets/images/png/pu_ico11.png"_L1},
    {MoreAction::download, "download"_L1, "download"_L1, "assets/images/png/pu_ico25.png"_L1},
}};

// Dropping the row of `feed` (index 8) would move addPlaylist (9) into its place, and 9 != 8
// fails. A row missing at the end is caught too: the array fills the gap with a zero action, which
// differs from its index.
constexpr bool rowsInIndexOrder()
{
    for (int i = 0; i < MoreActionCount; ++i) {
        if (int(Rows[std::size_t(i)].action) != i)
            return false;
    }
    return true;
}
// Stops the build when an action is added, removed or moved in the enum without the same change in
// the table.
static_assert(rowsInIndexOrder(), "one row per action, in index order");

// Does no range check: the value must be a real action, since an integer cast from outside the
// range would read past the array.
const MoreActionRow &rowOf(MoreAction action)
{
    return Rows[std::size_t(action)];
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

const QList<MoreAction> &allMoreActions()
{
    // Built on the first call and kept for the whole program, so the returned reference stays
    // valid; the order is that of the table.
    static const QList<MoreAction> all = [] {
        QList<MoreAction> actions;
        for (const MoreActionRow &row : Rows)
            actions.append(row.action);
        return actions;
    }();
    return all;
}

QString moreActionLabelKey(MoreAction action)
{
    // Returns a translation key, not text to display.
    return rowOf(action).labelKey;
}

QString moreActionIconAsset(MoreAction action)
{
    return rowOf(action).iconAsset;
}

QString moreActionName(MoreAction action)
{
    return rowOf(action).name;
}

// ContentMoreSheet::handle asks this before it runs anything; `false` means that the action skips
// the login guard.
bool isPlaybackMoreAction(MoreAction action)
{
    switch (action) {
    case MoreAction::queueLast:
    case MoreAction::queueClean:
    case MoreAction::queueDirect:
    case MoreAction::queueNext:
    case MoreAction::playFromHere:
    case MoreAction::cleanFromHere:
    case MoreAction::endFromHere:
    // The radio actions count as playback although the sheet hands them to outside handlers.
    case MoreAction::goTrackRadio:
    case MoreAction::goRadio:
    case MoreAction::goArtistRadio:
        return true;
    // A new action lands here by default, so one that starts playback must be listed above or it
    // will run without the guard.
    default:
        return false;
    }
}

} // namespace orvia
