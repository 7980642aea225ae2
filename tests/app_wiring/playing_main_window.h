#pragma once

#include "core/clock.h"
#include "shown_app.h"

#include <memory>

namespace orvia::test {

// The streamer playing "Blue in Green" by Miles Davis, from "Kind of Blue", 5:37 long.
inline void playBlueInGreen(FakeStreamerState &playing)
{
    using namespace Qt::Literals::StringLiterals;
    playing.titleName = u"Blue in Green"_s;
    playing.artistName = u"Miles Davis"_s;
    playing.albumName = u"Kind of Blue"_s;
    playing.playType = u"MUSIC"_s;
    playing.isPlaying = true;
    playing.durationMs = 337000;
}

// The app on a streamer playing "Blue in Green" with three tracks queued an hour, two and three
// hours ago, a USB stick with folders in its folder tab: the main window as a user meets it,
// with the mini player's controls shown.
// `arrangeSteps` as ShownApp's (a fake cloud's trust, say).
inline std::unique_ptr<ShownApp> playingMainWindow(
    const std::function<void(AppStartUp::Steps &, const FakeStreamer &)> &arrangeSteps = {})
{
    using namespace Qt::Literals::StringLiterals;
    return std::make_unique<ShownApp>(
        u"main_window_"_s,
        [](FakeStreamerState &playing) {
            playBlueInGreen(playing);
            const qint64 now = Clock::instance().now().toMSecsSinceEpoch();
            qint64 hours = 3;
            for (const char *title : {"Blue in Green", "So What", "Freddie Freeloader"}) {
                Json track = Json::object();
                track["title"] = title;
                track["artist"] = "Miles Davis";
                playing.queue.append(Json{{"PLAY_TAG", "TIDAL"},
                    {"addTime", now - hours-- * 3'600'000}, {"track", toJsonText(track)}});
            }
            // A USB stick with a folder tree, the folder tab's storage row, for its browser.
            const FakeStreamerState storage = FakeStreamerState::withStorage();
            playing.usbMounts = storage.usbMounts;
            playing.folders = storage.folders;
            playing.networkShares = {
                Json{{"name", "USB2"}, {"path", "/storage/usb2"}, {"ip", ""}, {"isServer", false}}};
            playing.folderPageSizes = storage.folderPageSizes;
            playing.foldersWithoutIsLast = storage.foldersWithoutIsLast;
            playing.folderCovers = storage.folderCovers;
        },
        arrangeSteps);
}

// Runs out, on the test clock, the transitions of the page `shown` opened and its first reads:
// the page left beneath is hidden only once its stack is no longer busy. False when a stack
// stays busy.
inline bool runOutPageTransitions(ShownApp &shown)
{
    for (int turn = 0; turn < 20; ++turn) {
        shown.rig.clock.advance(50);
        QmlScreenFixture::settle();
    }
    QQuickItem *window = shown.screen->window.contentItem();
    return shown.rig.settleUntil([&] {
        QmlScreenFixture::settle();
        return !QmlScreenFixture::findIn(window, [](QQuickItem *item) {
            return item->inherits("QQuickStackView") && item->property("busy").toBool();
        });
    });
}

} // namespace orvia::test
