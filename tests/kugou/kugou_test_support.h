#pragma once

#include "dio_services_rig.h"
#include "fakes/fake_kugou.h"
#include "fakes/fake_streamer.h"
#include "fakes/test_ca.h"
#include "process_http.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/kugou/kugou_auth_dio_service.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "services/kugou/kugou_play_dio_service.h"
#include "services/network_log/network_log.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "services_streamer/streamer_test_support.h"
#include "temp_preferences.h"

#include <QTest>

namespace orvia::test::kugou_test_support {

using namespace Qt::Literals::StringLiterals;
using namespace streamer_test_support;

// Made-up settings of the right form: never those of a real registration.
inline const QString Salt = u"0123456789abcdef0123456789abcdef"_s;
inline const QString PartnerId = u"90001"_s;

[[nodiscard]] inline Json js(const char *text)
{
    return Json::parse(sq(text).toStdString());
}

[[nodiscard]] inline QString jt(const Json &value)
{
    return QString::fromStdString(value.dump());
}

// The Kugou fake and a fake streamer, and the app's client trusting both, with the Kugou
// services pointed at the fake.
struct KugouRig
{
    KugouRig()
    {
        started = kugou.start() && streamer.start();
        const QSslCertificate streamerRoot = streamer.caCertificate();
        dio.init(Clock::instance(), networkLog,
            DeviceSecurityContext({ca.certificate(), streamerRoot}, {streamerRoot}));
        const KugouConfig config{
            .apiOrigin = kugou.origin(), .signingSalt = Salt, .partnerId = PartnerId};
        services.kugouAuth.setConfig(config);
        services.kugouContent.setConfig(config);
        streamer.route(streamer_port::Control, "POST", u"/kugouPlay_set_queue"_s,
            TestHttpServer::json(200, js("{'code':'OK'}")));
    }

    // Usage reports are sent without waiting for them: a test that saw one arrive lets its
    // answer reach the client before the client goes, so that no retry outlives the rig.
    ~KugouRig()
    {
        for (const TestHttpRequest &request : kugou.requests()) {
            if (request.path.startsWith(u"/bi_report/"_s)) {
                QTest::qWait(150);
                break;
            }
        }
    }
    KugouRig(const KugouRig &) = delete;
    KugouRig &operator=(const KugouRig &) = delete;

    [[nodiscard]] QString base() const { return streamer.controlBase(); }
    // The bodies the fake Kugou received at `path`, in order.
    [[nodiscard]] QList<Json> bodiesAt(const QString &path) const
    {
        QList<Json> bodies;
        for (const TestHttpRequest &request : kugou.requests()) {
            if (request.path == path)
                bodies.append(request.json().value_or(Json()));
        }
        return bodies;
    }
    [[nodiscard]] int requestsTo(const QString &path) const { return int(bodiesAt(path).size()); }
    void answer(const QString &path, const char *reply) { kugou.answer(path, 200, sq(reply)); }
    [[nodiscard]] QList<Json> queuesSent() const
    {
        QList<Json> bodies;
        for (const auto &request : streamer.requestsTo(u"/kugouPlay_set_queue"_s))
            bodies.append(request.json().value_or(Json()));
        return bodies;
    }

    TempPreferences preferences;
    NetworkLog networkLog;
    TestCa ca;
    FakeKugou kugou{Salt, &ca};
    FakeStreamer streamer;
    OrviaHttpDio dio{testHttpOptions()};
    DioServices services{dio, Env::current()};
    bool started = false;
};

} // namespace orvia::test::kugou_test_support
