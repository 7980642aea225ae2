/*
 * Runs a PlaylistServiceMirror against fake music services and a fake cloud on loopback. MirrorRig
 * starts the fakes, points the app's real service classes at their addresses and signs a member in
 * to each; tests then change its fields, which the mirror's sessions and callbacks read at call
 * time. The free functions build tracks as raw service records, turn a task's result or failure
 * into text, and pick out the requests the fakes received. A test should check started before
 * using the rig.
 */
#pragma once

#include "core/app_error.h"
#include "core/clock.h"
#include "core/env.h"
#include "core/lenient_json.h"
#include "fakes/fake_bugs.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_qobuz.h"
#include "fakes/fake_tidal.h"
#include "fakes/test_ca.h"
#include "process_http.h"
#include "services/dio_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "services/qobuz/qobuz_services.h"
#include "services/tidal/tidal_services.h"
#include "usecases/playlist/playlist_service_mirror.h"

#include <QCoroTask>
#include <QUrlQuery>

#include <memory>
#include <type_traits>

namespace orvia::test::mirror_rig {

using namespace Qt::Literals::StringLiterals;

// The item's own id stays empty, so the raw record is the only place the track's id can come from.
// The text must be valid JSON, because Json::parse throws otherwise.
inline ContentItem trackOf(const QByteArray &raw)
{
    return ContentItem{.kind = ContentItemKind::track,
        .id = {},
        .title = u"Track"_s,
        .subtitle = {},
        .imageUrl = {},
        .raw = Json::parse(raw.toStdString())};
}

// The id is written as a JSON number, unlike the Qobuz track's, which is text.
inline ContentItem tidalTrack(qint64 id)
{
    return trackOf("{\"id\":" + QByteArray::number(id) + ",\"source\":\"TIDAL\"}");
}
// The ids run upwards from the first: tidalTracks(10, 3) gives 10, 11 and 12, and a count of 0
// gives an empty list.
inline QList<ContentItem> tidalTracks(qint64 first, int count)
{
    QList<ContentItem> tracks;
    for (int i = 0; i < count; ++i)
        tracks.append(tidalTrack(first + i));
    return tracks;
}
// This record names its service under type, not source. The id is placed between the quotes as it
// is, so it must not contain a quote or a backslash.
inline ContentItem qobuzTrack(const QString &id)
{
    return trackOf("{\"id\":\"" + id.toUtf8() + "\",\"type\":\"QOBUZ\"}");
}
inline QList<ContentItem> qobuzTracks(const QStringList &ids)
{
    QList<ContentItem> tracks;
    for (const QString &id : ids)
        tracks.append(qobuzTrack(id));
    return tracks;
}
// The id goes under track_id here, not id.
inline ContentItem bugsTrack(qint64 id)
{
    return trackOf("{\"track_id\":" + QByteArray::number(id) + ",\"source\":\"BUGS\"}");
}

// What a task ended with: the text form of its value ("" without one), or the key of the
// AppError it threw, or "other: " and the text of anything else it threw. QCoro::waitFor never
// returns for a task that throws, so the task is awaited here and its failure caught.
template<class T>
QCoro::Task<QString> outcomeOf(QCoro::Task<T> task)
{
    try {
        // A void task has no value to bind, so it needs a branch of its own, chosen at compile
        // time.
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            co_return QString();
        } else {
            const T value = co_await std::move(task);
            // Only an optional string is passed on as text, with "none" for an empty one. Other
            // value types end as an empty string, the same as a void task.
            if constexpr (std::is_same_v<T, std::optional<QString>>)
                co_return value.value_or(u"none"_s);
            else
                co_return QString();
        }
    } catch (const AppError &error) {
        co_return error.key();
    } catch (const std::exception &error) {
        co_return u"other: "_s + QString::fromUtf8(error.what());
    }
}

// The failure's message (see outcomeOf); empty when the task succeeded.
template<class T>
QString failureOf(QCoro::Task<T> task)
{
    // Waiting on outcomeOf rather than on the task itself is what keeps a failing task from
    // blocking the test.
    return QCoro::waitFor(outcomeOf(std::move(task)));
}

// A form body as the fakes read it.
inline QUrlQuery formOf(const TestHttpRequest &request)
{
    QByteArray body = request.body;
    // QUrlQuery does not treat a plus sign as a space, so it is rewritten before parsing. A real
    // plus arrives as %2B and is not touched: a+b%2Bc reads as "a b+c" once decoded.
    body.replace('+', "%20");
    return QUrlQuery(QString::fromUtf8(body));
}

// Method and path must both match exactly, and the requests keep the order of the list given.
inline QList<TestHttpRequest> requestsOf(
    const QList<TestHttpRequest> &all, const QByteArray &method, const QString &path)
{
    QList<TestHttpRequest> found;
    for (const TestHttpRequest &request : all) {
        if (request.method == method && request.path == path)
            found.append(request);
    }
    return found;
}

// Fake Tidal, Qobuz, Bugs and cloud on loopback, the app's client trusting them, and the
// mirror over them, signed in to every service. The sync mode is `syncOn` (a throwing read
// when `syncFails`).
struct MirrorRig
{
    // The order matters: the fakes must be listening before their origins are read, and the HTTP
    // client and the environment must be ready before the services are built on them.
    MirrorRig()
    {
        // The chain stops at the first fake that fails to start, and the failure shows only in
        // this flag.
        started = tidal.start() && qobuz.start() && bugs.start() && cloud.start();
        dio.init(Clock::instance(), networkLog, DeviceSecurityContext({ca.certificate()}, {}));
        env = Env(BuildType::Production, cloud.origin());
        services = std::make_unique<DioServices>(dio, env);
        configureTidalServices(*services, TidalBases::allAt(tidal.origin()),
            {.clientId = FakeTidal::clientId(),
                .clientSecret = FakeTidal::clientSecret(),
                .redirectUri = FakeTidal::redirectUri()});
        configureQobuzServices(*services,
            {.api = qobuz.apiBase(),
                .redirectUri = u"https://web.invalid/q"_s,
                .clientId = u"900000023"_s,
                .clientSecret = u"f4kesecretnotreal"_s});
        services->bugsContent.setConfig(BugsConfig{.oauthOrigin = bugs.origin(),
            .apiOrigin = bugs.origin(),
            .clientName = u"orvia-test-client"_s,
            .clientSecret = u"b-made-up-secret"_s,
            .callbackUri = u"https://web.invalid/b"_s});

        // The fake's account and the app's session must describe the same user, so the id and the
        // country are repeated in TidalUser.
        const FakeTidal::User user{.id = 4711, .username = u"mina"_s, .countryCode = u"US"_s};
        tidalUser = TidalUser{.authToken = tidal.signIn(user).access,
            .refreshToken = {},
            .countryCode = u"US"_s,
            .sessionId = {},
            .userId = 4711};
        // The fake members get fixed tokens equal to the defaults of the rig's token fields, which
        // is what makes the rig signed in from the start.
        qobuz.addMember(7, u"mina@example.invalid"_s, u"code"_s).token = u"qz-member"_s;
        bugs.addMember(u"Mina"_s, u"code"_s).accessToken = u"bugs-member"_s;
        memberToken = cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-1"_s).token;

        // The mirror gets the sessions object and callbacks that capture this, so the rig must
        // stay at its address for as long as the mirror is used.
        mirror = std::make_unique<PlaylistServiceMirror>(PlaylistServiceMirror::Inputs{
            .services = {.tidal = services->tidalContent,
                .qobuz = services->qobuzContent,
                .bugs = services->bugsContent,
                .cloud = services->orviaPlaylist},
            .sessions = sessions,
            .memberToken = [this] { return memberToken; },
            .createAppleMusicPlaylist =
                [this](QString name, QString description, QList<ContentItem> tracks) {
                    return appleCreate(std::move(name), std::move(description), std::move(tracks));
                }});
    }

    // As this is a coroutine, the error reaches the caller when the task is awaited, not when
    // syncMode is called.
    QCoro::Task<bool> syncMode()
    {
        if (syncFails)
            throw AppError(u"no_connected_device"_s);
        co_return syncOn;
    }
    // Stands in for the playlist creation of Apple Music: it notes the name and the track count,
    // such as "Mix/3", ignores the description and always answers with the same id.
    QCoro::Task<QString> appleCreate(QString name, QString, QList<ContentItem> tracks)
    {
        appleCreated.append(name + u'/' + QString::number(tracks.size()));
        co_return u"p.apple-1"_s;
    }

    // The requests under the Bugs open API path `path`.
    [[nodiscard]] QList<TestHttpRequest> bugsRequests(
        const QByteArray &method, const QString &path) const
    {
        return requestsOf(bugs.requests(), method, u"/open/5"_s + path);
    }
    [[nodiscard]] QList<TestHttpRequest> qobuzRequests(const QString &path) const
    {
        return qobuz.requestsTo(path);
    }
    // Returns a pointer to the list's element, not a copy, or null when no album matches. Do not
    // keep it across a change to the albums. An album without a playlist_id compares as 0.
    [[nodiscard]] Json *bugsAlbum(qint64 id)
    {
        for (Json &album : bugs.myAlbums()) {
            if (album.value("playlist_id", qint64(0)) == id)
                return &album;
        }
        return nullptr;
    }
    // The ids of the items a Tidal playlist holds, in order.
    [[nodiscard]] QStringList tidalItems(const QString &uuid)
    {
        QStringList ids;
        for (const Json &item : tidal.playlists()[uuid]["items"])
            ids.append(lenientTextForm(item["item"]["id"]));
        return ids;
    }
    [[nodiscard]] QStringList qobuzItems(const QString &id) const
    {
        QStringList ids;
        for (const Json &track : qobuz.playlistTracks(id))
            ids.append(memberText(track, "id"));
        return ids;
    }

    // Declared before the fakes, which take its address when they are built and must be destroyed
    // before it.
    TestCa ca;
    NetworkLog networkLog;
    FakeTidal tidal{&ca};
    FakeQobuz qobuz{&ca};
    // The client name and secret must match those the constructor puts in BugsConfig.
    FakeBugs bugs{u"orvia-test-client"_s, u"b-made-up-secret"_s, &ca};
    FakeCloud cloud{&ca};
    OrviaHttpDio dio{testHttpOptions()};
    Env env;
    std::unique_ptr<DioServices> services;
    std::optional<TidalUser> tidalUser;
    std::optional<QString> qobuzToken = u"qz-member"_s;
    std::optional<QString> bugsToken = u"bugs-member"_s;
    QString bugsDeviceId = u"device-key"_s;
    // Filled by the constructor from the cloud account. The mirror reads it through a callback, so
    // a test can sign the member out by resetting it.
    std::optional<QString> memberToken;
    bool syncOn = true;
    bool syncFails = false;
    QStringList appleCreated;

    // The sessions as the rig's fields say at each read.
    class Sessions final : public ServiceSessions
    {
    public:
        explicit Sessions(MirrorRig &rig) : m_rig(rig) { }
        [[nodiscard]] std::optional<TidalUser> tidalUser() const override
        {
            return m_rig.tidalUser;
        }
        [[nodiscard]] std::optional<QString> qobuzToken() const override
        {
            return m_rig.qobuzToken;
        }
        [[nodiscard]] std::optional<QString> bugsToken() const override { return m_rig.bugsToken; }
        [[nodiscard]] QString bugsDeviceId() const override { return m_rig.bugsDeviceId; }
        QCoro::Task<bool> syncMode() override { return m_rig.syncMode(); }

    private:
        // A reference, not a copy: a token changed in the rig counts from the next read on.
        MirrorRig &m_rig;
    };
    Sessions sessions{*this};
    // Comes after the services and the sessions it works with, so it is destroyed before them.
    std::unique_ptr<PlaylistServiceMirror> mirror;
    bool started = false;
};

} // namespace orvia::test::mirror_rig
