#pragma once

#include "core/busy_controller.h"
#include "core/device_connection.h"
#include "core/env.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_streamer.h"
#include "fakes/fake_streamer_radio.h"
#include "fakes/test_ca.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"
#include "process_http.h"
#include "real_time_wait.h"
#include "services/dio_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "sources/cloud/orvia_radio_source.h"
#include "sources/cloud/vuruz_irido_radio_cloud.h"
#include "temp_preferences.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia::test::vuruz_irido_rig {

using namespace Qt::Literals::StringLiterals;

// The radio cloud on the fake cloud (TLS from the test CA) and the fake streamer (TLS from its
// own CA), each on a loopback address of its own, reached through the app's client with the
// fake clock; the radio content source and the screen's use case over them, and a
// VuruzIridoBloc. `signedIn` false: nobody is signed in; `connected` false: no streamer.
struct Rig
{
    Rig()
    {
        started = cloud.start() && streamer.start();
        member = &cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        dio.init(clock, networkLog,
            DeviceSecurityContext(
                {cloud.caCertificate(), streamer.caCertificate()}, {streamer.caCertificate()}));
        env = Env(BuildType::Production, cloud.origin());
        services = std::make_unique<DioServices>(dio, env);
        const auto token = [this]() -> std::optional<QString> {
            if (!signedIn)
                return std::nullopt;
            return member->token;
        };
        content = std::make_unique<OrviaRadioSource>(
            busy, [this] { return connection(); }, token, services->vuruzIrido);
        cloudSide = std::make_unique<VuruzIridoRadioCloud>(*content, services->vuruzIrido, token);
        bloc = makeBloc();
    }

    ~Rig()
    {
        bloc.reset();
        if (const auto client = dio.client())
            client->close();
        QCoreApplication::processEvents();
    }

    [[nodiscard]] std::unique_ptr<VuruzIridoBloc> makeBloc()
    {
        return std::make_unique<VuruzIridoBloc>(VuruzIridoBloc::Inputs{.cloud = *cloudSide,
            .events = events,
            .controlBaseOf = [this] { return connection().controlApiBase(); }});
    }

    [[nodiscard]] DeviceConnection connection() const
    {
        if (!connected)
            return DeviceConnection{};
        return DeviceConnection{.ip = streamer.address().toString(),
            .orviaToken = u"dev-token"_s,
            .useHttps = true,
            .apiVersion = 9};
    }

    [[nodiscard]] const VuruzIridoState &state() const { return bloc->state(); }

    // The reply's answer: true, false for an empty reply, nothing when it failed.
    std::optional<bool> answer(QCoro::Task<ResultValue<bool>> reply)
    {
        const ResultValue<bool> result = QCoro::waitFor(std::move(reply));
        if (result.error)
            return std::nullopt;
        return result.data.value_or(false);
    }
    // The first fetch, as the screen adds it, to its loaded state.
    bool fetch() { return answer(bloc->fetch()) == true; }

    // `count` own channels of the member's (ids from the cloud), titled "Own 0" …
    void seedOwnChannels(int count)
    {
        Json &all = cloud.radioChannels();
        all = Json::array();
        for (int i = 0; i < count; ++i) {
            all.push_back(Json{{"id", 1000 + i}, {"title", "Own " + std::to_string(i)},
                {"url", "https://stream.invalid/own/" + std::to_string(i)},
                {"favorite", i % 3 == 0}});
        }
    }

    // The radio cloud's requests to `path` (without the query), in order.
    [[nodiscard]] QList<TestHttpRequest> radio(const QString &path) const
    {
        return cloud.requestsTo(u"/radio/v2"_s + path);
    }
    [[nodiscard]] QList<TestHttpRequest> radioRequests() const
    {
        QList<TestHttpRequest> found;
        for (const TestHttpRequest &request : cloud.requests()) {
            if (request.path.startsWith(u"/radio/v2"_s))
                found.append(request);
        }
        return found;
    }

    [[nodiscard]] static QStringList titles(const QList<RadioChannel> &channels)
    {
        QStringList out;
        for (const RadioChannel &channel : channels)
            out.append(channel.title);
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
    BusyController busy{clock};
    FakeCloud::Account *member = nullptr;
    bool signedIn = true;
    bool connected = true;
    std::unique_ptr<OrviaRadioSource> content;
    std::unique_ptr<VuruzIridoRadioCloud> cloudSide;
    std::unique_ptr<VuruzIridoBloc> bloc;
    bool started = false;
};

} // namespace orvia::test::vuruz_irido_rig
