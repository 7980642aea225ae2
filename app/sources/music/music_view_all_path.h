#pragma once

#include <QString>

#include <array>
#include <optional>

// The paths that name the long lists of the streamer's music library: all albums, the album
// recommendation, artists, composers, genres, tracks and the tracks of one genre. The music
// tab's album filter and the division views write them; the library's content source reads
// them back to build its queries. Writer and reader follow the one grammar below.
//
// A path is a list of fields separated by "|"; a missing field counts as empty and an empty
// field takes its default:
//
//   albums     "albums" | sort ("album") | order ("asc") | letter | filter | filter | filter |
//   folder
//              ("albums:desc" makes the default order "desc"; a written order wins)
//   tracks     "tracks" | sort ("title") | order ("asc") | letter | filter | filter | filter
//   recommend  "recommend" | filter | filter | filter
//   genres     "genres" | order ("asc") | letter
//   artists    "artists" | order | letter, or "artists" | sort ("artist") | order | letter;
//   composers  the same with "composers" and the sort "composer"
//   one genre  "genre:" followed by the genre id (the rest of the path, "|" included)
//
// A filter field is "type:value" split at its first ":"; a field without ":" or with an empty
// type fills no filter, and each filter keeps its position. Filter values never hold "|": the
// writer drops it (the album filter's bit-depth and sample-rate values once ended in one,
// which moved every later field one place to the right). The folder is the last field and
// takes the rest of the path, so a folder whose name holds "|" is read whole.
namespace orvia {

enum class MusicViewAllKind {
    none,
    albums,
    recommend,
    artists,
    composers,
    genres,
    tracks,
    genreTracks,
};

struct MusicQualityFilter
{
    QString type = {};
    QString value = {};

    friend bool operator==(const MusicQualityFilter &, const MusicQualityFilter &) = default;
};

using MusicQualityFilters = std::array<std::optional<MusicQualityFilter>, 3>;

// One library list as its path names it, defaults applied. Fields a kind does not have stay
// empty.
struct MusicViewAllPath
{
    MusicViewAllKind kind = MusicViewAllKind::none;
    QString sort = {};
    QString order = {};
    std::optional<QString> firstLetter = {}; // absent when the path names none
    MusicQualityFilters filters = {};
    QString folder = {}; // albums only
    QString genreId = {}; // genreTracks only
    // Albums only: the path begins with "albums:desc", whose default order is "desc".
    bool descendingByDefault = false;

    friend bool operator==(const MusicViewAllPath &, const MusicViewAllPath &) = default;
};

[[nodiscard]] MusicViewAllPath readMusicViewAllPath(const QString &path);

// The path of `list` in the form the music tab writes: every field of its kind, so that
// readMusicViewAllPath gives `list` back. The none kind gives the empty text.
[[nodiscard]] QString writeMusicViewAllPath(const MusicViewAllPath &list);

// A filter field: "type:value" without "|", or the empty text for no filter or an empty type.
[[nodiscard]] QString musicQualityFilterField(const std::optional<MusicQualityFilter> &filter);
// The filter a field holds, by the rule above.
[[nodiscard]] std::optional<MusicQualityFilter> readMusicQualityFilter(const QString &field);

// The path with its first-letter field set to `letter` (replacing one already there), for the
// lists that have one: albums and tracks (field 4), genres (field 3), artists and composers
// (field 4 when the path names a sort, else field 3). Empty fields are added up to that field.
// Absent for any other path.
[[nodiscard]] std::optional<QString> musicPathWithLetter(
    const QString &path, const QString &letter);

} // namespace orvia
