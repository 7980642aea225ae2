#pragma once

#include <QString>

#include <optional>

namespace orvia {

// How a play request enters the streamer's queue. The streamer carries out the effect; the
// app sends the items with the mode's play type.
enum class QueuePlayMode {
    replace, // the queue is cleared and replaced by the items
    lastAdd, // the items are added at the end
    directAdd, // the items are added and played at once
    nextAdd, // the items are added after the current entry
};

// How a play-from-here request (the tapped item and everything after it) enters the queue.
enum class QueueFromMode {
    play, // added to the queue
    clean, // the queue is cleared and replaced by them
    end, // added after the current entry
};

// 12, 13, 15, 16: the streamer has no play type 14.
[[nodiscard]] int queuePlayModePlayType(QueuePlayMode mode);
// 17, 18, 19.
[[nodiscard]] int queueFromModePlayType(QueueFromMode mode);

// The mode of the stored play-type setting; a value that names no play mode gives directAdd.
[[nodiscard]] QueuePlayMode queuePlayModeFromSetting(int playType);
// The from-here mode of the stored play-type setting, if it names one; otherwise the caller
// uses queuePlayModeFromSetting.
[[nodiscard]] std::optional<QueueFromMode> queueFromModeFromSetting(int playType);

// The translation keys under which the play-type setting labels the modes.
[[nodiscard]] QString queuePlayModeLabelKey(QueuePlayMode mode);
[[nodiscard]] QString queueFromModeLabelKey(QueueFromMode mode);

} // namespace orvia
