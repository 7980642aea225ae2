#pragma once

#include "core/json.h"
#include "fakes/fake_service_host.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

namespace orvia::test {

// The Kugou open API for tests, on one HTTPS host. Every request is a POST of a JSON body whose
// "signature" header must be the MD5 of the body's bytes and the salt, worked out here on the
// bytes as received; a wrong one gets {"status": 0, "error_code": 20016}. SMS sign-in: a code
// is issued to a phone by "/user/mobile/code" and turned into a user id and token by
// "/user/login"; "/user/info" and the library calls need that token as the bearer. "/album/songs"
// pages a catalogue by "page" and "size" (the page under both "songs" and "list"). Other paths
// answer {"status": 1, "data": {}}.
class FakeKugou : public QObject
{
public:
    explicit FakeKugou(QString salt, const TestCa *ca = nullptr, QObject *parent = nullptr);

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0)
    {
        return m_host.start(address, port);
    }
    [[nodiscard]] QSslCertificate caCertificate() const { return m_host.caCertificate(); }
    [[nodiscard]] QString origin() const { return m_host.origin(); }
    // The host under the routes: its server, its fixed answers.
    [[nodiscard]] FakeServiceHost &host() { return m_host; }

    // The SMS code last sent to `mobile`, and the token of a signed-in user id.
    [[nodiscard]] QString codeFor(const QString &mobile) const { return m_codes.value(mobile); }
    [[nodiscard]] QString tokenOf(qint64 userId) const { return m_tokens.value(userId); }
    void seedSongs(int count);
    // A user already signed in: `userId` gets a token, which is returned.
    QString addSignedInUser(qint64 userId)
    {
        m_tokens.insert(userId, QStringLiteral("tk-seeded-%1").arg(userId));
        return m_tokens.value(userId);
    }

    void answer(const QString &path, int status, QByteArray body,
        QByteArray contentType = "application/json")
    {
        m_host.answer("POST", path, status, std::move(body), std::move(contentType));
    }
    [[nodiscard]] const QList<TestHttpRequest> &requests() const { return m_host.requests(); }
    [[nodiscard]] TestHttpRequest lastRequest() const
    {
        return m_host.lastRequest().value_or(TestHttpRequest{});
    }

private:
    void addRoutes();
    [[nodiscard]] bool signedRightly(const TestHttpRequest &request) const;
    [[nodiscard]] qint64 userOf(const TestHttpRequest &request) const;

    FakeServiceHost m_host;
    QString m_salt;
    QHash<QString, QString> m_codes;
    QHash<qint64, QString> m_tokens;
    Json m_songs = Json::array();
    qint64 m_nextUser = 7001;
};

} // namespace orvia::test
