#pragma once

#include "../device_control/device_control_rig.h"
#include "core/equalizer_local_store.h"
#include "dio_services_rig.h"
#include "requests_in_flight.h"
#include "services_streamer/streamer_test_support.h"
#include "test_time_scale.h"
#include "usecases/equalizer_use_cases.h"

#include <QTest>

#include <functional>

namespace orvia::test {

// The fake streamer's equaliser, its interceptor and the snapshot store in the rig's own
// preferences. Whatever a test leaves running reaches the fake before the fake stops, and the
// fake stops before its routes' state goes.
struct EqualizerStreamerRig : DeviceControlRig
{
    static inline const QString SetPath = QStringLiteral("/remote_equalizer_set");
    static inline const QString GetPath = QStringLiteral("/remote_equalizer_get");

    ~EqualizerStreamerRig()
    {
        drain();
        streamer.fake.stop();
    }

    std::shared_ptr<RequestsInFlight> inFlight = RequestsInFlight::watch(*processHttp().client());
    EqualizerUseCases eq{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    EqualizerLocalStore store{*streamer.preferences};

    // The writes the fake took of one request type ("type" of the body, saves into a mode
    // left out), in order.
    [[nodiscard]] QList<Json> writes(int type) const
    {
        QList<Json> found;
        for (const Json &body : bodies(SetPath)) {
            if (body.value("type", -1) == type && !body.value("isSave", false))
                found.append(body);
        }
        return found;
    }
    [[nodiscard]] QList<Json> saves() const
    {
        QList<Json> found;
        for (const Json &body : bodies(SetPath)) {
            if (body.value("isSave", false))
                found.append(body);
        }
        return found;
    }
    [[nodiscard]] QList<Json> gainWrites() const { return writes(2); }
    [[nodiscard]] int writeCount() const { return int(streamer.fake.requestsTo(SetPath).size()); }
    [[nodiscard]] int readsOf(int type, int mode) const
    {
        int count = 0;
        for (const Json &body : bodies(GetPath))
            count += body.value("type", -1) == type && body.value("eqMode", -1) == mode;
        return count;
    }

    // Every request started so far has had its answer, and what those answers began has run
    // up to its next wait (the event loop runs in real time meanwhile, the fake clock stands
    // still); a read is sent behind them first.
    void drain()
    {
        if (connection.ip && !connection.ip->isEmpty())
            static_cast<void>(streamer_test_support::run(eq.fetchVisibility()));
        (void)waitUntil([this] { return inFlight->isIdle(); });
    }
    [[nodiscard]] static bool waitUntil(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, scaledMs(5000));
    }

private:
    [[nodiscard]] QList<Json> bodies(const QString &path) const
    {
        QList<Json> found;
        for (const FakeStreamerRequest &request : streamer.fake.requestsTo(path))
            found.append(request.json().value_or(Json()));
        return found;
    }
};

} // namespace orvia::test
