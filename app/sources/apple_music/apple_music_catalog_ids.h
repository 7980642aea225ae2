#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QString>

// Apple Music's two id spaces. Catalogue resources (a storefront's public catalogue) have
// numeric ids for songs, albums and artists and "pl." ids for playlists; the member's library
// has its own: "l." albums, "p." playlists, "i." songs, and artists whose ids are not whole
// numbers. These readers tell them apart and find the catalogue id a library record names.
// None of them sends a request or throws.
namespace orvia::apple_music_ids {

// Trimmed, parses as a whole number.
[[nodiscard]] bool isNumericId(const QString &id);
// Trimmed and lower-cased, begins "l.", "p." or "i.".
[[nodiscard]] bool isLibraryResourceId(const QString &id);
// Begins "p." but not "pl." (trimmed, any case).
[[nodiscard]] bool isLibraryPlaylistId(const QString &id);
// Begins "pl." or "p." (trimmed, any case).
[[nodiscard]] bool looksLikeApplePlaylistId(const QString &id);
// An artist of type "library-artists", or with an id that is not empty and not numeric.
[[nodiscard]] bool isLibraryArtistItem(const ContentItem &item);
// An id beginning "l." or the type "library-albums".
[[nodiscard]] bool isLibraryAlbumItem(const ContentItem &item);
// A playlist the maker's cloud keeps (read from the cloud, never from Apple Music).
[[nodiscard]] bool isOrviaPlaylist(const ContentItem &item);

// The Apple playlist id of a playlist item: the first of its candidate ids beginning "pl." or
// "p." ("clientKey", "playlist" "clientKey", "applemusic_id", the catalogue and play ids of
// "playParams", "playlist" "id", the item's id, raw "id"), as written; "" when none does.
[[nodiscard]] QString applePlaylistId(const ContentItem &item);
// The catalogue id of any item for the catalogue's operations; "" for a library item that
// names none.
[[nodiscard]] QString catalogIdForLibraryAdd(const ContentItem &item);
// The collection name of a kind in catalogue paths and searches ("songs", "albums",
// "artists", "playlists"); "" for any other kind.
[[nodiscard]] QString collectionOf(ContentItemKind kind);
// The numeric catalogue artist id an artist record names ("playParams" "catalogId", else its
// "catalog" relation); "" otherwise.
[[nodiscard]] QString catalogArtistIdFromRaw(const Json &raw);
// The numeric id of the first resource of a catalogue-relationship answer; "".
[[nodiscard]] QString catalogIdFromCatalogRelationshipResponse(const Json &response);
// The catalogue artist id of a library-artist answer: its first resource's record, else the
// first numeric "artists" resource of "included"; "".
[[nodiscard]] QString catalogArtistIdFromLibraryResponse(const Json &response);
// A catalogue album id of a library artist's albums answer: the first "albums" resource of
// "included" that is not a library id, else the first album whose record names one; "".
[[nodiscard]] QString catalogAlbumIdFromLibraryAlbums(const Json &response);
// The first numeric "id" of "results" → "artists" → "data" whose name equals `name` (trimmed,
// any case); "".
[[nodiscard]] QString exactArtistIdInSearch(const Json &response, const QString &name);

} // namespace orvia::apple_music_ids
