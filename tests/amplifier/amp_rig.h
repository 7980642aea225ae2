#pragma once

#include "dio_services_rig.h"
#include "fake_clock.h"
#include "fakes/fake_amplifier.h"
#include "fakes/fake_streamer_control.h"
#include "fakes/test_http_server.h"
#include "repositories/process_streamer_rig.h"
#include "services/streamer/orvia_amp_dio_service.h"

namespace orvia::test {

// A fake streamer with its amplifier-link endpoints, a fake amplifier on a loopback address
// and port of its own, and a firmware server, all reached through the process-wide client.
// The fake clock is the app's clock for the rig's lifetime. One per test function.
struct AmpRig
{
    AmpRig()
    {
        started = streamer.started && amplifier.start() && firmware.listen();
        auto &service = appDioServices().orviaAmp;
        service.setAmpPort(amplifier.port());
        service.setFirmwareServerBase(firmware.baseUrl());
    }

    [[nodiscard]] QString ampIp() const { return amplifier.address(); }
    [[nodiscard]] QString base() const { return *streamer.connection().controlApiBase(); }
    [[nodiscard]] FakeControlState &link() { return control.state(); }
    // Answers `path` of the amplifier ("power", "all", …) with `status` and `body`.
    void answerAmp(const QByteArray &method, const QString &path, int status, QByteArray body)
    {
        amplifier.server().route(method, QStringLiteral("/api/v1/") + path,
            TestHttpServer::reply(status, std::move(body), "application/json"));
    }

    FakeClock clock;
    ProcessStreamerRig streamer;
    FakeStreamerControl control{streamer.fake, clock};
    FakeAmplifier amplifier;
    TestHttpServer firmware;
    bool started = false;
};

} // namespace orvia::test
