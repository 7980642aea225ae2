#pragma once

#include "models/music_library_records.h"

#include <QString>

#include <optional>

namespace orvia {

struct MusicAlbumDTO;
struct MusicArtistDTO;
struct MusicComposerDTO;
struct MusicGenreDTO;
struct MusicTrackDTO;

// How the streamer's music database records become the app's records, and the small readers
// they share.
namespace music_records {

// The art URL of an album-art id on the music database `base`: a value holding
// "/v1/albumarts/" is moved onto `base` from that path on; any other id gives base +
// "/v1/albumarts/" + its art fragment. Absent for an absent or empty id, an absent base, or an
// id without a fragment.
[[nodiscard]] std::optional<QString> buildAlbumArtUrl(
    const std::optional<QString> &base, const std::optional<QString> &id);

// A length in milliseconds: the trimmed text as a whole number above 0, else nothing.
[[nodiscard]] std::optional<qint64> lengthMs(const std::optional<QString> &text);
// lengthMs in whole seconds, truncated.
[[nodiscard]] std::optional<int> lengthSeconds(const std::optional<QString> &text);
// Nothing for an absent or empty text; else the trimmed text as a whole number, 0 when it is
// none.
[[nodiscard]] std::optional<int> nullableInt(const std::optional<QString> &text);
// The trimmed text as a whole number; 0 when absent or not a number.
[[nodiscard]] int parseIntOrZero(const std::optional<QString> &text);

// The disc number of a track whose disc text may repeat the album title before a disc label
// ("Blue CD2" on the album "Blue" is 2). What follows the title, stripped of everything but
// letters, digits, "_" and blanks, gives the number (or its first run of digits); failing that
// the disc index when it is not blank decides (nothing when it is no number). With
// `fallBackToDiscText` a disc text that does not contain the title is read itself (as a
// number, else its first run of digits); without it such a text gives nothing.
[[nodiscard]] std::optional<int> discNumber(const std::optional<QString> &discText,
    const std::optional<QString> &albumTitle, const std::optional<QString> &discIndex,
    bool fallBackToDiscText);
// What follows the album title in a disc text, stripped as above and trimmed; empty when the
// text does not hold the title or nothing is left.
[[nodiscard]] QString discLabelAfterTitle(const QString &discText, const QString &albumTitle);

[[nodiscard]] MusicTrack trackFromDto(const MusicTrackDTO &dto, const std::optional<QString> &base);
[[nodiscard]] MusicAlbum albumFromDto(const MusicAlbumDTO &dto, const std::optional<QString> &base);
[[nodiscard]] MusicArtist artistFromDto(
    const MusicArtistDTO &dto, const std::optional<QString> &base);
// Composers travel as artists, without album ids.
[[nodiscard]] MusicArtist composerFromDto(
    const MusicComposerDTO &dto, const std::optional<QString> &base);
[[nodiscard]] MusicGenre genreFromDto(const MusicGenreDTO &dto);

} // namespace music_records
} // namespace orvia
