#pragma once

#include "app_wiring/member_cloud_rig.h"
#include "fakes/fake_streamer.h"
#include "fakes/fake_tidal.h"
#include "fakes/test_ca.h"
#include "interceptors/tidal/tidal_interceptor.h"
#include "orvia_one/app/app_dependencies.h"
#include "services/tidal/tidal_services.h"
#include "startup/startup_rig.h"

#include <functional>

namespace orvia::test {

// A Tidal login on the streamer for the fake Tidal's member.
inline Json tidalSession(const FakeTidal::Tokens &tokens)
{
    return Json{{"sessionId", "s-1"}, {"userId", 4711},
        {"refresh_token", tokens.refresh.toStdString()}, {"country_code", "SE"},
        {"user_id_name", "mina"}, {"authorization_token", tokens.access.toStdString()},
        {"soundQuality", 2}, {"highestSoundQuality", 2}};
}

// The start-up over a fake streamer and the fake Tidal (with the album "77", "Blue Train"),
// every Tidal address pointed at the fake, the streamer holding the Tidal login when
// `signedIn`.
struct FakeTidalRig
{
    explicit FakeTidalRig(bool signedIn)
    {
        using namespace Qt::Literals::StringLiterals;
        if (!tidal.start())
            return;
        const FakeTidal::Tokens tokens
            = tidal.signIn({.id = 4711, .username = u"mina"_s, .countryCode = u"SE"_s});
        tidal.addPlaylist(u"77"_s, u"Blue Train"_s, 5, u"albums"_s);
        if (signedIn)
            streamer.state().serviceSessions.insert(u"tidalPlay"_s, tidalSession(tokens));
        if (!streamer.start())
            return;
        AppStartUp::Steps steps = rig.connectedSteps(streamer);
        steps.loadSecurityContext
            = [services = ca.certificate(), device = streamer.caCertificate()] {
                  return member_cloud_rig::trustOf({services, device}, device);
              };
        if (rig.run(std::move(steps)).hasFailed())
            return;
        configureTidalServices(root().services(), TidalBases::allAt(tidal.origin()),
            {.clientId = FakeTidal::clientId(),
                .clientSecret = FakeTidal::clientSecret(),
                .redirectUri = FakeTidal::redirectUri()});
        started = !signedIn
            || rig.settleUntil([&] { return root().tidalInterceptor().currentUser().has_value(); });
    }

    AppDependencies &root() { return *rig.startUp->dependencies(); }
    // Real time for the sockets, the fake clock a little further on each look (the app's own
    // waits run on it; much more would time the streamer's health probes out under load).
    bool until(const std::function<bool()> &done)
    {
        return rig.settleUntil([&] {
            rig.clock.advance(100);
            return done();
        });
    }

    TestCa ca;
    FakeTidal tidal{&ca};
    FakeStreamer streamer;
    StartupRig rig;
    bool started = false;
};

} // namespace orvia::test
