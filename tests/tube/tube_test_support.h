#pragma once

#include "cloud/cloud_test_support.h"
#include "core/busy_controller.h"
#include "core/device_connection.h"
#include "core/lenient_json.h"
#include "fakes/fake_video_proxy.h"
#include "sources/tube/tube_source.h"

#include <memory>

namespace orvia::test::tube_test_support {

using namespace Qt::Literals::StringLiterals;
using namespace cloud_test_support;

// Video ids of the form the video site uses.
inline const QString VideoA = u"aaaaaaaaaa1"_s;
inline const QString VideoB = u"bbbbbbbbbb2"_s;

// The video source over the fake cloud, the fake video proxy (from the cloud's test CA) and a
// plain-http fake streamer, signed in as the rig's member.
struct TubeRig
{
    TubeRig()
    {
        started = rig.started && proxy.start();
        rig.services.newpipe.setBases({.proxy = proxy.origin() + u"/newpipe/v1"_s,
            .web = proxy.origin() + u"/pc"_s,
            .watch = u"https://www.youtube.com"_s});
        connection = DeviceConnection{
            .ip = rig.streamerAddress(), .orviaToken = u"tok-1"_s, .useHttps = false};
        tube = std::make_unique<TubeSource>(
            TubeSource::Inputs{.device = [this] { return connection; },
                .memberToken
                = [this] { return signedIn ? std::optional(rig.token()) : std::nullopt; },
                .busy = &busy},
            TubeSource::Services{.newpipe = rig.services.newpipe,
                .member = rig.services.ziruzIruzMember,
                .playlist = rig.services.orviaPlaylist,
                .player = rig.services.orviaPlayer,
                .share = rig.services.orviaShare,
                .play = rig.services.ziruzIruzPlay});
    }

    // What the streamer received on `path`.
    [[nodiscard]] QList<TestHttpRequest> streamerSends(const QString &path) const
    {
        QList<TestHttpRequest> found;
        for (const TestHttpRequest &request : rig.streamer.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }
    // The cloud requests on `path`.
    [[nodiscard]] QList<TestHttpRequest> cloudRequests(const QString &path) const
    {
        QList<TestHttpRequest> found;
        for (const TestHttpRequest &request : rig.cloud.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }
    [[nodiscard]] QList<TestHttpRequest> proxyRequests(const QString &path) const
    {
        return proxy.requestsTo(path);
    }

    CloudRig rig;
    FakeVideoProxy proxy{&rig.ca};
    BusyController busy{Clock::instance()};
    DeviceConnection connection;
    bool signedIn = true;
    bool started = false;
    std::unique_ptr<TubeSource> tube;
};

[[nodiscard]] inline ContentItem itemOf(ContentItemKind kind, const QString &id, Json raw)
{
    return ContentItem{.kind = kind, .id = id, .raw = std::move(raw)};
}

// A video record as the cloud and the proxy send one.
[[nodiscard]] inline Json videoRecord(const QString &id, const QString &title = u"Video"_s)
{
    return Json{{"clientKey", id.toStdString()}, {"title", title.toStdString()}, {"duration", 65}};
}

[[nodiscard]] inline QStringList idsOf(const QList<ContentItem> &items)
{
    QStringList ids;
    for (const ContentItem &item : items)
        ids.append(item.id);
    return ids;
}

} // namespace orvia::test::tube_test_support
