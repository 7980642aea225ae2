#pragma once

#include "core/json.h"
#include "fakes/fake_service_host.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSslCertificate>
#include <QString>

#include <optional>
#include <utility>

namespace orvia::test {

// Tidal for tests: one HTTPS host on a loopback address of its own, certificate from a test
// CA, serving the token endpoint, the sessions, the catalogue (albums, artists, playlists and
// their item pages), the home feed and web pages, the open API's playlist search and the
// library edits (favourites, the user's own playlists), and recording every request. Point
// every Tidal base at origin() (TidalBases::allAt).
//
// Access tokens are issued by the token endpoint; an API path without a known, unexpired
// bearer token answers 401 with Tidal's "subStatus". The client id, secret and redirect
// address are made up by the test (clientId() and so on).
class FakeTidal : public QObject
{
public:
    struct User
    {
        qint64 id = 0;
        QString username;
        QString countryCode = QStringLiteral("US");
    };

    explicit FakeTidal(const TestCa *ca = nullptr, QObject *parent = nullptr);
    ~FakeTidal() override;

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0)
    {
        return m_host.start(address, port);
    }
    [[nodiscard]] QString errorString() const { return m_host.errorString(); }
    [[nodiscard]] QSslCertificate caCertificate() const { return m_host.caCertificate(); }
    [[nodiscard]] QString origin() const { return m_host.origin(); }
    [[nodiscard]] FakeServiceHost &host() { return m_host; }

    // The client the token endpoint accepts.
    [[nodiscard]] static QString clientId() { return QStringLiteral("fakeClient0001AB"); }
    [[nodiscard]] static QString clientSecret() { return QStringLiteral("not-a-real/secret+1"); }
    [[nodiscard]] static QString redirectUri()
    {
        return QStringLiteral("https://web.invalid/service/application/callback");
    }

    // A code the login page would have handed out for `user`, bound to the PKCE challenge of
    // its page; it can be exchanged once.
    void issueCode(const QString &code, const QString &challenge, const User &user);
    // A login as a code exchange leaves it: an access and a refresh token for `user`.
    struct Tokens
    {
        QString access;
        QString refresh;
    };
    Tokens signIn(const User &user);
    // The access token answers 401 from now on; its refresh token still works.
    void expire(const QString &accessToken);
    // The refresh token is refused from now on.
    void revoke(const QString &refreshToken);
    [[nodiscard]] bool isValid(const QString &accessToken) const;

    // Catalogue: playlists (and albums, mixes) by id with their items; each item a
    // {"item": {"id", "title"}, "type": "track"} record.
    void addPlaylist(const QString &uuid, const QString &title, int itemCount,
        const QString &kind = QStringLiteral("playlists"));
    // Answers GET `path` (after the bearer check) with `answer` from now on: tracks, videos,
    // albums' tracks, artists' top tracks and radios, mixes, pages, subscriptions. An answer
    // with an "items" list is cut to the request's "offset" and "limit" (when it names them)
    // and says its "totalNumberOfItems". Paths without a record answer 404. A record under
    // `path` + "?" + name + "=" + value answers only requests with that query value, for the
    // names "cursor", "types", "filter" and "filter[id]"; it is looked for first. Records also
    // answer the search, the home feed, the web pages and the artists ahead of the fake's
    // own answers, and the lists, categories, collection folders and open API lookups.
    void setRecord(const QString &path, Json answer) { m_records.insert(path, std::move(answer)); }
    // Record requests whose path begins with `prefix` wait, unanswered, until release() (an
    // empty prefix holds none).
    void hold(const QString &prefix) { m_holdPrefix = prefix; }
    [[nodiscard]] int heldCount() const { return int(m_held.size()); }
    // Answers every waiting request as if it had just come.
    void release();
    // Item pages answer without "totalNumberOfItems".
    void setItemTotalsShown(bool shown) { m_itemTotals = shown; }
    // The user's own playlists' create answer names no id in its body, only in "location".
    void setCreateAnswersWithLocationOnly(bool only) { m_locationOnly = only; }
    // Every edit of the playlist `uuid` (its items, title, deletion) answers `status` with
    // `body` from now on, as Tidal answers one the member does not own; "*" stands for every
    // playlist.
    void refuseEdits(const QString &uuid, int status, Json body)
    {
        m_editRefusals.insert(uuid, {status, std::move(body)});
    }
    // Each edit or creation of a user playlist stamps its "lastUpdated" with a new text.
    [[nodiscard]] QString nextStamp()
    {
        return QStringLiteral("2026-12-18T06:00:%1.000+0000")
            .arg(++m_stamps, 2, 10, QLatin1Char('0'));
    }

    [[nodiscard]] const QList<TestHttpRequest> &requests() const { return m_host.requests(); }
    [[nodiscard]] std::optional<TestHttpRequest> lastRequest() const
    {
        return m_host.lastRequest();
    }
    void clearRequests() { m_host.clearRequests(); }
    // Requests whose decoded path is `path`.
    [[nodiscard]] QList<TestHttpRequest> requestsTo(const QString &path) const;

    // State, for tests to look at: favourites by kind ("tracks", "albums", "mixes" …), and
    // every playlist by id ({"uuid", "title", "description", "items": [...]}).
    [[nodiscard]] const QHash<QString, QStringList> &favorites() const { return m_favorites; }
    [[nodiscard]] QHash<QString, Json> &playlists() { return m_playlists; }

private:
    struct Session
    {
        User user;
        bool expired = false;
    };
    struct Code
    {
        QString challenge;
        User user;
    };

    void addRoutes();
    void addTokenRoutes();
    void addCatalogueRoutes();
    void addFeedRoutes();
    void addLibraryRoutes();
    void addRecordRoutes();
    void answerRecord(const FakeServiceHost::Exchange &exchange);
    [[nodiscard]] std::optional<Json> recordFor(const TestHttpRequest &request) const;
    // Answers from the records when one fits; false when none does.
    bool answeredFromRecord(const FakeServiceHost::Exchange &exchange);
    // The session of the request's bearer token, or nullptr after answering 401.
    const Session *authorised(const FakeServiceHost::Exchange &exchange);
    void answerTokens(const FakeServiceHost::Exchange &exchange, const User &user);
    QString nextId(const char *prefix)
    {
        return QString::fromLatin1(prefix) + QString::number(++m_lastId);
    }

    FakeServiceHost m_host;
    QHash<QString, Code> m_codes;
    QHash<QString, Session> m_sessions; // by access token
    QHash<QString, User> m_refreshTokens; // by refresh token
    QHash<QString, Json> m_playlists; // by uuid (also albums and mixes)
    QHash<QString, QStringList> m_favorites; // by kind
    QHash<QString, Json> m_records; // by path
    QString m_holdPrefix;
    QList<FakeServiceHost::Exchange> m_held;
    bool m_itemTotals = true;
    bool m_locationOnly = false;
    QHash<QString, std::pair<int, Json>> m_editRefusals; // by uuid
    int m_stamps = 0;
    qint64 m_lastId = 0;
};

} // namespace orvia::test
