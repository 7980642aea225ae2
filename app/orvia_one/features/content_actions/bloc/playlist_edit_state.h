#pragma once

#include "core/completer.h"
#include "models/content_item.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// One row of the edited track list.
struct PlaylistTrackEntry
{
    ContentItem item = {};
    // Made from the tracks being added, not loaded from the saved playlist.
    bool isNew = false;
    // The picture resolved for a saved track; none for a new one (its row shows the item's).
    std::optional<QString> imageUrl = {};

    // The row's identity in the list, its selection and its drag: the track's playlist
    // identity (playlist_records::trackIdentity), else the item's id.
    [[nodiscard]] QString key() const;

    friend bool operator==(const PlaylistTrackEntry &, const PlaylistTrackEntry &) = default;
};

// What the playlist edit screen shows and saves.
struct PlaylistEditState
{
    // In display and save order.
    QList<PlaylistTrackEntry> tracks = {};
    // Saved tracks (not new ones) deleted since the screen opened, in the order deleted.
    QList<ContentItem> removedTracks = {};
    // "ALL", "FRIEND" or "PRIVATE".
    QString share = QStringLiteral("ALL");
    // Post the playlist to the social feed after saving; never while share is "PRIVATE".
    bool postToFeed = false;
    bool loadingExisting = false;
    // Loading the saved tracks failed or stopped before the end: saving would lose tracks.
    bool existingLoadFailed = false;
    bool deleteMode = false;
    QSet<QString> selectedForDeletion = {};
    // A save is running.
    bool busy = false;
    // How many of the tracks being added were left out as already there.
    int excludedDuplicateCount = 0;
    QString initialTitle = {};
    QString initialIntro = {};
    QStringList initialTags = {};
    // The three prefill fields are final; never goes back.
    bool prefillReady = false;

    // The list is not empty and every entry is selected.
    [[nodiscard]] bool allSelected() const;

    struct Patch
    {
        std::optional<QList<PlaylistTrackEntry>> tracks = {};
        std::optional<QList<ContentItem>> removedTracks = {};
        std::optional<QString> share = {};
        std::optional<bool> postToFeed = {};
        std::optional<bool> loadingExisting = {};
        std::optional<bool> existingLoadFailed = {};
        std::optional<bool> deleteMode = {};
        std::optional<QSet<QString>> selectedForDeletion = {};
        std::optional<bool> busy = {};
        std::optional<int> excludedDuplicateCount = {};
        std::optional<QString> initialTitle = {};
        std::optional<QString> initialIntro = {};
        std::optional<QStringList> initialTags = {};
        std::optional<bool> prefillReady = {};
    };
    [[nodiscard]] PlaylistEditState copyWith(const Patch &p) const;

    friend bool operator==(const PlaylistEditState &, const PlaylistEditState &) = default;
};

// The events of PlaylistEditBloc.
struct PlaylistEditInitEvent
{
};

// Saves; the reply receives the playlist as saved, or nothing when the save failed or was
// refused. Answered exactly once.
struct PlaylistEditSubmitEvent
{
    QString title = {};
    QString intro = {};
    QStringList tags = {};
    Completer<std::optional<ContentItem>> completer = {};
};

// Both are final positions.
struct PlaylistEditReorderTrackEvent
{
    int from = 0;
    int to = 0;
};

struct PlaylistEditConfirmDeleteSelectedEvent
{
};

struct PlaylistEditSelectAllToggledEvent
{
};

struct PlaylistEditToggleTrackSelectionEvent
{
    QString key = {};
};

struct PlaylistEditExitDeleteModeEvent
{
};

struct PlaylistEditToggleDeleteModeEvent
{
};

struct PlaylistEditSetPostToFeedEvent
{
    bool value = false;
};

struct PlaylistEditSetShareEvent
{
    QString share = {};
};

} // namespace orvia
