#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// Items of the streamer's own music and video database, as the library screens show them.
// Each is compared over all its fields, in order.

struct MusicAlbum
{
    QString id = {}; // the album-art id, else the database index, else the path, else empty
    QString title = {};
    QString artist = {}; // the album artist
    std::optional<QString> imageUrl = {};
    std::optional<QString> dateAdded = {};
    std::optional<QString> releaseDate = {};
    bool favorite = false;
    QStringList trackIds = {};
    QStringList artistIds = {};
    std::optional<QString> path = {};
    std::optional<QString> idx = {}; // the database index

    friend bool operator==(const MusicAlbum &, const MusicAlbum &) = default;
};

struct MusicArtist
{
    QString id = {}; // the artist id, else the index, else empty
    QString name = {};
    std::optional<QString> imageUrl = {}; // from the artist's first album-art id
    QStringList albumIds = {}; // the artist's album-art ids
    std::optional<QString> idx = {};

    friend bool operator==(const MusicArtist &, const MusicArtist &) = default;
};

struct MusicGenre
{
    QString id = {}; // the genre id, else the index, else empty
    QString name = {};
    QStringList albumIds = {};
    QStringList artistIds = {};
    QStringList composerIds = {};
    std::optional<QString> idx = {};

    friend bool operator==(const MusicGenre &, const MusicGenre &) = default;
};

struct MusicTrack
{
    // The index, else the path (for videos: the index, else the file item id, else the
    // path), else empty.
    QString id = {};
    QString title = {};
    QString artist = {};
    std::optional<QString> artistId = {};
    QString album = {};
    std::optional<QString> albumId = {};
    std::optional<QString> thumbnailUrl = {};
    std::optional<QString> path = {};
    // Sent back to the streamer unchanged with the track.
    std::optional<QString> ptp = {};
    std::optional<qint64> durationMs = {}; // music only
    std::optional<int> duration = {}; // seconds
    std::optional<int> trackNumber = {};
    std::optional<QString> trackNumberText = {}; // as sent
    std::optional<int> discNumber = {};
    std::optional<QString> discNumberText = {};
    std::optional<QString> discIndex = {};
    std::optional<QString> dateAdded = {};
    std::optional<QString> modifyTime = {};
    std::optional<QString> playCount = {};
    bool isFavorite = false;
    std::optional<QString> genre = {};
    // The genre's id in the streamer's database; the queue record carries it as "generid".
    std::optional<QString> genreId = {};
    std::optional<QString> fileItemId = {};

    friend bool operator==(const MusicTrack &, const MusicTrack &) = default;
};

struct VideoAlbum
{
    QString id = {}; // the index, else the path, else empty
    QString title = {};
    QString artist = {};
    std::optional<QString> path = {};
    std::optional<QString> albumArtId = {};
    std::optional<QString> imageUrl = {};
    std::optional<QString> dateAdded = {};
    bool favorite = false;
    bool hasPlaylistMarker = false;
    QStringList trackIds = {};
    std::optional<QString> genre = {};

    friend bool operator==(const VideoAlbum &, const VideoAlbum &) = default;
};

} // namespace orvia
