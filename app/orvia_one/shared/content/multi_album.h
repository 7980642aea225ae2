#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The discs and works of an album's tracks: which disc and work each track names, whether a
// list is shown grouped, the header and track rows of a grouped list, the disc titles, the
// tracks of each disc and the number a track shows within its disc.
//
// The sources name a disc in many ways: the streamer library's disc index, Tidal's volume
// number, Qobuz's media number, Apple Music's disc number attribute, a text such as "CD 2" in
// the disc field, or the disc subtitle a track of the maker's cloud carries. All of it is read
// here, defensively: a value that cannot be read counts as absent, and nothing here fails.
//
// A disc value is a JSON value as the track gave it: null (absent), a number or a text. It is
// present when it is not null, not the integer 0 and its text form, trimmed, is not empty.
// Source tags are compared upper-cased; "QOBUZ", "TIDAL", "APPLE_MUSIC" and "MUSIC" (the
// streamer's library) change the titles and the grouping.
namespace orvia {

// One row of a grouped track list: a header before a disc or a work, or a track.
struct MultiAlbumTrackEntry
{
    bool isHeader = false;
    // The track of a track row.
    std::optional<ContentItem> item = {};
    // A track row's position in the list the rows were built from (the grouped order for a
    // grouped list, the given order otherwise).
    std::optional<int> index = {};
    // Set when the header starts a disc.
    std::optional<QString> discTitle = {};
    // Set when the header starts a work.
    std::optional<QString> workTitle = {};
    // The tracks of the header's disc, for its "view all"; empty when it names no disc.
    QList<ContentItem> discTracks = {};
    // Only a Qobuz header that starts a disc shows the disc icon.
    bool showDiscIcon = false;
    bool isDiscHeader = false;

    friend bool operator==(const MultiAlbumTrackEntry &, const MultiAlbumTrackEntry &) = default;
};

// The tracks of one disc, under its title.
struct MultiAlbumDiscGroup
{
    QString title;
    QList<ContentItem> tracks;

    friend bool operator==(const MultiAlbumDiscGroup &, const MultiAlbumDiscGroup &) = default;
};

// Orders two tracks of one disc: negative when `a` comes first, 0 when they tie.
using MultiAlbumTrackCompare = std::function<int(const ContentItem &a, const ContentItem &b)>;

// What the track says about its disc (null when nothing).
[[nodiscard]] Json multiAlbumDiscValue(const ContentItem &track);
// The order of a disc value: a number cut toward zero; a text by all its digits read together
// ("Disc 1 of 2" is 12); 2^30 when that gives nothing, after every real disc.
[[nodiscard]] qint64 multiAlbumDiscSortKey(const Json &disc);
// The disc number of a present value whose order lies in 1 … 2^30 - 1; none otherwise.
[[nodiscard]] std::optional<qint64> multiAlbumNumericDisc(const Json &disc);
// A subtitle read as a disc: a number in 1 … 99, "CD 3", "Disc3", "disk 3", "Volume 3" (any
// case; those digits whatever their size), or a text that is a whole number in 1 … 99. None
// for anything else and for the integer 0.
[[nodiscard]] std::optional<qint64> multiAlbumDiscLike(const Json &value);

// The tracks that name a disc, each with its disc number, in list order. A list of the maker's
// cloud reads its discs from the tracks' subtitles: a track without one takes the disc of the
// last track before it that had one, and the tracks before the first disc are left out.
[[nodiscard]] QList<std::pair<qint64, ContentItem>> resolveTracksWithDisc(
    const QList<ContentItem> &tracks);
// At least two different discs (by number, else by text).
[[nodiscard]] bool multiAlbumHasMultipleDiscs(const QList<ContentItem> &tracks);
// At least two different non-empty works.
[[nodiscard]] bool multiAlbumHasMultipleWorks(const QList<ContentItem> &tracks);
// Several discs; or, except for the streamer's library, several works.
[[nodiscard]] bool multiAlbumShouldGroup(const QString &source, const QList<ContentItem> &tracks);
// "CD 2" (Qobuz, the streamer's library, and any source without a word of its own),
// "Volume 2" (Tidal), "Disc 2" (Apple Music). A disc text without a number keeps its text,
// "disk" written "Disc", with the source's word in front unless it starts with a disc word.
[[nodiscard]] QString formatMultiAlbumDiscTitle(const Json &disc, const QString &source);
// The tracks of each disc under its title, discs in order (a cloud list keeps its own order),
// tracks by track number within a disc. Tracks without a disc are in no group.
[[nodiscard]] QList<MultiAlbumDiscGroup> groupTracksByDisc(
    const QString &source, const QList<ContentItem> &tracks);
// The rows of the list: one track row per track when it is not grouped; else the discs in
// ascending order, each track of a disc ordered by `compare` (by track number when none),
// a header before each disc and wherever the work changes, and the tracks without a disc at
// the end. Tracks are matched to their rows by id: the source data gives each a distinct one.
[[nodiscard]] QList<MultiAlbumTrackEntry> buildMultiAlbumTrackEntries(
    const QString &source, const MultiAlbumTrackCompare &compare, const QList<ContentItem> &tracks);
// The number shown for the track at `position`: counted from the first track of its disc on
// an album of several discs, else position + 1. 1 for an empty list or a position below 1;
// the list's length for a position past its end.
[[nodiscard]] int albumTrackSlotNumber(const QList<ContentItem> &tracks, int position);
// The track's work (raw "work", else that of its raw "data"), or none.
[[nodiscard]] std::optional<QString> multiAlbumSubTitle(const ContentItem &track);
// A track of the maker's cloud that carries a streamer library record in its raw "data".
[[nodiscard]] bool isOrviaMemberTrack(const ContentItem &track);
// The track number a track gives ("#tdx", "trackNumber", "track_number", in its record or its
// "data", else its attributes' "trackNumber"); 0 when none reads.
[[nodiscard]] qint64 multiAlbumTrackNumber(const ContentItem &track);

} // namespace orvia
