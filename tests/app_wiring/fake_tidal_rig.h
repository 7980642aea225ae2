#pragma once

#include "app_wiring/member_cloud_rig.h"
#include "fakes/fake_streamer.h"
#include "fakes/fake_tidal.h"
#include "fakes/test_ca.h"
#include "orvia_one/app/app_dependencies.h"
#include "services/tidal/tidal_services.h"
#include "sources/tidal/tidal_login.h"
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

// The fake Tidal with its member "mina" (id 4711) and the album "77", "Blue Train", made
// before a start-up over a fake streamer: it puts the member's Tidal login on the streamer,
// has the start-up trust it beside the streamer, and points every Tidal address of the
// started app at it.
struct FakeTidalService
{
    explicit FakeTidalService(const TestCa &ca) : ca(ca), tidal(&ca)
    {
        using namespace Qt::Literals::StringLiterals;
        if (!tidal.start())
            return;
        tokens = tidal.signIn({.id = 4711, .username = u"mina"_s, .countryCode = u"SE"_s});
        tidal.addPlaylist(u"77"_s, u"Blue Train"_s, 5, u"albums"_s);
        started = true;
    }

    void signInOn(FakeStreamerState &state) const
    {
        state.serviceSessions.insert(QStringLiteral("tidalPlay"), tidalSession(tokens));
    }
    void trust(AppStartUp::Steps &steps, const FakeStreamer &streamer) const
    {
        steps.loadSecurityContext
            = [services = ca.certificate(), device = streamer.caCertificate()] {
                  return member_cloud_rig::trustOf({services, device}, device);
              };
    }
    void pointAt(AppDependencies &root) const
    {
        configureTidalServices(root.services(), TidalBases::allAt(tidal.origin()),
            {.clientId = FakeTidal::clientId(),
                .clientSecret = FakeTidal::clientSecret(),
                .redirectUri = FakeTidal::redirectUri()});
    }

    const TestCa &ca;
    FakeTidal tidal;
    FakeTidal::Tokens tokens = {};
    bool started = false;
};

// The start-up over a fake streamer and the fake Tidal, the streamer holding the Tidal login
// when `signedIn`.
struct FakeTidalRig
{
    explicit FakeTidalRig(bool signedIn)
    {
        if (!service.started)
            return;
        if (signedIn)
            service.signInOn(streamer.state());
        if (!streamer.start())
            return;
        AppStartUp::Steps steps = rig.connectedSteps(streamer);
        service.trust(steps, streamer);
        if (rig.run(std::move(steps)).hasFailed())
            return;
        service.pointAt(root());
        started = !signedIn
            || rig.settleUntil([&] { return root().tidalLogin().currentUser().has_value(); });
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
    FakeTidalService service{ca};
    FakeTidal &tidal = service.tidal;
    FakeStreamer streamer;
    StartupRig rig;
    bool started = false;
};

} // namespace orvia::test
