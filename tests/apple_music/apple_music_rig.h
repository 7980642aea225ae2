/*
 * Wires the app's Apple Music login and content source to fake servers for Apple Music, the
 * maker's cloud and the streamer. A test builds the rig, checks `started`, seeds logins or canned
 * answers, runs a call on `session` or `source`, and then reads back the requests the fakes
 * recorded. Login and source work over the same services, and the source reaches the login through
 * hooks that forward to `session`. The free helpers at the end turn short single-quoted text into
 * JSON and content items.
 */
#pragma once

#include "app_error_key.h"
#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/device_connection.h"
#include "core/json.h"
#include "data/dtos/apple_music_dto.h"
#include "data/stores/apple_music_user_store.h"
#include "dio_services_rig.h"
#include "fakes/fake_apple_music.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_streamer.h"
#include "fakes/test_ca.h"
#include "process_http.h"
#include "services/apple_music/apple_music_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/apple_music/apple_music_login.h"
#include "sources/apple_music/apple_music_source.h"
#include "temp_preferences.h"

#include <QStringList>

namespace orvia::test::apple_music_rig {

using namespace Qt::Literals::StringLiterals;
using namespace streamer_test_support;

// Made-up tokens: the real ones come from the maker's cloud and the streamer only.
inline const QString DeveloperToken = u"dev-token-made-up"_s;
inline const QString UserToken = u"music-user-token-made-up"_s;
inline const QString AccountToken = u"orvia-account-made-up"_s;
inline const QString TokenPath = u"/v1/member/external/token"_s;
inline const QString SessionRead = u"/apple_music_get_session_info"_s;
inline const QString SessionWrite = u"/apple_music_set_session_info"_s;
inline const QString Queue = u"/apple_music_set_queue"_s;

// The fake Apple Music API and the fake cloud over TLS from one test CA, the fake streamer,
// the app's client trusting them, and the Apple Music session side and content source over
// them. The cloud hands out the developer token the fake Apple Music takes; the member is in
// the "kr" storefront.
struct AppleRig
{
    // The hooks capture `this` and read `connection` and `account` when they are called, so a test
    // may change either after construction. A rig has to stay where it was built, as a copy's
    // hooks would still point at the first one.
    AppleRig()
        : session(
            AppleMusicUserStore(*preferences),
            {.auth = services.appleMusicAuth,
                .play = services.appleMusicPlay,
                .account = services.orviaDeviceAccount},
            [this] { ++expired; }, [this] { return account; })
        , source({.busy = busy,
              .hooks = {.currentUser = [this] { return session.currentUser(); },
                  .device = [this] { return connection; },
                  .ensureShazamToken = [this] { return session.ensureShazamToken(); },
                  .shazamDevToken = [this] { return session.shazamDevToken(); },
                  .ensureDeviceSession =
                      [this](QString base) {
                          // Counts only the checks that come through the source's hook; a test
                          // calling `session.ensureDeviceSessionIfNeeded` directly leaves the
                          // counter as it is.
                          ++sessionChecks;
                          return session.ensureDeviceSessionIfNeeded(std::move(base));
                      },
                  .memberToken = [this] { return account; }},
              .services = {.content = services.appleMusicContent,
                  .auth = services.appleMusicAuth,
                  .play = services.appleMusicPlay,
                  .playlist = services.orviaPlaylist},
              .feedTracks = {},
              .sections = {},
              .clock = Clock::instance()})
    {
        // The servers start first because the addresses below are read from them. A failed start
        // skips the later ones but not the rest of the constructor, so a test must check `started`
        // before it relies on the rig.
        started = apple.start() && cloud.start() && streamer.start();
        dio.init(Clock::instance(), networkLog,
            DeviceSecurityContext(
                {ca.certificate(), streamer.caCertificate()}, {streamer.caCertificate()}));
        configureAppleMusicServices(
            services, AppleMusicBases{.api = apple.apiBase(), .cloud = cloud.origin() + u"/v1"_s});
        apple.setDeveloperToken(DeveloperToken);
        apple.addMember(UserToken, u"kr"_s);
        cloud.answerJson("GET", TokenPath, 200, Json{{"token", toStd(DeveloperToken)}});
        connection = DeviceConnection{.ip = streamer.host(), .orviaToken = u"tok-1"_s};
    }

    [[nodiscard]] QString base() const { return connection.controlApiBase().value_or(QString()); }
    // A new store over the same preferences the session was given, so it sees what the session
    // saved or cleared.
    [[nodiscard]] AppleMusicUserStore store() { return AppleMusicUserStore(*preferences); }
    Json &streamerSession() { return streamer.state().serviceSessions[u"apple_music"_s]; }
    // The streamer holds the member's login, in `storefront`.
    void streamerSignedIn(const QString &storefront = u"kr"_s)
    {
        // A null `storefront` leaves the key out, while an empty one writes it as "". The session
        // treats the two differently, so tests pick between QString() and u""_s on purpose.
        Json login{{"userToken", toStd(UserToken)}, {"displayName", "Mina"}};
        if (!storefront.isNull())
            login["storefront"] = toStd(storefront);
        streamerSession() = Json{{"APPLE_MUSIC_LoginUserItem", login}};
    }
    // The app and the streamer both hold the member's login.
    void signedIn()
    {
        // Only the member's login is put in place. The developer token is not fetched here; tests
        // that need it beforehand call `ensureShazamToken` themselves.
        streamerSignedIn();
        (void)store().save(AppleMusicUser{
            .userToken = UserToken, .storefront = u"kr"_s, .displayName = u"Mina"_s});
    }
    [[nodiscard]] int tokenFetches() const
    {
        int n = 0;
        for (const TestHttpRequest &request : cloud.requests())
            n += request.path == TokenPath ? 1 : 0;
        return n;
    }
    [[nodiscard]] int appleRequestsTo(const QString &path) const
    {
        int n = 0;
        for (const TestHttpRequest &request : apple.requests())
            n += request.path == path ? 1 : 0;
        return n;
    }
    [[nodiscard]] QStringList appleTargets() const
    {
        QStringList targets;
        for (const TestHttpRequest &request : apple.requests())
            targets.append(QString::fromUtf8(request.target));
        return targets;
    }
    [[nodiscard]] Json lastQueueBody() const
    {
        // No queue request and a body that does not parse both give a null Json; `queueSends`
        // tells them apart.
        const auto request = streamer.lastRequestTo(Queue);
        return request ? request->json().value_or(Json()) : Json();
    }
    [[nodiscard]] int queueSends() const { return int(streamer.requestsTo(Queue).size()); }
    [[nodiscard]] int sessionReads() const { return int(streamer.requestsTo(SessionRead).size()); }

    // Declaration order is construction order: the preferences, servers, services and hook state
    // must stand above `session` and `source`, which are built from them and are destroyed before
    // them.
    TempPreferences preferences;
    NetworkLog networkLog;
    TestCa ca;
    FakeAppleMusic apple{&ca};
    FakeCloud cloud{&ca};
    FakeStreamer streamer;
    OrviaHttpDio dio{testHttpOptions()};
    DioServices services{dio, Env::current()};
    BusyController busy{Clock::instance()};
    DeviceConnection connection;
    std::optional<QString> account = AccountToken;
    int expired = 0;
    int sessionChecks = 0;
    AppleMusicLogin session;
    AppleMusicSource source;
    bool started = false;
};

[[nodiscard]] inline Json js(const char *text)
{
    return parseJson(sq(text)).value_or(Json());
}

// The same for a table's text column.
[[nodiscard]] inline Json jq(const QString &text)
{
    // Every single quote becomes a double one, so {'id':'A1'} parses but a value with an
    // apostrophe does not. Text that fails to parse gives a null Json instead of an error.
    return parseJson(QString(text).replace(u'\'', u'"')).value_or(Json());
}

// An Apple Music item as the source builds it from `resource` (written with single quotes).
[[nodiscard]] inline ContentItem itemOf(const char *resource)
{
    return AppleMusicDto::item(js(resource)).value_or(ContentItem{});
}

} // namespace orvia::test::apple_music_rig
