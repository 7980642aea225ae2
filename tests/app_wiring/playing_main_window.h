#pragma once

#include "core/clock.h"
#include "shown_app.h"

#include <memory>

namespace orvia::test {

// The app on a playing streamer ("Blue in Green" by Miles Davis, 5:37 long) with three tracks
// queued an hour, two and three hours ago: the main window as a user meets it, with the mini
// player's controls shown.
inline std::unique_ptr<ShownApp> playingMainWindow()
{
    using namespace Qt::Literals::StringLiterals;
    return std::make_unique<ShownApp>(u"main_window_"_s, [](FakeStreamerState &playing) {
        playing.titleName = u"Blue in Green"_s;
        playing.artistName = u"Miles Davis"_s;
        playing.albumName = u"Kind of Blue"_s;
        playing.playType = u"MUSIC"_s;
        playing.isPlaying = true;
        playing.durationMs = 337000;
        const qint64 now = Clock::instance().now().toMSecsSinceEpoch();
        qint64 hours = 3;
        for (const char *title : {"Blue in Green", "So What", "Freddie Freeloader"}) {
            Json track = Json::object();
            track["title"] = title;
            track["artist"] = "Miles Davis";
            playing.queue.append(Json{{"PLAY_TAG", "TIDAL"}, {"addTime", now - hours-- * 3'600'000},
                {"track", toJsonText(track)}});
        }
    });
}

} // namespace orvia::test
