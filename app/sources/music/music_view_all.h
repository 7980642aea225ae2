#pragma once

#include "core/lifetime.h"
#include "sources/music/music_paged_items.h"
#include "sources/music/music_source_context.h"

namespace orvia {

struct MusicLibraryQuery;
struct MusicViewAllPath;

// The long lists of the streamer's library, named by their view-all paths: the pages, the
// letter jump and the shuffle fetch of a track list.
class MusicViewAll
{
public:
    explicit MusicViewAll(MusicSourceContext &context);

    [[nodiscard]] QCoro::Task<MusicPagedItems> viewAllPaged(
        ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<LibraryViewAllPage> libraryViewAllPage(
        ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<std::optional<MusicPagedItems>> letterQuickPage(
        ContentViewAll link, QString letter);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> fetchRandomTracksForShufflePlay(QString path);
    [[nodiscard]] QCoro::Task<bool> filteredTracksAtLeast(QString path);

private:
    [[nodiscard]] QCoro::Task<MusicPagedItems> listPage(
        MusicViewAllPath list, int limit, int offset);
    [[nodiscard]] QCoro::Task<MusicPagedItems> albumsPage(
        MusicViewAllPath list, int limit, int offset);
    [[nodiscard]] QCoro::Task<MusicPagedItems> recommendPage(
        MusicViewAllPath list, int limit, int offset);
    [[nodiscard]] QCoro::Task<MusicPagedItems> tracksPage(
        MusicViewAllPath list, int limit, int offset);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> shuffleTracks(MusicLibraryQuery query);

    MusicSourceContext &m_ctx;
    // A page still out when the source goes ends with OwnerGone instead of reading it.
    Lifetime m_lifetime;
};

// The library search: albums, artists, composers (as artist items, their pictures not yet
// filled) or tracks matching a query.
class MusicSearch
{
public:
    explicit MusicSearch(MusicSourceContext &context);

    [[nodiscard]] QCoro::Task<ContentPage> search(
        QString query, ContentItemKind kind, std::optional<int> limit, int offset);

private:
    MusicSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
