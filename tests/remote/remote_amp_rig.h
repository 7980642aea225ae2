#pragma once

#include "amplifier/amp_rig.h"
#include "core/busy_controller.h"
#include "device_search/fake_device_discovery.h"
#include "fakes/test_http_server.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "process_http.h"
#include "requests_in_flight.h"
#include "services/records/amp_network_crypto.h"
#include "test_time_scale.h"
#include "usecases/amp_use_cases.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

namespace orvia::test {

// The amplifier network key of the tests.
inline const QByteArray TestAmpKey = QByteArrayLiteral("0123456789abcdef");

// A fake amplifier of `model`, on and linked to the fake streamer, which has it as its volume
// host; the real amplifier use case over both, and the state holder over it, as the
// composition root builds them. A test changes the fakes before it loads.
struct RemoteAmpRig : AmpRig
{
    explicit RemoteAmpRig(const QString &model = QStringLiteral("TB190"))
    {
        FakeAmplifierState &fake = amplifier.state();
        fake.model = model;
        fake.state = 1;
        fake.powerMode = 1;
        fake.volmin = 0;
        fake.volmax = 65535;
        link().ampVolSelect = true;
        linkAt(ampIp(), model);
        inFlight = RequestsInFlight::watch(*processHttp().client());
    }

    // The streamer links the amplifier at `ip`.
    void linkAt(const QString &ip, const QString &model)
    {
        link().connectAmp = Json{{"ip", ip.toStdString()}, {"model", model.toStdString()},
            {"name", "Amp"}, {"max_output_value", 0}, {"isPowerLink", true}, {"input", 1},
            {"mac", amplifier.state().mac.toStdString()}};
    }

    void makeBloc()
    {
        bloc = std::make_unique<RemoteAmpBloc>(RemoteAmpBloc::Inputs{
            .amp = amp, .clock = clock, .discovery = &discovery, .refreshStreamerVolume = [this] {
                ++streamerVolumeRefreshes;
            }});
        changes = std::make_unique<QSignalSpy>(bloc.get(), &BlocBase::stateChanged);
    }

    [[nodiscard]] const RemoteAmpState &state() const { return bloc->state(); }

    // Processes the sockets (fake time stands still) until `condition` holds.
    [[nodiscard]] bool until(const std::function<bool()> &condition)
    {
        return waitUntil(condition);
    }
    // Moves fake time on in small steps, with the sockets served between them, until
    // `condition` holds or `limit` of fake time has passed: for waits that sit on the clock.
    [[nodiscard]] bool untilAdvancing(const std::function<bool()> &condition,
        std::chrono::milliseconds limit = scaledBudget(std::chrono::seconds(5)))
    {
        for (std::chrono::milliseconds spent{0}; spent <= limit;
             spent += std::chrono::milliseconds(100)) {
            if (waitUntil(condition, std::chrono::milliseconds(50)))
                return true;
            clock.advance(std::chrono::milliseconds(100));
        }
        return condition();
    }
    // Loads, and waits for the load to end.
    [[nodiscard]] bool load()
    {
        if (!bloc)
            makeBloc();
        bloc->blocToLoadAmp();
        return until([this] { return !state().isLoading; });
    }
    // Processes the sockets until every request sent has had its answer, and what those
    // answers began has run up to its next wait; fake time stands still.
    [[nodiscard]] bool settled()
    {
        return until([this] {
            clock.settle();
            return inFlight->isIdle();
        });
    }
    // settled() at every 100 ms step of fake time over `span`: for what a page starts on the
    // clock as it opens.
    [[nodiscard]] bool settledAcross(std::chrono::milliseconds span)
    {
        for (std::chrono::milliseconds spent{0}; spent < span;
             spent += std::chrono::milliseconds(100)) {
            if (!settled())
                return false;
            clock.advance(std::chrono::milliseconds(100));
        }
        return settled();
    }
    // A moment more of the sockets, for a check that nothing more comes: after a wait for what
    // was to come (settled(), until()), never instead of it.
    void drain()
    {
        (void)waitUntil([] { return false; }, std::chrono::milliseconds(150));
    }

    [[nodiscard]] int ampRequests(const QString &path) const
    {
        return amplifier.requestCount(path);
    }
    // The last raw volume the amplifier was told; -1 when none.
    [[nodiscard]] int lastSentVolume() const
    {
        const TestHttpRequest request = amplifier.lastRequestTo(QStringLiteral("volume"));
        if (request.path.isEmpty())
            return -1;
        return int(Json::parse(request.body.toStdString()).value("volume", -1));
    }

    // A search by MAC still waiting ends with the test.
    ~RemoteAmpRig()
    {
        bloc.reset();
        for (const std::weak_ptr<DeviceStream> &stream : std::as_const(discovery.streams)) {
            if (const auto open = stream.lock())
                open->close();
        }
        drain();
    }

    BusyController busy{clock};
    DeviceConnection connection = streamer.connection();
    AmpNetworkCrypto crypto{TestAmpKey};
    AmpUseCases amp{{.services = appDioServices(),
        .busy = busy,
        .preferences = streamer.preferences.prefs(),
        .clock = clock,
        .connection = [this] { return connection; },
        .crypto = &crypto}};
    FakeDeviceDiscovery discovery;
    int streamerVolumeRefreshes = 0;
    std::unique_ptr<RemoteAmpBloc> bloc;
    std::unique_ptr<QSignalSpy> changes;
    std::shared_ptr<RequestsInFlight> inFlight;
};

} // namespace orvia::test
