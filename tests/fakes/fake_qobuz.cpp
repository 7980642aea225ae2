/*
 * Serves a music API from memory: a code-for-token exchange, then catalogue, favourites and
 * playlist calls that need the token. Tests fill the albums, playlists and members directly, and
 * the favourite and playlist edit routes change the same stores that the read routes page through,
 * so an edit shows in the next read. Each route other than the token exchange goes through
 * memberOf(), which sends the 401 itself when the bearer is unknown. Setting the client and adding
 * a member with a code come before an exchange that should succeed.
 */
#include "fakes/fake_qobuz.h"

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Exchange = FakeServiceHost::Exchange;

Json qobuzFailure(int code, const char *message)
{
    Json body = Json::object();
    body["status"] = "error";
    body["code"] = code;
    body["message"] = message;
    return body;
}

// Numbers the tracks from 1 after the prefix: "a1-" and 2 give ids "a1-1" and "a1-2", titled
// "Track 1" and "Track 2". A count of 0 gives an empty array.
Json trackList(const QString &prefix, int count)
{
    Json tracks = Json::array();
    for (int i = 1; i <= count; ++i) {
        Json track = Json::object();
        track["id"] = toStd(prefix) + std::to_string(i);
        track["title"] = "Track " + std::to_string(i);
        tracks.push_back(std::move(track));
    }
    return tracks;
}

// The fallback covers both a missing parameter and one that is not a number; a readable value is
// returned even when out of range, so callers clamp it.
int qobuzQueryInt(const TestHttpRequest &request, const QString &key, int fallback)
{
    bool good = false;
    const int value = request.query.queryItemValue(key).toInt(&good);
    return good ? value : fallback;
}

// {"offset", "limit", "total", "items"} of `items` by the request's "offset" and "limit".
Json qobuzPageOf(const Json &items, const TestHttpRequest &request, int defaultLimit)
{
    // A negative offset becomes 0 and a limit below 1 becomes 1, and the reply reports these
    // corrected values.
    const int offset = qMax(0, qobuzQueryInt(request, u"offset"_s, 0));
    const int limit = qMax(1, qobuzQueryInt(request, u"limit"_s, defaultLimit));
    Json page = Json::array();
    // With 120 items, offset 100 and limit 50 give the last 20. An offset past the end gives an
    // empty page.
    for (int i = offset; i < int(items.size()) && i < offset + limit; ++i)
        page.push_back(items[size_t(i)]);
    Json body = Json::object();
    body["offset"] = offset;
    body["limit"] = limit;
    // Counts the whole list, not the page, so a client can tell whether more remains.
    body["total"] = items.size();
    body["items"] = std::move(page);
    return body;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FakeQobuz::FakeQobuz(const TestCa *ca, QObject *parent)
    : QObject(parent), m_host(u"Fake Qobuz"_s, ca)
{
    // Takes requests that match no route, such as a path outside the API prefix; unknown GET and
    // POST paths inside it are met by the general routes at the end of addRoutes().
    m_host.setFallback([](const Exchange &exchange) {
        exchange->respondJson(404, qobuzFailure(404, "No route"));
    });
    addRoutes();
}

FakeQobuz::~FakeQobuz() = default;

// The token exchange compares all three values exactly, and a mismatch in one of them is refused
// with 401.
void FakeQobuz::setClient(const QString &id, const QString &secret, const QString &redirectUri)
{
    m_clientId = id;
    m_clientSecret = secret;
    m_redirectUri = redirectUri;
}

FakeQobuz::Member &FakeQobuz::addMember(qint64 id, const QString &email, const QString &code)
{
    Member member;
    member.id = id;
    member.email = email;
    member.displayName = email.section(u'@', 0, 0);
    member.code = code;
    m_members.push_back(member);
    return m_members.back();
}

// Renames the token so that the old bearer no longer matches and gets 401. The refresh token is
// left as it was.
void FakeQobuz::expireToken(const QString &token)
{
    for (Member &member : m_members) {
        if (member.token == token)
            member.token = u"expired:"_s + token;
    }
}

// Replaces the tracks of an album already stored under this id. The id goes into each track id,
// which keeps the tracks of different albums apart.
void FakeQobuz::addAlbum(const QString &id, int trackCount)
{
    m_albums.insert(id, trackList(id + u"-"_s, trackCount));
}

// The "p" sets these track ids apart from those of an album with the same id: playlist "7" starts
// with "p7-1", album "7" with "7-1".
void FakeQobuz::addPlaylist(const QString &id, int trackCount)
{
    m_playlists.insert(id, trackList(u"p"_s + id + u"-"_s, trackCount));
}

void FakeQobuz::addCatalogue(const Json &catalogue)
{
    forEachCatalogueAlbum(catalogue, [this](const QString &id, const Json &album) {
        setAlbumTracks(id, album.value("tracks", Json::array()));
        setAlbumFields(id, album.value("fields", Json::object()));
    });
    if (!catalogue.is_object())
        return;
    // Held in a variable because items() refers to the object it is called on, which has to
    // outlive the loop. A playlist whose value is not an array is stored empty.
    const Json playlists = catalogue.value("playlists", Json::object());
    for (const auto &[id, tracks] : playlists.items())
        setPlaylistTracks(QString::fromStdString(id), tracks.is_array() ? tracks : Json::array());
}

// Adds to the favourites already there, but numbering starts at 1 on each call, so a second call
// repeats the ids "fav1" onwards.
void FakeQobuz::addFavoriteAlbums(int count)
{
    for (int i = 1; i <= count; ++i) {
        Json album = Json::object();
        album["id"] = "fav" + std::to_string(i);
        album["title"] = "Favourite " + std::to_string(i);
        m_favoriteAlbums.push_back(std::move(album));
    }
}

// Takes the path without the API prefix, such as "/album/get", and compares it whole, so longer
// paths that merely start with it are left out.
QList<TestHttpRequest> FakeQobuz::requestsTo(const QString &path) const
{
    QList<TestHttpRequest> found;
    for (const TestHttpRequest &request : m_host.requests()) {
        if (request.path == u"/api.json/0.2"_s + path)
            found.append(request);
    }
    return found;
}

// Changes one favourite for the create and delete routes. Albums have a list of their own, and
// other kinds share a map keyed by kind, where the first edit creates the entry.
void FakeQobuz::editFavorite(const QString &kind, const QString &id, bool add)
{
    Json &list = kind == u"albums"_s ? m_favoriteAlbums : m_favorites[kind];
    if (!list.is_array())
        list = Json::array();
    // The list is rebuilt without the id before it is added back, so an id appears once: adding
    // "a" to [a, b] gives [b, a]. Removing an unknown id leaves the list as it was.
    Json kept = Json::array();
    for (const Json &entry : list) {
        if (entry.value("id", std::string()) != toStd(id))
            kept.push_back(entry);
    }
    if (add)
        kept.push_back(Json{{"id", toStd(id)}, {"title", "Favourite " + toStd(id)}});
    list = std::move(kept);
}

// Finds the member whose token the request carries. On null the 401 has already been sent, so the
// caller must return without answering again.
const FakeQobuz::Member *FakeQobuz::memberOf(const Exchange &exchange) const
{
    const QByteArray authorization = exchange->request().header("Authorization");
    for (const Member &member : m_members) {
        // A member who has not signed in has an empty token; without the first test, a bare
        // "Bearer " header would match that member.
        if (!member.token.isEmpty() && authorization == "Bearer " + member.token.toUtf8())
            return &member;
    }
    exchange->respondJson(401, qobuzFailure(401, "User authentication is required."));
    return nullptr;
}

void FakeQobuz::addRoutes()
{
    using Match = QRegularExpressionMatch;
    // The dots are escaped because routes are regular expressions, where a plain dot would match
    // any character.
    const QString api = u"/api\\.json/0\\.2"_s;
    m_host.route("POST", api + u"/oauth2/token"_s, [this](const Exchange &exchange, const Match &) {
        const TestHttpRequest &request = exchange->request();
        // The pairs are form-encoded: a "+" is a space.
        QHash<QString, QString> form;
        // Read from the raw target because QUrlQuery leaves a "+" as it is. With no "?" the index
        // is -1, so the whole target is split.
        const QByteArray target = request.target;
        for (const QByteArray &pair : target.mid(target.indexOf('?') + 1).split('&')) {
            const qsizetype equals = pair.indexOf('=');
            // The "+" is replaced before percent-decoding, so that an encoded plus survives:
            // "a+b%2Bc" becomes "a b+c". The other order would turn both into spaces.
            const auto decoded
                = [](QByteArray text) { return QUrl::fromPercentEncoding(text.replace('+', ' ')); };
            // Splits at the first "=", so a value may contain more of them; pairs without a name
            // or without "=" are dropped. A repeated name keeps its last value.
            if (equals > 0)
                form.insert(decoded(pair.left(equals)), decoded(pair.mid(equals + 1)));
        }
        const auto value
            = [&form](const char *key) { return form.value(QString::fromLatin1(key)); };
        // The parameters must come in the query: a request with a body is refused like one with
        // the wrong client.
        if (!request.body.isEmpty() || value("client_id") != m_clientId
            || value("client_secret") != m_clientSecret || value("redirect_uri") != m_redirectUri) {
            exchange->respondJson(401, qobuzFailure(401, "Invalid client"));
            return;
        }
        if (value("grant_type") != u"authorization_code"_s) {
            exchange->respondJson(400, qobuzFailure(400, "Unsupported grant type"));
            return;
        }
        for (Member &member : m_members) {
            // Members without a code are skipped, so a request that leaves out "code" cannot match
            // one of them.
            if (member.code.isEmpty() || member.code != value("code"))
                continue;
            // Clearing the code makes it good for one exchange; a second try with it falls through
            // to the 400 below.
            member.code.clear();
            // One counter numbers both tokens, so a pair shares its number, such as "qz-token-3"
            // and "qz-refresh-3". The new token replaces the member's earlier one, which then gets
            // 401.
            ++m_lastToken;
            member.token = u"qz-token-"_s + QString::number(m_lastToken);
            member.refreshToken = u"qz-refresh-"_s + QString::number(m_lastToken);
            Json body = Json::object();
            body["access_token"] = toStd(member.token);
            body["refresh_token"] = toStd(member.refreshToken);
            body["token_type"] = "bearer";
            body["expires_in"] = 3600;
            body["user_id"] = member.id;
            exchange->respondJson(200, body);
            return;
        }
        exchange->respondJson(400, qobuzFailure(400, "Invalid authorization code"));
    });
    m_host.route("GET", api + u"/user/get"_s, [this](const Exchange &exchange, const Match &) {
        const Member *member = memberOf(exchange);
        if (!member)
            return;
        Json parameters = Json::object();
        parameters["lossless_streaming"] = true;
        parameters["hires_streaming"] = true;
        parameters["lossy_streaming"] = true;
        Json user = Json::object();
        user["id"] = member->id;
        user["email"] = toStd(member->email);
        user["display_name"] = toStd(member->displayName);
        user["credential"] = Json{{"id", 7}, {"label", "Studio"}, {"parameters", parameters}};
        exchange->respondJson(200, user);
    });
    m_host.route("GET", api + u"/album/get"_s, [this](const Exchange &exchange, const Match &) {
        if (!memberOf(exchange))
            return;
        const QString id = exchange->request().query.queryItemValue(u"album_id"_s);
        const auto album = m_albums.constFind(id);
        if (album == m_albums.cend()) {
            exchange->respondJson(404, qobuzFailure(404, "Album not found"));
            return;
        }
        Json body = Json::object();
        body["id"] = toStd(id);
        const Json fields = m_albumFields.value(id, Json::object());
        // Stored fields are copied over the id and may replace it; the tracks are set afterwards,
        // so a field named "tracks" does not displace the page.
        for (const auto &[key, value] : fields.items())
            body[key] = value;
        body["tracks"] = qobuzPageOf(*album, exchange->request(), 50);
        exchange->respondJson(200, body);
    });
    m_host.route("GET", api + u"/playlist/get"_s, [this](const Exchange &exchange, const Match &) {
        if (!memberOf(exchange))
            return;
        const QString id = exchange->request().query.queryItemValue(u"playlist_id"_s);
        const auto playlist = m_playlists.constFind(id);
        if (playlist == m_playlists.cend()) {
            exchange->respondJson(404, qobuzFailure(404, "Playlist not found"));
            return;
        }
        Json body = Json::object();
        body["id"] = toStd(id);
        body["tracks"] = qobuzPageOf(*playlist, exchange->request(), 50);
        // A set total changes only the reported number: a playlist of 3 tracks with a total of 10
        // still lists 3. The count below is read after this, so the two numbers agree.
        if (const auto total = m_playlistTotals.constFind(id); total != m_playlistTotals.cend())
            body["tracks"]["total"] = *total;
        body["tracks_count"] = body["tracks"]["total"];
        if (const auto stamp = m_playlistStamps.constFind(id); stamp != m_playlistStamps.cend())
            body["updated_at"] = toStd(*stamp);
        exchange->respondJson(200, body);
    });
    addPlaylistEditRoutes();
    m_host.route("GET", api + u"/track/get"_s, [this](const Exchange &exchange, const Match &) {
        if (!memberOf(exchange))
            return;
        const auto track
            = m_tracks.constFind(exchange->request().query.queryItemValue(u"track_id"_s));
        if (track == m_tracks.cend())
            exchange->respondJson(404, qobuzFailure(404, "Track not found"));
        else
            exchange->respondJson(200, *track);
    });
    m_host.route("GET", api + u"/artist/get"_s, [this](const Exchange &exchange, const Match &) {
        if (!memberOf(exchange))
            return;
        const QUrlQuery &query = exchange->request().query;
        const QString id = query.queryItemValue(u"artist_id"_s);
        const auto artist = m_artists.constFind(id);
        if (artist == m_artists.cend()) {
            exchange->respondJson(404, qobuzFailure(404, "Artist not found"));
            return;
        }
        Json body = Json::object();
        body["id"] = toStd(id);
        // "extra" is a comma-separated list, so "albums,playlists" qualifies too. The artist's
        // tracks are then wrapped in a single playlist; otherwise the reply has just the id.
        if (query.queryItemValue(u"extra"_s).split(u',').contains(u"playlists"_s)) {
            Json playlist = Json::object();
            playlist["tracks"] = Json{{"items", *artist}};
            body["playlists"] = Json::array({playlist});
        }
        exchange->respondJson(200, body);
    });
    m_host.route(
        "GET", api + u"/dynamic-tracks/get"_s, [this](const Exchange &exchange, const Match &) {
            if (!memberOf(exchange))
                return;
            const QString type = exchange->request().query.queryItemValue(u"type"_s);
            Json body = Json::object();
            // An unknown type gives an empty list, not a 404.
            body["tracks"] = Json{{"items", m_tailored.value(type, Json::array())}};
            exchange->respondJson(200, body);
        });
    m_host.route("GET", api + u"/favorite/getUserFavorites"_s,
        [this](const Exchange &exchange, const Match &) {
            if (!memberOf(exchange))
                return;
            const QString type = exchange->request().query.queryItemValue(u"type"_s);
            Json body = Json::object();
            // Albums are paged first and taken out again below if another type was asked for. No
            // type returns all three kinds, "tracks" returns tracks alone, and the same offset and
            // limit apply to each kind.
            body["albums"] = qobuzPageOf(m_favoriteAlbums, exchange->request(), 50);
            for (const char *kind : {"artists", "tracks"}) {
                if (type.isEmpty() || type == QString::fromLatin1(kind))
                    body[kind]
                        = qobuzPageOf(m_favorites.value(QString::fromLatin1(kind), Json::array()),
                            exchange->request(), 50);
            }
            if (!type.isEmpty() && type != u"albums"_s)
                body.erase("albums");
            exchange->respondJson(200, body);
        });
    for (const bool create : {true, false}) {
        m_host.route("POST", api + (create ? u"/favorite/create"_s : u"/favorite/delete"_s),
            [this, create](const Exchange &exchange, const Match &) {
                if (!memberOf(exchange))
                    return;
                const QUrlQuery &query = exchange->request().query;
                for (const char *kind : {"albums", "artists", "tracks"}) {
                    // Dropping the last letter turns the kind into its parameter name: "albums"
                    // reads "album_ids". One request may carry ids of several kinds.
                    const QString key = QString::fromLatin1(kind).chopped(1) + u"_ids"_s;
                    for (const QString &id :
                        query.queryItemValue(key).split(u',', Qt::SkipEmptyParts))
                        editFavorite(QString::fromLatin1(kind), id, create);
                }
                exchange->respondJson(200, Json{{"status", "success"}});
            });
    }
    // These patterns also cover the paths registered above. A path with no handler of its own gets
    // an empty object, but still needs a valid token.
    for (const char *method : {"GET", "POST"}) {
        m_host.route(method, api + u"/.*"_s, [this](const Exchange &exchange, const Match &) {
            if (memberOf(exchange))
                exchange->respondJson(200, Json::object());
        });
    }
}

void FakeQobuz::addPlaylistEditRoutes()
{
    using Match = QRegularExpressionMatch;
    const QString api = u"/api\\.json/0\\.2"_s;
    // The counter rises with each stamp, so every create, update or added track list changes the
    // playlist's "updated_at", even for edits within the same second.
    const auto stamp = [this](const QString &id) {
        m_playlistStamps.insert(id, QString::number(1'800'000'000 + ++m_lastStamp));
    };
    m_host.route("POST", api + u"/playlist/create"_s,
        [this, stamp](const Exchange &exchange, const Match &) {
            if (!memberOf(exchange))
                return;
            // New ids share the counter with the stamps, so they can skip numbers: from 0, the
            // first playlist is 901 and its stamp takes 2, which makes the next one 903.
            const QString id = QString::number(900 + ++m_lastStamp);
            m_playlists.insert(id, Json::array());
            m_playlistNames.insert(
                id, exchange->request().query.queryItemValue(u"name"_s, QUrl::FullyDecoded));
            stamp(id);
            exchange->respondJson(200, Json{{"id", id.toLongLong()}, {"name", "created"}});
        });
    // The listed ids become the playlist's tracks, {"id": …} each.
    const auto tracksOf = [](const QString &ids) {
        Json tracks = Json::array();
        for (const QString &id : ids.split(u',', Qt::SkipEmptyParts))
            tracks.push_back(Json{{"id", toStd(id)}, {"title", "Track " + toStd(id)}});
        return tracks;
    };
    m_host.route("POST", api + u"/playlist/(update|addTracks|delete)"_s,
        [this, stamp, tracksOf](const Exchange &exchange, const Match &match) {
            if (!memberOf(exchange))
                return;
            const QUrlQuery &query = exchange->request().query;
            const QString id = query.queryItemValue(u"playlist_id"_s);
            const QString action = match.captured(1);
            const auto playlist = m_playlists.find(id);
            // A delete succeeds whether or not the playlist is known, as the other routes do.
            if (action == u"delete"_s) {
                // Only the track list is erased, after which reading or editing the playlist gives
                // 404. No stamp is made for a delete.
                if (playlist != m_playlists.end())
                    m_playlists.erase(playlist);
                exchange->respondJson(200, Json{{"status", "success"}});
                return;
            }
            if (playlist == m_playlists.end()) {
                exchange->respondJson(404, qobuzFailure(404, "No result matching given argument"));
                return;
            }
            // Decoded fully so that ids joined with "%2C" are split just like those joined with a
            // plain comma.
            const QString ids = query.queryItemValue(u"track_ids"_s, QUrl::FullyDecoded);
            if (action == u"addTracks"_s) {
                // Appends in the order given and keeps repeats, so adding an id that is already
                // there lists the track twice.
                for (const Json &track : tracksOf(ids))
                    playlist->push_back(track);
            } else {
                m_playlistNames.insert(id, query.queryItemValue(u"name"_s, QUrl::FullyDecoded));
                // Presence is tested, not content: "track_ids=" empties the playlist, while
                // leaving the parameter out changes the name and keeps the tracks.
                if (query.hasQueryItem(u"track_ids"_s))
                    *playlist = tracksOf(ids);
            }
            stamp(id);
            exchange->respondJson(200, Json{{"id", id.toLongLong()}});
        });
}

} // namespace orvia::test
