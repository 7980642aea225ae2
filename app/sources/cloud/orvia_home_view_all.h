#pragma once

#include "core/lifetime.h"
#include "sources/cloud/orvia_home_context.h"
#include "sources/cloud/orvia_home_paths.h"

#include <memory>

namespace orvia {

class LibraryFolders;

// The view-all lists of the cloud home: the member's favourites, playlists and library
// folders, another member's playlists, tag and popular playlists, and the cloud's recent and
// on-playlist rows. Without a member token each answers its empty page.
class OrviaHomeViewAll
{
public:
    explicit OrviaHomeViewAll(OrviaHomeContext &context);
    ~OrviaHomeViewAll();
    OrviaHomeViewAll(const OrviaHomeViewAll &) = delete;
    OrviaHomeViewAll &operator=(const OrviaHomeViewAll &) = delete;

    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<OrviaHomePage> viewAllWithTotal(
        ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<CloudListPage> cloudListPage(
        ContentViewAll link, int limit, int offset);

    [[nodiscard]] QCoro::Task<ContentPage> favoriteContentsWithTotal(
        ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> homeMyPlaylistContentsWithTotal(
        ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> myPlaylistContentsWithTotal(
        ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> libraryFolderContentsWithTotal(
        ContentViewAll link, int limit, int offset);
    // Always a total: the cloud's, else the number of items; 0 without a token or on failure.
    [[nodiscard]] QCoro::Task<ContentPage> fetchMemberPlaylists(
        qint64 memberId, bool ownerSubtitle, OrviaMemberPlaylistsOptions options);

private:
    [[nodiscard]] QCoro::Task<ContentPage> memberPlaylistPage(
        OrviaHomePath path, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> tagPlaylistPage(QString tag, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> popularPlaylistPage(int limit, int offset);

    OrviaHomeContext &m_ctx;
    // The folder pages of "library_folder:" lists.
    std::unique_ptr<LibraryFolders> m_folders;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
