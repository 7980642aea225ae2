#pragma once

#include "data/dtos/queue_json.h"

#include <QString>

#include <optional>

// How a queue entry's artwork becomes one address the PC can open. The streamer serves its
// library album art on port 8000 under "/v1/albumarts/" and other images on port 8080; entries
// name their art in many forms (absolute addresses, addresses on the streamer's loopback name,
// paths relative to its servers, library album keys, Tidal image ids, Bugs image objects with a
// size slot, album objects with a cover).
//
// `device` is the connected streamer's address as stored; when it is empty nothing is built
// from a relative value and nothing is rewritten. `tag` is the entry's source tag, upper-cased.
// No rule fails: a value that does not fit gives none (or the empty text) and the next
// candidate is tried.
namespace orvia::queue_artwork {

// Where the Tidal image service keeps its pictures.
inline constexpr auto TidalImageBase = "https://resources.tidal.com";

// The entry's artwork, or none.
[[nodiscard]] std::optional<QString> artwork(
    const queue_json::TrackParts &parts, const QString &tag, const QString &device);

// A library album-art value: an address (rewritten when it names the streamer locally), else a
// path under the streamer's "/v1/albumarts/".
[[nodiscard]] std::optional<QString> albumArt(const QString &value, const QString &device);
// An http(s) address as it is (rewritten when it names the streamer locally), a path beginning
// with "/" on the streamer's port 8080; anything else (empty, another scheme, a bare word) gives
// none.
[[nodiscard]] std::optional<QString> absolutize(const QString &value, const QString &device);
// Library album art from an album key: an address, a "<two hex digits>/<file>" key, a key
// holding "/v1/albumarts/", or an album id in URL-safe Base64.
[[nodiscard]] std::optional<QString> musicAlbumArtUrl(const QString &key, const QString &device);
// The path under "/v1/albumarts/" of the art of an album id in URL-safe Base64
// ("<two hex digits>/<hex>/0"); none for an empty, undecodable or too short id.
[[nodiscard]] std::optional<QString> albumArtFragmentFromAbi(const QString &id);
// An address naming the streamer by a loopback name or another host, moved onto `device`
// (port 8000 for art paths); none when it stays as it is.
[[nodiscard]] std::optional<QString> rewriteDeviceLocalHost(
    const QString &address, const QString &device);

[[nodiscard]] bool isTidalVideo(const queue_json::TrackParts &parts, const QString &tag);
[[nodiscard]] QString tidalImage(const Json *value);
[[nodiscard]] QString bugsImage(const Json *value);
[[nodiscard]] QString thumbFromAny(const Json *value);
[[nodiscard]] QString coverFrom(const Json *album, const QString &tag);

} // namespace orvia::queue_artwork
