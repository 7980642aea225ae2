/*
 * Answers catalogue, library and search requests from hash tables held in memory. The add… methods
 * fill the tables, and the route handlers read them when a request arrives, so a test can add data
 * after start() as well as before. Each handler starts with admits(), which sends the refusal
 * itself, then looks up the id captured from the path and answers JSON, with longer lists cut by
 * applePageOf(). The POST routes write to the same tables, so a later GET or an accessor shows
 * what the client changed.
 */
#include "fakes/fake_apple_music.h"

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Exchange = FakeServiceHost::Exchange;

// Builds only the body, {"errors": [{"status": "404", "title": "Not Found"}]}, with the status as
// text. The HTTP status is a separate argument of respondJson(), so callers pass the same number
// twice and the two must be kept equal.
Json errors(int status, const char *title)
{
    Json error = Json::object();
    error["status"] = std::to_string(status);
    error["title"] = title;
    Json body = Json::object();
    body["errors"] = Json::array({error});
    return body;
}

// A song whose id also serves as its play id, named "Song <id>" and 200000 ms long.
// addLibraryPlaylist() starts from this record and overrides the parts that differ for a library
// copy.
Json song(const QString &id)
{
    Json attributes = Json::object();
    attributes["name"] = toStd(u"Song "_s + id);
    attributes["playParams"] = Json{{"id", toStd(id)}, {"kind", "song"}};
    attributes["durationInMillis"] = 200000;
    Json entry = Json::object();
    entry["id"] = toStd(id);
    entry["type"] = "songs";
    entry["attributes"] = std::move(attributes);
    return entry;
}

// A missing key reads as an empty string, which toInt() rejects, so it gives the fallback just as
// "abc" or a number too large for int does. Negative numbers pass through; the caller clamps them.
int appleQueryInt(const TestHttpRequest &request, const QString &key, int fallback)
{
    bool good = false;
    const int value = request.query.queryItemValue(key).toInt(&good);
    return good ? value : fallback;
}

// One page of `items` by "offset" and "limit" (default 25), with "next" while more follow.
Json applePageOf(const Json &items, const TestHttpRequest &request)
{
    // A limit of 0 is raised to 1 because "next" would otherwise name the same offset again and a
    // client following it would never finish.
    const int offset = qMax(0, appleQueryInt(request, u"offset"_s, 0));
    const int limit = qMax(1, appleQueryInt(request, u"limit"_s, 25));
    Json data = Json::array();
    // The first bound ends a short last page and leaves "data" empty when the offset lies past the
    // end. With 60 items, offset 50 and limit 25 the page holds the last 10.
    for (int i = offset; i < int(items.size()) && i < offset + limit; ++i)
        data.push_back(items[size_t(i)]);
    Json body = Json::object();
    body["data"] = std::move(data);
    // Strictly less, so a page that ends exactly at the last item has no "next": 50 items at
    // offset 25 and limit 25 give 50 < 50, which is false.
    if (offset + limit < int(items.size())) {
        body["next"] = toStd(request.path + u"?offset="_s + QString::number(offset + limit)
            + u"&limit="_s + QString::number(limit));
    }
    // The total counts the whole list, not the items on this page.
    body["meta"] = Json{{"total", items.size()}};
    return body;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FakeAppleMusic::FakeAppleMusic(const TestCa *ca, QObject *parent)
    : QObject(parent), m_host(u"Fake Apple Music"_s, ca)
{
    // Requests that no route takes still get an error body in the API's shape, so a client's error
    // parsing works on them too.
    m_host.setFallback(
        [](const Exchange &exchange) { exchange->respondJson(404, errors(404, "Not Found")); });
    addRoutes();
}

FakeAppleMusic::~FakeAppleMusic() = default;

// The token is the key that admits() looks up. Adding the same token again moves that member to
// the new storefront.
void FakeAppleMusic::addMember(const QString &userToken, const QString &storefront)
{
    m_storefronts.insert(userToken, storefront);
}

// Replaces the tracks of an album already stored under this id. A count of 0 still stores the
// album, so its tracks answer 200 with an empty page, while an id that was not added answers 404.
void FakeAppleMusic::addAlbum(const QString &id, int trackCount)
{
    Json tracks = Json::array();
    for (int i = 1; i <= trackCount; ++i)
        tracks.push_back(song(id + u'-' + QString::number(i)));
    m_albums.insert(id, std::move(tracks));
}

void FakeAppleMusic::addCatalogue(const Json &catalogue)
{
    forEachCatalogueAlbum(catalogue, [this](const QString &id, const Json &album) {
        const Json tracks = album.value("tracks", Json::array());
        // An album whose "tracks" is absent or not an array is stored with an empty list, so it is
        // still found and can be paged.
        m_albums.insert(id, tracks.is_array() ? tracks : Json::array());
        const Json attributes = album.value("attributes", Json::object());
        // Without usable attributes nothing is stored, and the album route then leaves the key out
        // of its record instead of sending an empty object.
        if (attributes.is_object() && !attributes.empty())
            m_albumAttributes.insert(id, attributes);
    });
}

// Replaces earlier results of the same type. For "albums" and 2 it makes "albums-1" and
// "albums-2", named "Found albums-1" and "Found albums-2". With a count of 0 the type still
// appears in the search answer, with an empty page.
void FakeAppleMusic::addSearchResults(const QString &type, int count)
{
    Json resources = Json::array();
    for (int n = 1; n <= count; ++n) {
        const QString id = type + u'-' + QString::number(n);
        resources.push_back(Json{{"id", toStd(id)}, {"type", toStd(type)},
            {"attributes", Json{{"name", toStd(u"Found "_s + id)}}}});
    }
    m_searchResults.insert(type, std::move(resources));
}

// Only the broken flag is stored, since the playlists route answers with nothing more than id and
// type.
void FakeAppleMusic::addPlaylist(const QString &id, bool broken)
{
    m_playlists.insert(id, broken);
}

void FakeAppleMusic::addLibraryPlaylist(const QString &id, int trackCount)
{
    Json tracks = Json::array();
    for (int i = 1; i <= trackCount; ++i) {
        // The member's copy of a catalogue song: its library id, and the catalogue id it plays.
        Json entry = song(u"i."_s + id + u'-' + QString::number(i));
        // The play id stays the library id, and "catalogId" links to the catalogue song. For
        // playlist "mix" the second track is "i.mix-2" with "catalogId" "5002". The numbering
        // restarts at 5001 for each playlist, so two playlists name the same catalogue songs.
        entry["type"] = "library-songs";
        entry["attributes"]["playParams"]["isLibrary"] = true;
        entry["attributes"]["playParams"]["catalogId"] = std::to_string(5000 + i);
        tracks.push_back(std::move(entry));
    }
    m_libraryPlaylists.insert(id, std::move(tracks));
}

// Returns a copy that begins with the songs addLibraryPlaylist() made, followed by the posted
// references as they were sent. An unknown id gives an empty array, the same as a playlist without
// tracks.
Json FakeAppleMusic::libraryPlaylistTracks(const QString &id) const
{
    return m_libraryPlaylists.value(id, Json::array());
}

// On false the answer has already been sent, so the handler must return at once and not respond
// again. The developer token is checked first: a request with both tokens wrong gets 401, not 403.
bool FakeAppleMusic::admits(const Exchange &exchange, bool needsMember) const
{
    const TestHttpRequest &request = exchange->request();
    if (request.header("Authorization") != "Bearer " + m_developerToken.toUtf8()) {
        exchange->respondJson(401, errors(401, "Unauthorized"));
        return false;
    }
    if (needsMember
        && !m_storefronts.contains(QString::fromUtf8(request.header("Music-User-Token")))) {
        exchange->respondJson(403, errors(403, "Forbidden"));
        return false;
    }
    return true;
}

void FakeAppleMusic::addRoutes()
{
    using Match = QRegularExpressionMatch;
    m_host.route("GET", u"/v1/me/storefront"_s, [this](const Exchange &exchange, const Match &) {
        if (!admits(exchange, true))
            return;
        Json storefront = Json::object();
        // admits() has just found this token in the table, so the lookup cannot fall back to an
        // empty storefront.
        storefront["id"] = toStd(
            m_storefronts.value(QString::fromUtf8(exchange->request().header("Music-User-Token"))));
        storefront["type"] = "storefronts";
        exchange->respondJson(200, Json{{"data", Json::array({storefront})}});
    });
    // The storefront part of the path is matched but not captured, so the same album is found in
    // whichever storefront the client names.
    m_host.route("GET", u"/v1/catalog/[^/]+/albums/([^/]+)/tracks"_s,
        [this](const Exchange &exchange, const Match &match) {
            if (!admits(exchange, false))
                return;
            const auto album = m_albums.constFind(match.captured(1));
            if (album == m_albums.cend())
                exchange->respondJson(404, errors(404, "Resource Not Found"));
            else
                exchange->respondJson(200, applePageOf(*album, exchange->request()));
        });
    m_host.route("GET", u"/v1/catalog/[^/]+/albums/([^/]+)"_s,
        [this](const Exchange &exchange, const Match &match) {
            if (!admits(exchange, false))
                return;
            const auto album = m_albums.constFind(match.captured(1));
            if (album == m_albums.cend()) {
                exchange->respondJson(404, errors(404, "Resource Not Found"));
                return;
            }
            Json entry = Json::object();
            entry["id"] = toStd(match.captured(1));
            entry["type"] = "albums";
            if (const auto attributes = m_albumAttributes.constFind(match.captured(1));
                attributes != m_albumAttributes.cend())
                entry["attributes"] = *attributes;
            // The record carries the complete track list without paging, unlike the tracks route,
            // which cuts the same list into pages.
            entry["relationships"] = Json{{"tracks", Json{{"data", *album}}}};
            exchange->respondJson(200, Json{{"data", Json::array({entry})}});
        });
    m_host.route(
        "GET", u"/v1/catalog/[^/]+/playlists"_s, [this](const Exchange &exchange, const Match &) {
            if (!admits(exchange, false))
                return;
            // Full decoding turns "%2C" into a comma before the split, so encoded and plain lists
            // read alike. A missing "ids" gives no parts and thus 200 with empty data.
            const QStringList ids = exchange->request()
                                        .query.queryItemValue(u"ids"_s, QUrl::FullyDecoded)
                                        .split(u',', Qt::SkipEmptyParts);
            Json data = Json::array();
            for (const QString &id : ids) {
                const auto playlist = m_playlists.constFind(id);
                // Unknown ids are left out without an error, so the answer can hold fewer
                // playlists than were asked for.
                if (playlist == m_playlists.cend())
                    continue;
                // One broken playlist fails the whole request, even if good ones were already
                // collected: "a,b" with "b" broken answers 500 and no data.
                if (*playlist) {
                    exchange->respondJson(500, errors(500, "Internal Error"));
                    return;
                }
                data.push_back(Json{{"id", toStd(id)}, {"type", "playlists"}});
            }
            exchange->respondJson(200, Json{{"data", std::move(data)}});
        });
    m_host.route("GET", u"/v1/me/library/playlists/([^/]+)/tracks"_s,
        [this](const Exchange &exchange, const Match &match) {
            if (!admits(exchange, true))
                return;
            const auto playlist = m_libraryPlaylists.constFind(match.captured(1));
            if (playlist == m_libraryPlaylists.cend())
                exchange->respondJson(404, errors(404, "Resource Not Found"));
            else
                exchange->respondJson(200, applePageOf(*playlist, exchange->request()));
        });
    m_host.route(
        "POST", u"/v1/me/library/playlists"_s, [this](const Exchange &exchange, const Match &) {
            if (!admits(exchange, true))
                return;
            const std::optional<Json> body = exchange->request().json();
            const Json *attributes = body ? member(*body, "attributes") : nullptr;
            // The name only has to be present; its value is not examined. The attributes go back
            // to the client as they were sent.
            if (!attributes || !attributes->is_object() || !member(*attributes, "name")) {
                exchange->respondJson(400, errors(400, "Invalid Attributes"));
                return;
            }
            const QString id = u"p.new"_s + QString::number(++m_lastPlaylist);
            // The empty list makes the new id known to both tracks routes. The first playlist
            // created is "p.new1", the next "p.new2".
            m_libraryPlaylists.insert(id, Json::array());
            Json entry = Json::object();
            entry["id"] = toStd(id);
            entry["type"] = "library-playlists";
            entry["attributes"] = *attributes;
            exchange->respondJson(201, Json{{"data", Json::array({entry})}});
        });
    m_host.route("POST", u"/v1/me/library/playlists/([^/]+)/tracks"_s,
        [this](const Exchange &exchange, const Match &match) {
            if (!admits(exchange, true))
                return;
            const auto playlist = m_libraryPlaylists.find(match.captured(1));
            const std::optional<Json> body = exchange->request().json();
            const Json *data = body ? member(*body, "data") : nullptr;
            // The unknown playlist is reported before a bad body, so a request with both faults
            // gets 404.
            if (playlist == m_libraryPlaylists.end()) {
                exchange->respondJson(404, errors(404, "Resource Not Found"));
                return;
            }
            if (!data || !data->is_array()) {
                exchange->respondJson(400, errors(400, "Invalid Request Body"));
                return;
            }
            // References are appended unchanged and repeated ones are kept, so a test sees exactly
            // what the client sent and in which order.
            for (const Json &track : *data)
                playlist->push_back(track);
            exchange->respond(204);
        });
    m_host.route("POST", u"/v1/me/library"_s, [this](const Exchange &exchange, const Match &) {
        if (!admits(exchange, true))
            return;
        const QList<std::pair<QString, QString>> items
            = exchange->request().query.queryItems(QUrl::FullyDecoded);
        // Exactly one query item of the form "ids[songs]=123" is accepted; a second item of
        // whatever name makes the request invalid.
        if (items.size() != 1 || !items.front().first.startsWith(u"ids["_s)
            || !items.front().first.endsWith(u']')) {
            exchange->respondJson(400, errors(400, "Invalid Parameter Value"));
            return;
        }
        // Drops the 4 characters of "ids[" and the closing bracket, 5 in all: "ids[songs]" has 10
        // characters, so mid(4, 5) gives "songs". With the value 123 the key becomes "songs:123".
        const QString type = items.front().first.mid(4, items.front().first.size() - 5);
        const QString key = type + u':' + items.front().second;
        // The set is shared by all members, so adding an item again answers 409 even when another
        // member added it first.
        if (m_library.contains(key)) {
            exchange->respondJson(409, errors(409, "Conflict"));
            return;
        }
        m_library.insert(key);
        exchange->respond(202);
    });
    m_host.route(
        "GET", u"/v1/catalog/[^/]+/search"_s, [this](const Exchange &exchange, const Match &) {
            if (!admits(exchange, false))
                return;
            Json results = Json::object();
            const QString type = exchange->request().query.queryItemValue(u"types"_s);
            // The value of "types" is used whole as the key. A type without stored results answers
            // 200 with an empty "results" object, not an error.
            if (const auto found = m_searchResults.constFind(type); found != m_searchResults.cend())
                results[toStd(type)] = applePageOf(*found, exchange->request());
            exchange->respondJson(200, Json{{"results", std::move(results)}});
        });
    // This pattern also matches the paths of the GET routes above and is registered after them.
    // Only paths below "/v1/me/" ask for a member token here.
    m_host.route("GET", u"/v1/.*"_s, [this](const Exchange &exchange, const Match &) {
        if (!admits(exchange, exchange->request().path.startsWith(u"/v1/me/"_s)))
            return;
        exchange->respondJson(200, Json{{"data", Json::array()}});
    });
}

} // namespace orvia::test
