/*
 * Builds the music library's objects over two local servers, a fake streamer and a video search,
 * so that a test sets what both answer and then reads back what they were asked. `LibraryRig` owns
 * the whole chain: its members take references to those declared above them, and the library and
 * the music source ask for the connection through a callback. `musicDb()` picks out the requests
 * the streamer got, and `queryWords()` turns one's query into a string to compare.
 */
#pragma once

#include "core/artist_image_override_store.h"
#include "core/busy_controller.h"
#include "core/clock.h"
#include "data/dtos/mock_music_data_source.h"
#include "repositories/music_repository.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/content_artist_image_fill.h"
#include "sources/music/music_library.h"
#include "sources/music/music_source.h"
#include "sources/music/usb_mount_roots.h"

#include <QList>
#include <QStringList>
#include <QUrlQuery>

namespace orvia::test::music_library_rig {

using namespace Qt::Literals::StringLiterals;
using namespace streamer_test_support;

// The video-search proxy on a loopback address of its own (plain http), so that no search leaves
// the machine: every search is answered with `videos` made-up videos ("video000001" …), or
// with `status` when that is not 200; the queries are recorded.
struct VideoSearchStub
{
    explicit VideoSearchStub(NewpipeDioService &newpipe)
    {
        started = server.listen();
        // The handler holds `this`, so the stub must stay at the address it was built at. `status`
        // and `videos` are read at each request, so a test can change them between two searches.
        server.route("GET", u"/newpipe/v1/search"_s,
            [this](const std::shared_ptr<TestHttpExchange> &exchange) {
                // Noted before the status is looked at, so a search answered with a failure is in
                // the list too.
                queries.append(
                    exchange->request().query.queryItemValue(u"query"_s, QUrl::FullyDecoded));
                if (status != 200) {
                    exchange->respond(status, "broken");
                    return;
                }
                // Starts as an array, not null, so that `videos` at 0 still answers with an empty
                // list.
                Json info = Json::array();
                for (int i = 1; i <= videos; ++i)
                    info.push_back(Json{{"videoId", u"video%1"_s.arg(i, 6, 10, QChar(u'0'))},
                        {"title", u"Video %1"_s.arg(i)}});
                exchange->respond(200, QByteArray::fromStdString(Json{{"info", info}}.dump()),
                    {{"Content-Type", "application/json"}});
            });
        newpipe.setBases(NewpipeBases{.proxy = server.baseUrl() + u"/newpipe/v1"_s,
            .web = server.baseUrl() + u"/pc"_s,
            .watch = server.baseUrl()});
    }

    TestHttpServer server;
    // What listen() returned; the constructor goes on either way, so a failure shows only here.
    bool started = false;
    int videos = 3;
    int status = 200;
    QStringList queries;
};

// The fake streamer with its two-disc library, and the music library's objects over it, as
// the composition root builds them.
struct LibraryRig
{
    explicit LibraryRig(FakeStreamerState state = FakeStreamerState::withMultiDiscLibrary())
    {
        // The state goes in first: the connection below takes its device id from it, so both name
        // the same device.
        rig.fake.state() = std::move(state);
        connection = DeviceConnection{
            .ip = rig.fake.host(), .orviaToken = u"tok-1"_s, .deviceId = rig.fake.state().deviceId};
    }

    [[nodiscard]] QList<FakeStreamerRequest> musicDb(
        const QString &path, const QByteArray &method) const
    {
        QList<FakeStreamerRequest> found;
        // One path may be asked on several ports, so the port and the method are compared as well.
        for (const FakeStreamerRequest &request : rig.fake.requestsTo(path)) {
            if (request.port == streamer_port::MusicDatabase && request.request.method == method)
                found.append(request);
        }
        return found;
    }

    StreamerRig rig;
    VideoSearchStub videoSearch{rig.services.newpipe};
    // Filled in the constructor's body, after every member is built. The callbacks below read it
    // at each call, so a test that changes it changes what the library and the source get next.
    DeviceConnection connection;
    MusicRepository repository{rig.services.orviaMusic};
    MockMusicDataSource demo{MockMusicCatalogue{}};
    MusicLibrary library{repository, demo, [this] { return connection; }};
    BusyController busy{Clock::instance()};
    UsbMountRoots mountRoots{Clock::instance(), rig.services.orviaMusic};
    ArtistImageOverrideStore artistImageOverrides;
    ContentArtistImageFill artistImages{artistImageOverrides};
    MusicSource content{busy, [this] { return connection; }, library,
        [] { return std::optional<QString>(); },
        MusicSource::Services{.music = rig.services.orviaMusic,
            .queue = rig.services.orviaQueue,
            .mountRoots = mountRoots,
            .newpipe = rig.services.newpipe,
            .artistImages = artistImages}};
};

// The query a request carried, as "key=value" words in the order sent.
inline QString queryWords(const FakeStreamerRequest &request)
{
    // For "?id=7&name=a%20b" this gives "id=7 name=a b"; no query gives an empty string.
    QStringList words;
    for (const auto &[key, value] : request.request.query.queryItems(QUrl::FullyDecoded))
        words.append(key + u'=' + value);
    return words.join(u' ');
}

} // namespace orvia::test::music_library_rig
