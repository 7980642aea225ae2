#pragma once

#include "models/queue_item.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace orvia {

// The queue as the streamer has it, plus the queue tab's own view state. Compared over every
// field, in order.
struct QueueLoadedState
{
    // The whole queue in queue order.
    QList<QueueItem> items = {};
    // Index into `items` of the entry that plays; -1 none or unknown.
    int currentPosition = -1;
    QString currentPlayType = {};
    QList<QueueItem> recommendItems = {};
    bool recommendMode = false;
    // The queue-type filter ("TOTAL" or one of QueueTypes::all()).
    QString selectedType = QStringLiteral("TOTAL");
    bool editMode = false;
    bool sortMode = false;
    // Edit-mode selection: rows of the list shown for `selectedType`.
    QSet<int> selected = {};
    // Sort mode's working copy of the shown rows, in the order the user dragged them to, and
    // for each its row when sort mode began. Absent outside sort mode.
    std::optional<QList<QueueItem>> sortItems = {};
    std::optional<QList<int>> sortOriginal = {};
    // For each shown row when sort mode began, its index in `items`.
    QList<int> sortGlobalIndices = {};
    bool didAutoScroll = false;
    // The current position the tab last scrolled to; -2 never.
    int lastSeenPosition = -2;
    bool showMoveButton = false;
    bool isPositionLoading = false;

    struct Patch
    {
        std::optional<QList<QueueItem>> items = {};
        std::optional<int> currentPosition = {};
        std::optional<QString> currentPlayType = {};
        std::optional<QList<QueueItem>> recommendItems = {};
        std::optional<bool> recommendMode = {};
        std::optional<QString> selectedType = {};
        std::optional<bool> editMode = {};
        std::optional<bool> sortMode = {};
        std::optional<QSet<int>> selected = {};
        std::optional<QList<QueueItem>> sortItems = {};
        std::optional<QList<int>> sortOriginal = {};
        std::optional<QList<int>> sortGlobalIndices = {};
        std::optional<bool> didAutoScroll = {};
        std::optional<int> lastSeenPosition = {};
        std::optional<bool> showMoveButton = {};
        std::optional<bool> isPositionLoading = {};
        // Make the sort copies absent; they win over a value given above.
        bool clearSortItems = false;
        bool clearSortOriginal = false;
    };

    [[nodiscard]] QueueLoadedState copyWith(const Patch &p) const;
    // Edit and sort mode end, with their selection and working copies; sortGlobalIndices stays.
    [[nodiscard]] QueueLoadedState resetModes() const;
    // Edit or sort mode is on: a load keeps the rows so the selection and copy stay valid.
    [[nodiscard]] bool isBusy() const { return editMode || sortMode; }

    friend bool operator==(const QueueLoadedState &, const QueueLoadedState &) = default;
};

// What QueueBloc holds: nothing yet, a first load without anything to show, or the queue.
// Once loaded it stays loaded.
struct QueueState
{
    enum class Kind { Initial, Loading, Loaded };

    Kind kind = Kind::Initial;
    // Meaningful only when loaded; the defaults otherwise.
    QueueLoadedState loaded = {};

    [[nodiscard]] static QueueState loading() { return {Kind::Loading, {}}; }
    [[nodiscard]] static QueueState of(QueueLoadedState loaded)
    {
        return {Kind::Loaded, std::move(loaded)};
    }

    [[nodiscard]] bool isLoaded() const { return kind == Kind::Loaded; }
    // The loaded queue, empty in the other states.
    [[nodiscard]] const QList<QueueItem> &items() const;

    friend bool operator==(const QueueState &, const QueueState &) = default;
};

} // namespace orvia
