#pragma once

#include <QCoroTask>
#include <QString>

namespace orvia {

// What the composition root asks of the window the engine host shows and of the image pipeline
// that draws its pictures: the app's entry implements it over the running window, and a root
// made without one (the tests') counts every frame as drawn at the next turn of the clock and
// keeps every picture.
class AppWindowHost
{
public:
    virtual ~AppWindowHost() = default;

    // Completes once the window has painted its next frame.
    [[nodiscard]] virtual QCoro::Task<> nextFrame() = 0;
    // The streamer replaced the album art at `url`: the pipeline's copies of it go.
    virtual void evictAlbumArt(const QString &url) = 0;
    // Empties the decoded pictures; the controls showing one load it again.
    virtual void clearImageMemory() = 0;

protected:
    AppWindowHost() = default;
    AppWindowHost(const AppWindowHost &) = default;
    AppWindowHost &operator=(const AppWindowHost &) = default;
};

} // namespace orvia
