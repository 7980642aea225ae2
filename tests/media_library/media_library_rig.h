#pragma once

#include "child_items.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/media_library/bloc/media_library_bloc.h"
#include "orvia_one/features/media_library/bloc/media_library_screens.h"
#include "real_time_wait.h"
#include "repositories/music_repository.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/media_library/media_library_folders.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QList>
#include <QQuickItem>

#include <functional>

#include <chrono>
#include <optional>

namespace orvia::test::media_library_rig {

using namespace Qt::Literals::StringLiterals;
using namespace streamer_test_support;

// The visible items named `name` below `root`, in tree order; a hidden item hides its
// children.
inline QList<QQuickItem *> visibleNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (item->objectName() == name)
            found.append(item);
        for (QQuickItem *child : childItemsOf(item))
            walk(child);
    };
    if (root)
        walk(root);
    return found;
}

inline QString jsonDump(const Json &value)
{
    return QString::fromStdString(value.dump());
}

inline Json usbEntry(const QString &path)
{
    return Json{{"info", Json{{"path", path}, {"name", path.section(u'/', -1)}}}, {"dir", path}};
}

inline Json shareEntry(const QString &path, const QString &ip)
{
    return Json{{"info",
        Json{{"path", path}, {"name", path}, {"ip", ip}, {"isServer", true}, {"id", "kim"},
            {"pw", "s3cret"}, {"automaticRescanTime", 1}}}};
}

inline Json scanned(const QString &dir, int status, int audios, int videos)
{
    return Json{{"dir", dir}, {"audios", QString::number(audios)},
        {"videos", QString::number(videos)}, {"status", status}};
}

// A streamer with a USB folder that finished scanning, a network share that finished and one
// USB folder still scanning.
inline void fillLibrary(FakeStreamerState &state)
{
    state.mediaLibrarySources = {usbEntry(u"/storage/usb1/Music"_s),
        shareEntry(u"music"_s, u"10.0.0.5"_s), usbEntry(u"/mnt/media_rw/usb2/Films"_s)};
    state.scannerStatus
        = QList<Json>{scanned(u"ALL"_s, 3, 130, 4), scanned(u"/storage/usb1/Music"_s, 3, 120, 0),
            scanned(u"/mnt/media_rw/cifs/10.0.0.5/music"_s, 5, 10, 2),
            scanned(u"/mnt/media_rw/usb2/Films"_s, 1, 0, 2)};
}

// The media-library pages as the app object makes them, over the fake streamer, with a fake
// clock for the poll and the root's dialogs and toasts.
struct PageRig
{
    PageRig()
    {
        fillLibrary(rig.fake.state());
        connection = connectionTo(rig);
    }

    static DeviceConnection connectionTo(const StreamerRig &streamer)
    {
        return DeviceConnection{.ip = streamer.fake.host(),
            .orviaToken = u"tok-1"_s,
            .deviceId = streamer.fake.state().deviceId};
    }

    // The view of a page on screen (it polls while shown).
    [[nodiscard]] MediaLibraryView *makeView(
        QObject *page, const QString &mediaType = u"MUSIC"_s, const QString &networkRoute = {})
    {
        MediaLibraryView *view = screens.createView(page, mediaType, networkRoute);
        if (view)
            view->setShown(true);
        return view;
    }

    // Waits (real sockets) until the view has left its loading state and holds `rows` rows.
    [[nodiscard]] static bool waitForRows(MediaLibraryView &view, int rows)
    {
        return waitForFake(
            [&] { return !view.isLoading() && view.bloc()->state().rows.size() == rows; });
    }

    // The client reads the app-wide clock when it is made: it keeps the real one (real
    // sockets), the page's poll runs on the fake one installed after it.
    StreamerRig rig;
    FakeClock clock;
    DeviceConnection connection;
    MusicRepository repository{rig.services.orviaMusic};
    MediaLibraryFolders library{[this] { return connection; }, rig.services.orviaMusic, repository};
    EventController events;
    DialogService dialogs;
    ToastBloc toasts{clock};
    QList<std::optional<std::chrono::milliseconds>> dbRefreshes;
    MediaLibraryScreens screens{MediaLibraryScreens::Inputs{
        .page = {.interceptor = library,
            .clock = clock,
            .events = &events,
            .dialogs = &dialogs,
            .toasts = &toasts,
            .refreshAfterDbChange = [this](std::optional<std::chrono::milliseconds> delay) {
                dbRefreshes.append(delay);
            }}}};
};

} // namespace orvia::test::media_library_rig
