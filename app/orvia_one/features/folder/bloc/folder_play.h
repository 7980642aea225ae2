#pragma once

#include "orvia_one/shared/content/content_actions/play_commands.h"

#include <QCoroTask>
#include <QList>

#include <functional>

namespace orvia {

// Whether a file tap plays the tapped file alone under the play-type setting; the
// queue-from-here types (17 to 19) play on from it through the level's other files.
[[nodiscard]] constexpr bool playsTappedFileAlone(int playType)
{
    return playType < 17 || playType > 19;
}

// A play-all of the network browsers: `action` as the player's one queue play when `play` is
// given (the CD check and the busy guard), else directly. Its failures reach the caller.
inline QCoro::Task<> runFolderPlayAll(
    const PlayCommands *play, std::function<QCoro::Task<bool>()> action)
{
    if (play) {
        QCoro::Task<std::optional<bool>> running = play->runPlayBusy(std::move(action));
        co_await std::move(running);
        co_return;
    }
    QCoro::Task<bool> playing = action();
    co_await std::move(playing);
}

// The play-all of `items` through `source` (a DLNA server's or an SMB share's browser), which
// must outlive it; the items are copied into the play.
template<typename Source, typename Item>
QCoro::Task<bool> playAllThrough(
    Source *source, QList<Item> items, bool isVideo, bool shuffle, int playType)
{
    auto playing = source->playAll(std::move(items), isVideo, shuffle, playType);
    co_await std::move(playing);
    co_return true;
}

// A network browser's play-all of `items` through `source`, as runFolderPlayAll runs one.
template<typename Source, typename Item>
QCoro::Task<> runFolderPlayAll(const PlayCommands *play, Source *source, QList<Item> items,
    bool isVideo, bool shuffle, int playType)
{
    return runFolderPlayAll(play, [source, items = std::move(items), isVideo, shuffle, playType] {
        return playAllThrough(source, items, isVideo, shuffle, playType);
    });
}

} // namespace orvia
