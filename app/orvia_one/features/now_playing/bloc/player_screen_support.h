#pragma once

// What the player screens ask of the app around them: one interface for the screen, one for
// its now-playing tab. The composition root implements both.

#include "core/device_connection.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace orvia {

class ContentMoreSheet;
class ContentRepository;
class PlayerQueuePanes;
struct ContentDetailRouteArgs;

// What a player screen asks of the app: the queue panes made for it, whether a reload on an
// app resume makes sense, and whether a device error covers the window.
class PlayerScreenSupport
{
public:
    virtual ~PlayerScreenSupport() = default;

    // The queue, video queue and CD panes of a new screen; null: a screen without a queue pane.
    [[nodiscard]] virtual std::unique_ptr<PlayerQueuePanes> makeQueuePanes() = 0;
    // True while a reload on resume would fail anyway (device not checked, in error, or
    // offline).
    virtual QCoro::Task<bool> shouldSkipBackgroundRefresh() = 0;
    // Whether a device error covers the window, so the queue loads without the busy overlay.
    [[nodiscard]] virtual bool deviceErrorCovers() const = 0;

protected:
    PlayerScreenSupport() = default;
};

// What each screen's now-playing tab asks of the app: the connected streamer, the artist names
// the streamer's library knows, the amplifier reload and the Kugou play-information report as
// the tab starts, the content source behind the playing track's heart, where the album and
// artist pages open, and the item action sheet of the more button.
class PlayingTabSupport
{
public:
    virtual ~PlayingTabSupport() = default;

    // The connected streamer, read when the action bar is built and the signal path opens.
    [[nodiscard]] virtual DeviceConnection connection() const = 0;
    // Artist names by id (id → name) from the streamer's media library.
    virtual QCoro::Task<QHash<QString, QString>> libraryArtistNames(QStringList ids) = 0;
    virtual void reloadAmp() = 0;
    // Told once as a tab starts while Kugou plays.
    virtual void reportKugouPlayInfo() = 0;
    // The content source of a source's provider ("MUSIC" …), told of the favourites it keeps
    // itself; null: the cloud alone.
    [[nodiscard]] virtual ContentRepository *contentRepositoryFor(const QString &source) = 0;
    // Opens the album or artist page of the playing track (the sign-in guard first).
    virtual void openDetail(const ContentDetailRouteArgs &args) = 0;
    // The item action sheet, read as each screen is made; null: no more button.
    [[nodiscard]] virtual ContentMoreSheet *moreSheet() const = 0;

protected:
    PlayingTabSupport() = default;
};

} // namespace orvia
