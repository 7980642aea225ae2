#pragma once

#include "core/lifetime.h"
#include "sources/apple_music/apple_music_source_context.h"

namespace orvia {

// The numeric catalogue id of a library artist, which the artist's pages, its songs and its
// header image are asked under.
class AppleMusicArtistIds
{
public:
    explicit AppleMusicArtistIds(AppleMusicContentDioService &content);

    // Its own record, its catalogue relation, the library artist with its catalogue, its
    // albums' catalogue artists, an exact-name search, in this order; "" when none is found.
    // Never throws.
    [[nodiscard]] QCoro::Task<QString> resolve(ContentItem item, AppleMusicAuthContext auth);

private:
    [[nodiscard]] QCoro::Task<QString> fromLibraryAlbums(Json response, AppleMusicAuthContext auth);
    [[nodiscard]] QCoro::Task<QString> searchExact(QString name, AppleMusicAuthContext auth);

    AppleMusicContentDioService &m_content;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
