#pragma once

#include "models/content_item.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// What the playlist edit screen is opened with (see PlaylistEditBloc for the three cases).
struct PlaylistEditRequest
{
    // The source tag of the tracks being added, or the edited playlist's raw "type".
    QString type = {};
    // The playlist edited or added to; none for a new one.
    std::optional<ContentItem> playlist = {};
    QList<ContentItem> tracksToAdd = {};
    // What the tracks came from; used for a new playlist only.
    std::optional<ContentItem> sourceItem = {};
};

// How a screen puts tracks into one of the member's cloud playlists or edits one: the item
// action sheet, the play queue and the detail pages reach the playlist screens through it.
class PlaylistScreenOpener
{
public:
    virtual ~PlaylistScreenOpener();

    // Closes the player overlay and opens the add-to-playlist picker on the shown branch for
    // `tracksToAdd` of the source `sourceType` (upper case, handed to the edit screen as its
    // type). Answers true once the tracks were saved into a playlist, and then says
    // "success_add_to_playlist"; false when the picker was left.
    [[nodiscard]] virtual QCoro::Task<bool> showPlaylistPickerScreen(NavigationContext context,
        QString sourceType, QList<ContentItem> tracksToAdd, std::optional<ContentItem> sourceItem)
        = 0;
    // Opens the playlist edit screen on the shown branch; true after a save, false when the
    // screen was left.
    [[nodiscard]] virtual QCoro::Task<bool> showPlaylistEditScreen(
        NavigationContext context, PlaylistEditRequest request)
        = 0;

protected:
    PlaylistScreenOpener() = default;
    PlaylistScreenOpener(const PlaylistScreenOpener &) = default;
    PlaylistScreenOpener &operator=(const PlaylistScreenOpener &) = default;
};

} // namespace orvia
