#pragma once

#include "core/json.h"
#include "models/folder_entry.h"
#include "models/music_library_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// The fixed texts the demo library is made of.
struct MockMusicCatalogue
{
    QStringList albumTitles = {};
    QStringList artistNames = {}; // the albums' performers
    QStringList genreNames = {};
    // "https://host[:port]" of the placeholder-image service; empty (also when the file names
    // anything else): the demo pictures are absent.
    QString imageOrigin = {};

    // Where the app keeps its demo texts.
    static constexpr const char *ResourcePath
        = ":/packages/resource/assets/demo/music_library.json";

    // The catalogue of a decoded demo file; a missing or mistyped member reads as empty, and
    // list elements that are not texts are left out.
    [[nodiscard]] static MockMusicCatalogue read(const Json &document);
    // The catalogue of the file at `path`; a file that is missing or not a JSON object is
    // logged and reads as the empty catalogue.
    [[nodiscard]] static MockMusicCatalogue load(
        const QString &path = QString::fromLatin1(ResourcePath));

    friend bool operator==(const MockMusicCatalogue &, const MockMusicCatalogue &) = default;
};

// Demo content for the music library screens and the folder browser while no streamer is
// connected. The catalogue is read once, when the source is made; every call then generates the
// same records from it, so answers are deterministic and nothing is stored.
//
// Paging: `offset` records are skipped and at most `limit` returned; a negative limit or offset
// counts as 0. A list of the catalogue that is empty gives empty texts where its entries go.
class MockMusicDataSource
{
public:
    explicit MockMusicDataSource(MockMusicCatalogue catalogue);

    [[nodiscard]] const MockMusicCatalogue &catalogue() const { return m_catalogue; }

    // 30 tracks "mock-track-<i>", titled after their album and numbered 1 to 10 repeating.
    [[nodiscard]] QList<MusicTrack> tracks(int limit, int offset) const;
    // One genre "mock-genre-<i>" per genre name.
    [[nodiscard]] QList<MusicGenre> genres(int limit, int offset) const;
    // 12 artists "mock-artist-<i>" with placeholder pictures.
    [[nodiscard]] QList<MusicArtist> recommendedArtists(int limit, int offset = 0) const;
    // 12 albums "mock-album-<i>" with placeholder pictures, added 2026-06-1 to 2026-06-12.
    [[nodiscard]] QList<MusicAlbum> recentAlbums(int limit, int offset = 0) const;
    // The folders "Folder 1" to "Folder 3" of `path`, then the files "Track 1.<ext>" to
    // "Track 5.<ext>", <ext> being the first of `extensions` ("mp3" when there is none).
    [[nodiscard]] QList<FolderEntry> folderChildren(
        const QStringList &extensions, const QString &path) const;

private:
    [[nodiscard]] QString albumTitle(int index) const;
    [[nodiscard]] QString artistName(int index) const;
    [[nodiscard]] std::optional<QString> placeholderImage(const QString &seed) const;

    MockMusicCatalogue m_catalogue;
};

} // namespace orvia
