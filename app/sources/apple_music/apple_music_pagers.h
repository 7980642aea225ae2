#pragma once

#include "sources/apple_music/apple_music_source_context.h"

namespace orvia {

// The pagers of the Apple Music source: they gather `limit` items from `offset` on in batches
// (100 a request for views, 10 for curators, 25 for recently added); the first page of a view
// starts with the detail request that embeds it and, when that holds enough, sends nothing
// more. Request failures reach the caller.
class AppleMusicPagers
{
public:
    using PagerResult = AppleMusicPagerResult;

    explicit AppleMusicPagers(AppleMusicContentDioService &content);

    [[nodiscard]] QCoro::Task<PagerResult> artistView(AppleMusicAuthContext auth, QString artistId,
        QString view, int limit, int offset, PlayProgress progress = {});
    // `type` "albums" or "playlists".
    [[nodiscard]] QCoro::Task<PagerResult> catalogView(
        AppleMusicAuthContext auth, QString type, QString id, QString view, int limit, int offset);
    [[nodiscard]] QCoro::Task<PagerResult> curatorPlaylists(
        AppleMusicAuthContext auth, QString curatorId, int limit, int offset);
    [[nodiscard]] QCoro::Task<PagerResult> libraryRecentlyAdded(
        AppleMusicAuthContext auth, int limit, int offset);

    // The running total of a page from `offset`: one above its items while more follow.
    [[nodiscard]] static int totalOf(int offset, const PagerResult &page);

private:
    AppleMusicContentDioService &m_content;
};

} // namespace orvia
