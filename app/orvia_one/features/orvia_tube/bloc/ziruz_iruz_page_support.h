#pragma once

// What the video service's web pages and its video-site tab ask of the app around them: the
// session they work for, the playlist view they share, and where they lead. The composition
// root implements all three.

#include "core/device_connection.h"

#include <QCoroTask>
#include <QLocale>
#include <QString>

#include <optional>
#include <utility>

namespace orvia {

// Whom and what the pages work for: the signed-in member, the connected streamer with its
// music play type, and the app's language.
class ZiruzIruzSession
{
public:
    virtual ~ZiruzIruzSession() = default;

    // The signed-in member (access token and member id); none when signed out.
    [[nodiscard]] virtual std::optional<std::pair<QString, QString>> member() const = 0;
    [[nodiscard]] virtual DeviceConnection device() const = 0;
    // The streamer's music play type, sent with a queue.
    [[nodiscard]] virtual int playType() const = 0;
    [[nodiscard]] virtual QLocale locale() const = 0;

protected:
    ZiruzIruzSession() = default;
};

// The playlist view of the web pages, list or grid, as the app keeps it.
class ZiruzIruzPlaylistView
{
public:
    virtual ~ZiruzIruzPlaylistView() = default;

    [[nodiscard]] virtual bool isListMode() const = 0;
    // A page switched its playlist view.
    virtual void setListMode(bool listMode) = 0;

protected:
    ZiruzIruzPlaylistView() = default;
};

// Where the pages lead the user: to a channel page, once the channel can be shown, and out of
// the screen.
class ZiruzIruzNavigation
{
public:
    virtual ~ZiruzIruzNavigation() = default;

    // Whether a channel can be shown (it tells the user why not itself).
    virtual QCoro::Task<bool> channelAvailable(QString channelId) = 0;
    // Pops the route the video-site tab lies in, when it can (the screen's close).
    virtual void closeScreen() = 0;

protected:
    ZiruzIruzNavigation() = default;
};

} // namespace orvia
