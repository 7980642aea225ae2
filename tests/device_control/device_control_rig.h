#pragma once

#include "core/busy_controller.h"
#include "fake_clock.h"
#include "fakes/fake_streamer_control.h"
#include "repositories/process_streamer_rig.h"
#include "services/http/orvia_http_dio.h"

#include <QObject>

namespace orvia::test {

// A fake streamer with its control endpoints, the busy counter the use cases send under, and
// the connection they read; tests clear `connection` to stand for "no streamer".
struct DeviceControlRig
{
    DeviceControlRig()
    {
        QObject::connect(&busy, &BusyController::changed, &busy,
            [this] { peakBusy = std::max(peakBusy, busy.activeCount()); });
    }

    [[nodiscard]] std::function<DeviceConnection()> connectionGetter()
    {
        return [this] { return connection; };
    }
    [[nodiscard]] FakeControlState &state() { return control.state(); }
    [[nodiscard]] int requestCount() const { return int(streamer.fake.requests().size()); }

    FakeClock clock;
    ProcessStreamerRig streamer;
    FakeStreamerControl control{streamer.fake, clock};
    BusyController busy{clock};
    DeviceConnection connection = streamer.connection();
    // The most device sends that were in flight at once.
    int peakBusy = 0;
};

} // namespace orvia::test
