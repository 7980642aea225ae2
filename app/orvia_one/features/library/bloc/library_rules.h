#pragma once

#include <QList>
#include <QString>

namespace orvia {

// One of the six fixed tiles that open the library tab's grid.
struct LibraryHomeSection
{
    QString titleKey;
    QString imageSet; // "a", "b" or "c"
    int imageNumber = 1;
    QString listPath;

    // The tile picture; the number is clamped to 1..20.
    [[nodiscard]] QString imageAsset() const;
    // The member's favourites ("favorite_…"), marked with the favourite icon.
    [[nodiscard]] bool isFavorite() const;

    friend bool operator==(const LibraryHomeSection &, const LibraryHomeSection &) = default;
};

// The favourite tracks, albums, artists and playlists, the member's own playlists and feed.
[[nodiscard]] const QList<LibraryHomeSection> &libraryHomeSections();

// The path of the member's own feed tile.
inline constexpr auto LibraryMyFeedPath = "library_my_feed";

// "Track", "Album", "Artist" or "Playlist" for a type of those (any case), fixed English
// words; any other type as it is.
[[nodiscard]] QString libraryFolderTypeLabel(const QString &type);
// The picture set of a folder of `type` (any case): "b" for albums, "c" for playlists, "a"
// for every other.
[[nodiscard]] QString libraryFolderImagePrefix(const QString &type);
// The tile picture of a folder of `type` with `thumbnailIndex`.
[[nodiscard]] QString libraryFolderImage(const QString &type, int thumbnailIndex);
// The list path of a folder: "library_folder:" id ":" the type as stored.
[[nodiscard]] QString libraryFolderListPath(qint64 id, const QString &type);
// The translation key of a folder type's kind on the content-add screen: "music_album",
// "artist", "music_playlist", else "track".
[[nodiscard]] QString libraryFolderKindKey(const QString &type);

// The four folder types in the order the add dialog offers them, with their label keys.
struct LibraryFolderTypeChoice
{
    QString value;
    QString labelKey;
};
[[nodiscard]] const QList<LibraryFolderTypeChoice> &libraryFolderTypeChoices();

} // namespace orvia
