#pragma once

#include "core/bounded_cache.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/tidal_user.h"
#include "sources/content_repository.h"
#include "sources/tidal/tidal_content_session.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace orvia {

// Search on Tidal: one kind at a time, the previews of the global search, and the albums
// other services' pages look for on Tidal; the contracts are TidalSource's.
class TidalContentSearch
{
public:
    explicit TidalContentSearch(TidalContentSession &session);
    ~TidalContentSearch();
    TidalContentSearch(const TidalContentSearch &) = delete;
    TidalContentSearch &operator=(const TidalContentSearch &) = delete;

    [[nodiscard]] QCoro::Task<ContentPage> search(
        QString query, ContentItemKind kind, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<TidalSearchPreview> searchPreviewMain(QString query);
    [[nodiscard]] QCoro::Task<ContentPage> searchPreviewPlaylists(QString query);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> searchAlbumsByTitle(
        QString query, QString titleFilter);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> albumsByIsrc(QString isrc);

private:
    struct PlaylistSearchPage
    {
        QList<ContentItem> items;
        std::optional<QString> next;
    };

    [[nodiscard]] QCoro::Task<ContentPage> searchPlaylistsPaged(
        QString query, TidalUser user, int offset);
    [[nodiscard]] QCoro::Task<PlaylistSearchPage> searchPlaylistsV2(
        QString query, TidalUser user, std::optional<QString> next);
    [[nodiscard]] QCoro::Task<PlaylistSearchPage> playlistSearchStep(
        QString query, TidalUser user, std::optional<QString> next);

    TidalContentSession &m_session;
    const TidalContentInputs &m_in;
    // The next link of the playlist search, by (trimmed query, offset of the page it gives):
    // for the signed-in member only, and the newest MaxPlaylistCursors of them.
    static constexpr qsizetype MaxPlaylistCursors = 256;
    BoundedCache<std::pair<QString, int>, std::optional<QString>> m_playlistCursors{
        MaxPlaylistCursors};
    Lifetime m_lifetime;
};

} // namespace orvia
