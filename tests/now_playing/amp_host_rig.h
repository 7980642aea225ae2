#pragma once

#include "core/busy_controller.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "fakes/fake_amplifier.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "services/streamer/orvia_amp_dio_service.h"
#include "test_time_scale.h"
#include "usecases/amp_use_cases.h"
#include "usecases/amp_volume_scales.h"

#include <QStringList>

#include <functional>

namespace orvia::test {

// What the streamer's link and the amplifier say, as the volume controls come to see it.
enum class AmpSituation { none, on, notSelected, off, linkBroken };

// A fake amplifier on a loopback address of its own, linked through `streamer`'s amplifier-link
// calls, and the app's real amplifier use case and state holder over it. The orders the
// amplifier received are read back from its requests.
struct AmpHostRig
{
    AmpHostRig(FakeStreamer &streamer, BusyController &busy, OrviaPreferences &preferences,
        FakeClock &clock, std::function<DeviceConnection()> connection)
        : clock(clock)
        , use({.services = appDioServices(),
              .busy = busy,
              .preferences = preferences,
              .clock = clock,
              .connection = std::move(connection)})
    {
        using namespace Qt::Literals::StringLiterals;
        started = amplifier.start();
        appDioServices().orviaAmp.setAmpPort(amplifier.port());
        streamer.route(streamer_port::Control, "*", u"/remote_get_connect_amp_item"_s,
            [this](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(
                    200, linked.is_null() ? Json::object() : Json{{"data", linked}});
            });
        streamer.route(streamer_port::Control, "*", u"/remote_get_connect_amp_vol_select"_s,
            [this](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, Json{{"isAmpVolSelect", selected}});
            });
    }

    // Links an amplifier of `model` showing step `ui`, as `situation` says, and waits for the
    // state holder to load it; the amplifier's requests so far are forgotten.
    [[nodiscard]] bool link(AmpSituation situation, const QString &model, int ui)
    {
        FakeAmplifierState &fake = amplifier.state();
        fake.model = model;
        fake.state
            = situation == AmpSituation::off || situation == AmpSituation::linkBroken ? 0 : 1;
        fake.powerMode = 1;
        fake.reportsPowerMode = situation != AmpSituation::linkBroken;
        fake.volmin = 0;
        fake.volmax = 65535;
        fake.volume = amp_volume::uiToAmpRawVolume(ui, model, 0, fake.volmax, fake.volmin);
        selected = situation != AmpSituation::notSelected;
        linked = situation == AmpSituation::none
            ? Json()
            : Json{{"ip", amplifier.address().toStdString()}, {"model", model.toStdString()},
                {"name", "Amp"}, {"max_output_value", 0}, {"input", 1}};
        bloc.blocToLoadAmp();
        // The amplifier's second look at a standby state waits half a second of fake time.
        for (int round = 0; round < 40; ++round) {
            if (waitUntil([this] { return !bloc.isLoading(); }, std::chrono::milliseconds(50)))
                break;
            clock.advance(100);
        }
        const bool loaded = !bloc.isLoading();
        amplifier.server().clearRequests();
        return loaded && started;
    }

    // The orders the amplifier received, in order: "set <step>", "step 1", "step -1", "mute";
    // once `expected` of them have arrived, and a moment more, so that one too many shows too.
    [[nodiscard]] QStringList orders(qsizetype expected)
    {
        (void)waitUntil([&] { return received().size() >= expected; });
        (void)waitUntil([] { return false; }, std::chrono::milliseconds(150));
        return received();
    }

    // The orders received so far.
    [[nodiscard]] QStringList received()
    {
        using namespace Qt::Literals::StringLiterals;
        QStringList written;
        const FakeAmplifierState &fake = amplifier.state();
        for (const TestHttpRequest &request : amplifier.server().requests()) {
            if (request.method != "PUT")
                continue;
            const Json body = Json::parse(request.body.toStdString(), nullptr, false);
            if (request.path == u"/api/v1/volume"_s)
                written.append(u"set %1"_s.arg(amp_volume::calculateAmpUiVolume(
                    body.value("volume", 0), fake.model, 0, fake.volmax, fake.volmin)));
            else if (request.path == u"/api/v1/volstep"_s)
                written.append(body.value("dir", 0) == 1 ? u"step 1"_s : u"step -1"_s);
            else if (request.path == u"/api/v1/mute"_s)
                written.append(u"mute"_s);
        }
        return written;
    }

    FakeClock &clock;
    FakeAmplifier amplifier;
    bool started = false;
    Json linked;
    bool selected = true;
    AmpUseCases use;
    RemoteAmpBloc bloc{{.amp = use, .clock = clock}};
};

} // namespace orvia::test
