#pragma once

#include "tidal_test_support.h"

#include "real_time_wait.h"

#include "core/busy_controller.h"
#include "core/device_connection.h"
#include "fakes/fake_cloud.h"
#include "repositories/music_repository.h"
#include "services/cloud/cloud_services.h"
#include "sources/tidal/tidal_source.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <map>

namespace orvia::test::tidal_test_support {

using namespace Qt::Literals::StringLiterals;

inline const QString TrackQueue = u"/tidalPlay_set_queue"_s;
inline const QString VideoQueue = u"/tidalPlay_set_queue.video"_s;

inline ContentItem itemOf(ContentItemKind kind, const QString &id, Json raw = Json::object())
{
    raw["source"] = "TIDAL";
    return ContentItem{
        .kind = kind, .id = id, .title = {}, .subtitle = {}, .imageUrl = {}, .raw = std::move(raw)};
}

using orvia::test::waitForFake;

// Runs events for a short while, for a check that something does not happen.
inline void settle()
{
    QDeadlineTimer deadline(150);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The Tidal source over the fake Tidal and the fake streamer, signed in as the rig's user
// unless a test says otherwise.
struct SourceRig
{
    SourceRig() : source(inputs())
    {
        // The maker's cloud (share links, cloud rows) at a fake of its own, never the real one.
        r.started = r.started && cloud.start();
        configureCloudServices(
            r.services, CloudBases::of(Env(BuildType::Production, cloud.origin())));
        connection = DeviceConnection{.ip = r.streamer.host(), .orviaToken = u"tok-1"_s};
        user = TidalUser{.authToken = r.token(),
            .refreshToken = r.tokens.refresh,
            .countryCode = u"US"_s,
            .sessionId = u"session-4711"_s,
            .userId = 4711,
            .userName = u"mina"_s,
            .quality = 2};
    }

    // What the rig's source is made with; a test may make a source of its own with it.
    TidalSource::Inputs inputs()
    {
        return {.busy = busy,
            .device = [this] { return connection; },
            .login = login,
            .memberToken = [this] { return memberToken; },
            .services = {.content = r.content(),
                .play = r.play(),
                .share = r.services.orviaShare,
                .ziruzIruzPlay = r.services.ziruzIruzPlay},
            .sections = {.recent = r.services.orviaRecent,
                .playlist = r.services.orviaPlaylist,
                .member = r.services.orviaMember,
                .classic = r.services.orviaClassic,
                .music = music,
                .clock = Clock::instance()},
            .cloud = {},
            .newpipe = nullptr,
            .collectionFilter =
                [this](TidalMyCollectionSortSlot slot) {
                    const auto saved = filters.find(slot);
                    return saved != filters.end() ? saved->second
                                                  : TidalMyCollectionFilter::initial(slot);
                }};
    }

    // The login as `user` says, both for the catalogue and at once; the checks before play
    // are counted.
    class Login final : public TidalSession
    {
    public:
        explicit Login(SourceRig &rig) : m_rig(rig) { }
        [[nodiscard]] std::optional<TidalUser> currentUser() const override { return m_rig.user; }
        QCoro::Task<std::optional<TidalUser>> resolveCatalogIdentity() override
        {
            // A copy: QCoro's promise moves from an lvalue of another type than its result's.
            co_return std::optional<TidalUser>(m_rig.user);
        }
        QCoro::Task<> ensureDeviceSession(QString) override
        {
            ++m_rig.sessionChecks;
            co_return;
        }

    private:
        SourceRig &m_rig;
    };

    [[nodiscard]] Json lastBody(const QString &path) const
    {
        const auto request = r.streamer.lastRequestTo(path);
        return request ? request->json().value_or(Json()) : Json();
    }
    [[nodiscard]] int queueSends() const
    {
        return int(
            r.streamer.requestsTo(TrackQueue).size() + r.streamer.requestsTo(VideoQueue).size());
    }
    [[nodiscard]] QList<int> offsetsAsked(const QString &path) const
    {
        QList<int> offsets;
        for (const TestHttpRequest &request : r.tidal.requestsTo(path))
            offsets.append(request.query.queryItemValue(u"offset"_s).toInt());
        return offsets;
    }

    TidalRig r;
    FakeCloud cloud{&r.ca};
    MusicRepository music{r.services.orviaMusic};
    BusyController busy{Clock::instance()};
    DeviceConnection connection;
    std::optional<TidalUser> user;
    int sessionChecks = 0;
    Login login{*this};
    // The maker's cloud member's token; none: no member is signed in.
    std::optional<QString> memberToken;
    // The saved sorts of the collection lists, by slot; a slot without one sorts by date.
    std::map<TidalMyCollectionSortSlot, TidalMyCollectionFilter> filters;
    TidalSource source;
};

} // namespace orvia::test::tidal_test_support
