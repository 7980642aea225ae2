#pragma once

#include "core/completer.h"
#include "models/queue_item.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

namespace orvia {

// The streamer's video queue as the video-queue tab shows it, with the tab's own bookkeeping.
// Compared over every field, in order.
struct VideoQueueState
{
    // No load has finished yet; goes false with the first and is never set again.
    bool isLoading = true;
    QList<QueueItem> items = {};
    // Index of the playing entry; -1 none.
    int position = -1;
    // The tab has made its first jump to the playing entry.
    bool didAutoScroll = false;
    // The position the tab last jumped for; -2 never.
    int lastSeenPosition = -2;
    bool showMoveButton = false;
    // The streamer's mounted USB storages: a file on none of them cannot be played.
    QStringList mounts = {};
    bool editMode = false;
    QSet<int> selected = {};
    // A jump to the playing entry waits for its next position; a tapped row clears it, so the
    // list does not move under the user's finger.
    bool pendingScroll = false;
    // Counts every replacement of `selected`: the delete dialog deletes only the selection it
    // asked about.
    int selectionEpoch = 0;

    struct Patch
    {
        std::optional<bool> isLoading = {};
        std::optional<QList<QueueItem>> items = {};
        std::optional<int> position = {};
        std::optional<bool> didAutoScroll = {};
        std::optional<int> lastSeenPosition = {};
        std::optional<bool> showMoveButton = {};
        std::optional<QStringList> mounts = {};
        std::optional<bool> editMode = {};
        std::optional<QSet<int>> selected = {};
        std::optional<bool> pendingScroll = {};
    };

    // Sets what is given; a new selection also moves the selection epoch on.
    [[nodiscard]] VideoQueueState copyWith(const Patch &p) const
    {
        VideoQueueState next = *this;
        if (p.isLoading)
            next.isLoading = *p.isLoading;
        if (p.items)
            next.items = *p.items;
        if (p.position)
            next.position = *p.position;
        if (p.didAutoScroll)
            next.didAutoScroll = *p.didAutoScroll;
        if (p.lastSeenPosition)
            next.lastSeenPosition = *p.lastSeenPosition;
        if (p.showMoveButton)
            next.showMoveButton = *p.showMoveButton;
        if (p.mounts)
            next.mounts = *p.mounts;
        if (p.editMode)
            next.editMode = *p.editMode;
        if (p.selected) {
            next.selected = *p.selected;
            ++next.selectionEpoch;
        }
        if (p.pendingScroll)
            next.pendingScroll = *p.pendingScroll;
        return next;
    }

    // `position` when it lies within `items`, else -1.
    [[nodiscard]] int currentIndex() const
    {
        return position >= 0 && position < items.size() ? position : -1;
    }

    friend bool operator==(const VideoQueueState &, const VideoQueueState &) = default;
};

// Every reply answers whether the request went through.
using VideoQueueReply = Completer<bool>;

struct VideoQueueFetchEvent
{
    std::optional<VideoQueueReply> completer = {};
    // A new streamer or a reconnect: edit mode ends and the rows are replaced.
    bool reset = false;
};

struct VideoQueuePlayAtEvent
{
    int index = 0;
    std::optional<VideoQueueReply> completer = {};
};

// Deletes the rows at `positions`.
struct VideoQueueDeleteEvent
{
    QList<int> positions = {};
    std::optional<VideoQueueReply> completer = {};
};

struct VideoQueuePositionUpdatedEvent
{
    int position = -1;
};

struct VideoQueueEditModeToggledEvent
{
};

struct VideoQueueSelectionToggledEvent
{
    int index = 0;
};

struct VideoQueueSelectAllToggledEvent
{
    int count = 0;
};

struct VideoQueueAutoScrollCompletedEvent
{
};

struct VideoQueueLastSeenPositionSetEvent
{
    int position = -1;
};

struct VideoQueueMoveButtonVisibilityChangedEvent
{
    bool visible = false;
};

struct VideoQueuePendingScrollSetEvent
{
    bool pending = false;
};

} // namespace orvia
