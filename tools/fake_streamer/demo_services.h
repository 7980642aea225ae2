#pragma once

#include "core/json.h"
#include "core/rerovove_session_store.h"
#include "fakes/fake_apple_music.h"
#include "fakes/fake_bugs.h"
#include "fakes/fake_kugou.h"
#include "fakes/fake_qobuz.h"
#include "fakes/fake_rerovove.h"
#include "fakes/fake_tidal.h"
#include "fakes/test_ca.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace orvia::test {

// The demo's streaming services: the fakes of Tidal, Qobuz, Bugs, Apple Music and Kugou over
// https, each on its own port of one loopback address, their certificates from one CA, each
// with the demo's member signed in (the streamer holds the logins: streamerLogins()) and a few
// rows for its feeds from the demo's data (tools/fake_streamer/demo_services.json); beside
// them the classical video service's partners (Rerovove) with its free and premium pages.
class DemoServices
{
public:
    DemoServices();

    // Starts every fake on `address`, ports 8451 to 8456, and loads `data`:
    // {"<service>": {"records": {path: answer}, "answers": [{"method", "path", "body"}]}},
    // "records" for Tidal's records, "answers" for fixed answers of any service.
    bool start(const QHostAddress &address, const Json &data);
    [[nodiscard]] QString errorString() const { return m_error; }
    [[nodiscard]] QSslCertificate caCertificate() const { return m_ca.certificate(); }

    // The app's environment that points every service at its fake, one "NAME=value" a line.
    [[nodiscard]] QStringList environment() const;
    // Each fake's server, named as the demo's log names it ("tidal", …).
    [[nodiscard]] QList<std::pair<const char *, TestHttpServer *>> servers();

    // The demo member's login of each service as the streamer keeps it, by its session key.
    [[nodiscard]] static QList<std::pair<QString, Json>> streamerLogins();
    // The demo member's web session of the classical video service's pages, as the app keeps
    // it after a sign-in on them: the pages' auth entry and their cookie on the fake's host.
    [[nodiscard]] RerovoveSession rerovoveWebSession() const;
    // The developer token of Apple Music that the demo's cloud hands out.
    [[nodiscard]] static QString appleDeveloperToken();

private:
    TestCa m_ca{QStringLiteral("Orvia Demo Services CA")};
    FakeTidal m_tidal;
    FakeQobuz m_qobuz;
    FakeBugs m_bugs;
    FakeAppleMusic m_appleMusic;
    FakeKugou m_kugou;
    FakeRerovove m_rerovove;
    QString m_error;
};

} // namespace orvia::test
