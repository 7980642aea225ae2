/*
 * Puts a whole USB browsing stack into one object for tests: a fake streamer with a storage tree,
 * repositories and a storage layer over it, and the screens object that makes the views. A test
 * builds the rig, makes a view for a page object and waits until the wanted level has loaded
 * before it reads rows. What the view sent is then looked up in the fake's request log.
 * Connection, play type and album answer are handed out through callbacks, so a test can change
 * them after the view exists.
 */
#pragma once

#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/event_controller.h"
#include "data/dtos/mock_music_data_source.h"
#include "fake_clock.h"
#include "folder_rig.h"
#include "folder_tab_rig.h"
#include "orvia_one/features/folder/bloc/folder_bloc.h"
#include "orvia_one/features/folder/bloc/folder_entry_model.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/features/folder/bloc/folder_usb_view.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "real_time_wait.h"
#include "repositories/music_repository.h"
#include "repositories/player_repository.h"
#include "row_marks_rig.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/folder/streamer_storage.h"
#include "sources/media_library/media_library_folders.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QList>
#include <QString>

namespace orvia::test::folder_usb_rig {

using namespace Qt::Literals::StringLiterals;
using namespace streamer_test_support;

inline const QString Usb2 = QStringLiteral("/storage/usb2");

// The storage root the folder tab hands the browser.
inline NetworkFolderEntry usbRoot()
{
    // The name ends in the replacement character U+FFFD, while the path does not; the view's root
    // label is expected to read plain USB2.
    return NetworkFolderEntry{.name = u"USB2\uFFFD"_s, .path = Usb2};
}

// The fake streamer with its storage tree, the folder use case over it, and the USB browser's
// services as the app object gives them: a test player, the shared view mode, a play type
// and an album check the test sets. The browser's clock is fake; the sockets are real.
struct UsbRig
{
    // The members are already built when this body runs. That works because the storage and the
    // media library hold a callback that returns the connection, not a copy taken when they were
    // made.
    UsbRig()
    {
        // Replaced before deviceId is read below, so the connection carries the id of the state
        // that stays in place.
        rig.fake.state() = FakeStreamerState::withStorage();
        connection = DeviceConnection{
            .ip = rig.fake.host(), .orviaToken = u"tok-1"_s, .deviceId = rig.fake.state().deviceId};
    }

    // The media type is compared exactly: VIDEO gets mp4 and iso, and any other text, even a
    // lower-case video, gets flac and mp3.
    [[nodiscard]] FolderUsbBrowsingView *makeView(
        QObject *page, const QString &mediaType = u"MUSIC"_s, NetworkFolderEntry root = usbRoot())
    {
        return screens.createUsbView(page, QVariant::fromValue(root), mediaType,
            mediaType == u"VIDEO"_s ? QStringList{u"mp4"_s, u"iso"_s}
                                    : QStringList{u"flac"_s, u"mp3"_s},
            0);
    }

    // Waits until the view's level is `path`, loaded.
    [[nodiscard]] static bool shows(FolderUsbBrowsingView &view, const QString &path)
    {
        // Path and loading flag are checked together, so that rows read afterwards belong to the
        // finished listing of this level.
        return waitForFake([&] {
            const FolderState &state = view.bloc()->state();
            return state.isBrowsing() && !state.loading && state.path() == path;
        });
    }

    // Counts over the whole log, whatever the method or the answer. To see only new requests, take
    // the count first and compare.
    [[nodiscard]] int received(const QString &path) const
    {
        int count = 0;
        for (const FakeStreamerRequest &request : rig.fake.requests()) {
            if (request.request.path == path)
                ++count;
        }
        return count;
    }
    // How many listings of `folder` the fake answered.
    [[nodiscard]] int listingsOf(const QString &folder) const
    {
        int count = 0;
        for (const FakeStreamerRequest &request : rig.fake.requests()) {
            if (request.request.path != u"/external_usb"_s)
                continue;
            // With false as the last argument a broken body gives a discarded value instead of an
            // exception, and is_object() then rejects it. The order of the checks matters: value()
            // throws on a non-object, and music has to be a non-empty array before its first item
            // is read. A body without musicType counts as 10, a listing; a play request with 11 is
            // skipped.
            const Json body = Json::parse(request.request.body.toStdString(), nullptr, false);
            if (!body.is_object() || body.value("musicType", 10) != 10 || !body.contains("music")
                || !body["music"].is_array() || body["music"].empty())
                continue;
            if (QString::fromStdString(body["music"][0].value("path", std::string())) == folder)
                ++count;
        }
        return count;
    }

    [[nodiscard]] static QStringList names(const FolderEntryModel &model)
    {
        QStringList seen;
        for (const FolderEntryRow &row : model.rows())
            seen.append(row.entry.name);
        return seen;
    }

    // The order of the members matters: the ones below take references to those above, and
    // destruction runs the other way, so the screens go first and the fake streamer last.
    StreamerRig rig;
    DeviceConnection connection;
    MusicRepository repository{rig.services.orviaMusic};
    MediaLibraryFolders mediaLibrary{
        [this] { return connection; }, rig.services.orviaMusic, repository};
    RecordingThumbUdp udp;
    PlayerRepository player{rig.services.orviaPlayer};
    MockMusicDataSource demo{MockMusicCatalogue{}};
    BusyController busy{Clock::instance()};
    FakeClock clock;
    StreamerStorage folders{busy, [this] { return connection; },
        StreamerStorage::Services{.music = rig.services.orviaMusic,
            .mediaLibrary = mediaLibrary,
            .thumbUdp = udp,
            .player = player,
            .demo = demo,
            .clock = clock}};
    EventController events;
    DialogService dialogs;
    ToastBloc toasts{clock};
    folder_tab_rig::PushRecorder router;
    TestPlayerBloc playerBloc;
    ViewModeBloc viewMode{false, std::nullopt};
    // Read each time the callback is called, so it can be changed up to the tap; the play request
    // carries the number as musicPlayType.
    int playType = 15;
    bool albumsFound = true;
    // The paths asked for, in order, whatever the answer was.
    QStringList albumChecks;
    // The callbacks capture this and the inputs point at members, so the rig has to stay where it
    // was built.
    FolderScreens screens{FolderScreens::Inputs{.folders = folders,
        .clock = clock,
        .events = &events,
        .dialogs = &dialogs,
        .toasts = &toasts,
        .router = &router,
        .player = &playerBloc,
        .viewMode = &viewMode,
        .folderHasAlbums = [this](QString checkPath) { return checkAlbums(std::move(checkPath)); },
        .musicPlayType = [this] { return playType; }}};

private:
    // The path is taken by value, so the coroutine's frame owns it and nothing dangles when the
    // caller's string is gone.
    QCoro::Task<bool> checkAlbums(QString checkPath)
    {
        albumChecks.append(checkPath);
        co_return albumsFound;
    }
};

} // namespace orvia::test::folder_usb_rig
