#pragma once

#include "core/device_connection.h"
#include "core/env.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_streamer.h"
#include "fakes/fake_streamer_radio.h"
#include "fakes/test_ca.h"
#include "orvia_one/features/radio/bloc/radio_bloc.h"
#include "process_http.h"
#include "real_time_wait.h"
#include "services/dio_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "temp_preferences.h"
#include "usecases/radio_use_cases.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia::test::radio_rig {

using namespace Qt::Literals::StringLiterals;

// The streamer's own radio list on the fake streamer (TLS from its own CA) and the radio
// directory on the fake cloud (TLS from the test CA), each on a loopback address of its own,
// reached through the app's client with the fake clock; a RadioBloc over them.
// `connected` false: no streamer (the connection keeps its device token).
struct RadioRig
{
    RadioRig()
    {
        started = cloud.start() && streamer.start();
        dio.init(clock, networkLog,
            DeviceSecurityContext(
                {cloud.caCertificate(), streamer.caCertificate()}, {streamer.caCertificate()}));
        env = Env(BuildType::Production, cloud.origin());
        services = std::make_unique<DioServices>(dio, env);
        radio = std::make_unique<RadioUseCases>(RadioUseCases::Inputs{.service = services->radio,
            .connection = [this] { return connection(); },
            .memberToken = [this] { return memberToken; }});
        bloc = std::make_unique<RadioBloc>(
            RadioBloc::Inputs{.radio = *radio, .events = events, .clock = clock});
    }

    ~RadioRig()
    {
        bloc.reset();
        if (const auto client = dio.client())
            client->close();
        QCoreApplication::processEvents();
    }

    [[nodiscard]] DeviceConnection connection() const
    {
        if (!connected)
            return DeviceConnection{.orviaToken = u"dev-token"_s};
        return DeviceConnection{.ip = streamer.address().toString(),
            .orviaToken = u"dev-token"_s,
            .useHttps = true,
            .apiVersion = 9};
    }

    [[nodiscard]] FakeRadioList &list() { return streamer.radio(); }
    [[nodiscard]] const RadioState &state() const { return bloc->state(); }

    // The reply's answer: true, false for an empty reply, nothing when it failed.
    std::optional<bool> answer(QCoro::Task<ResultValue<bool>> reply)
    {
        const ResultValue<bool> result = QCoro::waitFor(std::move(reply));
        if (result.error)
            return std::nullopt;
        return result.data.value_or(false);
    }

    // Fetches as a change of streamer does (loading first) and waits for the loaded state.
    bool fetch()
    {
        bloc->add(RadioLoadingEvent{});
        bloc->add(RadioFetchEvent{});
        return waitForLoaded();
    }
    bool waitForLoaded()
    {
        return waitForFake([this] { return state().status != RadioStatus::Loading; });
    }

    // The JSON bodies the streamer got on `path`, compact.
    [[nodiscard]] QStringList streamerBodies(const QString &path) const
    {
        QStringList bodies;
        for (const FakeStreamerRequest &request : streamer.requestsTo(path))
            bodies.append(toJsonText(request.json().value_or(Json())));
        return bodies;
    }
    [[nodiscard]] int favoriteReads() const
    {
        int reads = 0;
        for (const FakeStreamerRequest &request :
            streamer.requestsTo(u"/get.radio.user.channels.item"_s)) {
            if (memberText(request.json().value_or(Json()), "filter") == u"fav"_s)
                ++reads;
        }
        return reads;
    }
    [[nodiscard]] QList<Json> cloudBodies(const char *rest) const
    {
        QList<Json> bodies;
        for (const TestHttpRequest &request :
            cloud.requestsTo(u"/v2/rest/orvia/"_s + QString::fromLatin1(rest)))
            bodies.append(request.json().value_or(Json()));
        return bodies;
    }

    [[nodiscard]] static QStringList names(const QList<RadioChItem> &channels)
    {
        QStringList out;
        for (const RadioChItem &channel : channels)
            out.append(channel.name());
        return out;
    }

    // First: the app-wide clock before the client reads it.
    FakeClock clock;
    TempPreferences preferences;
    NetworkLog networkLog;
    TestCa ca;
    FakeCloud cloud{&ca};
    FakeStreamer streamer;
    OrviaHttpDio dio{testHttpOptions()};
    Env env;
    std::unique_ptr<DioServices> services;
    EventController events;
    bool connected = true;
    std::optional<QString> memberToken = u"member-token"_s;
    std::unique_ptr<RadioUseCases> radio;
    std::unique_ptr<RadioBloc> bloc;
    bool started = false;
};

} // namespace orvia::test::radio_rig
