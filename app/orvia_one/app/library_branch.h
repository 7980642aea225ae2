#pragma once

// The library's part of the app object: the library tab with its folder pages, the media
// library's pages with the tag editor's pictures, and the folder tabs' pages.

#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QString>

#include <memory>

namespace orvia {

class AppLibrarySupport;
class ContentMoreSheet;
class FolderScreens;
class GenreFilterCache;
class HomeScreens;
class LibraryScreens;
class MediaLibraryScreens;
class OrviaAuthIdentity;

// Makes and keeps the library's screens' makers for the app object, which makes it empty at
// once (the shell's and the home's picture sources read its artwork download and file chooser
// when asked) and calls its set-ups in order. Everything it is handed outlives it.
class LibraryBranch
{
public:
    LibraryBranch();
    ~LibraryBranch();
    LibraryBranch(const LibraryBranch &) = delete;
    LibraryBranch &operator=(const LibraryBranch &) = delete;

    // The library tab and its folder pages over the member's cloud folders; only a change of
    // the member `identity` follows makes the tab anew. `homeScreens` is read when the library
    // opens the home's pages.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpLibraryScreens(const AppScope &app,
        OrviaAuthIdentity &identity, const std::unique_ptr<HomeScreens> &homeScreens);
    // The media library's pages, each with its own view, and the tag editor's pictures; none
    // without a bus.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpMediaLibrary(const AppScope &app);
    // The folder tabs' pages and the media library's network-source page; none without a bus
    // and a clock. The share browser's file sheet is `moreSheet` (null: none yet).
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpFolderScreens(
        const AppScope &app, ContentMoreSheet *moreSheet);

    // The last genre choices of every filter key.
    [[nodiscard]] GenreFilterCache &genreFilters() const { return *m_genreFilters; }
    [[nodiscard]] LibraryScreens &libraryScreens() const { return *m_libraryScreens; }
    // Null before their set-up or without it.
    [[nodiscard]] MediaLibraryScreens *mediaLibraryScreens() const
    {
        return m_mediaLibraryScreens.get();
    }
    [[nodiscard]] FolderScreens *folderScreens() const { return m_folderScreens.get(); }
    [[nodiscard]] const std::unique_ptr<SearchedArtworkDownload> &artworkDownload() const
    {
        return m_artworkDownload;
    }
    [[nodiscard]] const std::unique_ptr<PortalFileChooser> &fileChooser() const
    {
        return m_fileChooser;
    }

private:
    // Before the library screens that read it.
    std::unique_ptr<GenreFilterCache> m_genreFilters;
    // The member, the setting and the outside pages of the library screens; they go first.
    std::unique_ptr<AppLibrarySupport> m_librarySupport;
    std::unique_ptr<LibraryScreens> m_libraryScreens;
    std::unique_ptr<SearchedArtworkDownload> m_artworkDownload;
    std::unique_ptr<PortalFileChooser> m_fileChooser;
    std::unique_ptr<MediaLibraryScreens> m_mediaLibraryScreens;
    std::unique_ptr<FolderScreens> m_folderScreens;
};

} // namespace orvia
