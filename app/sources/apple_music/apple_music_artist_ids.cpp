// The catalogue id of an Apple Music library artist.
#include "sources/apple_music/apple_music_artist_ids.h"

#include "core/lenient_json.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "sources/apple_music/apple_music_catalog_ids.h"
#include "sources/apple_music/apple_music_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Keeps a reference only, so the service must outlive this object.
AppleMusicArtistIds::AppleMusicArtistIds(AppleMusicContentDioService &content) : m_content(content)
{ }

// Starts with the record itself, which costs no request, and stops at the first id found. A failed
// request counts as finding nothing, so the next step still runs. Both arguments are held by value
// because they are read after suspensions, when the caller's own may be gone.
QCoro::Task<QString> AppleMusicArtistIds::resolve(ContentItem item, AppleMusicAuthContext auth)
{
    // Taken before the first co_await, while the object still exists.
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace apple_music_ids;
    QString id = catalogArtistIdFromRaw(item.raw);
    if (!id.isEmpty())
        co_return id;
    AppleMusicContentDioService &content = m_content;
    try {
        const Json answer
            = co_await content.libraryResourceCatalog(item.id, auth.developerToken, auth.userToken);
        alive.check();
        id = catalogIdFromCatalogRelationshipResponse(answer);
    } catch (const std::exception &) {
        id.clear();
    }
    // Repeated outside the try: the catch also swallows what the inner check throws if that is a
    // std::exception, and going on would then use an object that is gone.
    alive.check();
    if (!id.isEmpty())
        co_return id;
    try {
        const Json answer
            = co_await content.libraryArtistDetail(item.id, auth.developerToken, auth.userToken);
        alive.check();
        id = catalogArtistIdFromLibraryResponse(answer);
    } catch (const std::exception &) {
        id.clear();
    }
    alive.check();
    if (!id.isEmpty())
        co_return id;
    try {
        const Json answer = co_await content.libraryArtistAlbums(
            item.id, auth.developerToken, 5, auth.userToken, u"catalog"_s);
        alive.check();
        // Costs a second request when the answer names a catalogue album.
        id = co_await fromLibraryAlbums(answer, auth);
    } catch (const std::exception &) {
        id.clear();
    }
    alive.check();
    if (!id.isEmpty())
        co_return id;
    co_return co_await searchExact(item.title, auth);
}

QCoro::Task<QString> AppleMusicArtistIds::fromLibraryAlbums(
    Json response, AppleMusicAuthContext auth)
{
    const QString albumId = apple_music_ids::catalogAlbumIdFromLibraryAlbums(response);
    if (albumId.isEmpty())
        co_return QString();
    QString id;
    try {
        // Nothing after this await reads a member, so no guard is taken here; code that does would
        // need one.
        const Json answer = co_await m_content.albumDetail(
            albumId, auth.developerToken, auth.storefront, u"artists"_s);
        const std::optional<Json> first = apple_music_json::firstResource(answer);
        // Each link gives null or absent when the one before is missing, so a broken chain ends in
        // an empty text, which isNumericId refuses.
        const Json *relationships
            = first ? apple_music_json::objectAt(*first, "relationships") : nullptr;
        const Json *artists
            = relationships ? apple_music_json::objectAt(*relationships, "artists") : nullptr;
        const std::optional<Json> artist
            = artists ? apple_music_json::firstResource(*artists) : std::nullopt;
        const QString found = artist ? memberText(*artist, "id").trimmed() : QString();
        if (apple_music_ids::isNumericId(found))
            id = found;
    } catch (const std::exception &) {
        id.clear();
    }
    co_return id;
}

QCoro::Task<QString> AppleMusicArtistIds::searchExact(QString name, AppleMusicAuthContext auth)
{
    if (name.trimmed().isEmpty())
        co_return QString();
    QString id;
    try {
        const Json answer = co_await m_content.search(
            name.trimmed(), auth.developerToken, 25, auth.storefront, u"artists"_s);
        // An entry must bear the same name, so a near match gives "" rather than another artist's
        // id.
        id = apple_music_ids::exactArtistIdInSearch(answer, name);
    } catch (const std::exception &) {
        id.clear();
    }
    co_return id;
}

} // namespace orvia
