#pragma once

#include "models/content_item.h"
#include "models/music_library_records.h"
#include "sources/music/music_track_records.h"

// The list items of the streamer's music library other than tracks: albums, artists (composers
// too) and genres, each tagged "source" "MUSIC", with the streamer's image for its art.
namespace orvia::music_library_items {

// Kind album; subtitle the album artist. Its record holds, in this order: "source", "#idx"
// (when known), the artists ("#atl", "artistId", "artists", "artist" with the album artist as
// every name; without artist ids only "artist", named and identified by the album artist),
// "dateAdded", "#rel", "favorite", "#trl" (each written, null when unknown) and "#abi".
[[nodiscard]] ContentItem albumItem(
    const MusicAlbum &album, const music_track_records::LibraryDevice &device);
// Kind artist, empty subtitle; its record names the artist's albums under "#aml" and
// "albumIds".
[[nodiscard]] ContentItem artistItem(
    const MusicArtist &artist, const music_track_records::LibraryDevice &device);
// Kind category, no image of its own; its record has "_viewAllType" "MUSIC_GENRE", the
// genre's album, artist and composer ids ("#aml", "#atl", "#cpl") and its first album as
// "#abi", whose art it shows.
[[nodiscard]] ContentItem genreItem(
    const MusicGenre &genre, const music_track_records::LibraryDevice &device);

} // namespace orvia::music_library_items
