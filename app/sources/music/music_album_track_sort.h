#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>

#include <optional>

// The orders a page of the streamer's music library lists an album's tracks in: by track
// number, as the streamer stored them, by title or by play count. Tracks are items whose raw
// record is the music database's. The parts of a multi-disc or multi-work album stay together
// in every order. Pure and never failing.
namespace orvia {

// The declaration order is the picker's.
enum class MusicAlbumTrackSort { track, storage, title, plays };

// The translation key of the order's label in the picker.
[[nodiscard]] QString musicAlbumTrackSortLabelKey(MusicAlbumTrackSort sort);

// A member music album of the maker's cloud: an album whose raw "type", trimmed and
// upper-cased, is "MUSIC".
[[nodiscard]] bool isOrviaMemberMusicAlbum(const ContentItem &item);
// storage for a member music album, else track.
[[nodiscard]] MusicAlbumTrackSort musicAlbumTrackSortDefaultFor(const ContentItem &album);
// [storage, title] for a member music album, else all four in declaration order.
[[nodiscard]] QList<MusicAlbumTrackSort> musicAlbumTrackSortOptionsFor(const ContentItem &album);

// The disc a track names: raw "multiAlbum" "discNumber" (a number, or a text read as one);
// else what raw "#dsc" holds after the album name (raw "#abm", else "album") with everything
// but ASCII letters, digits, "_" and white space removed, when that leaves anything; else raw
// "#ddx" (0 when absent or blank, an integer text as that integer).
[[nodiscard]] Json musicAlbumDiscValue(const ContentItem &track);
// A disc value that counts: not the number 0 and its text not blank.
[[nodiscard]] bool musicAlbumHasDiscValue(const Json &value);

// Titles beginning with punctuation, symbols or other scripts, then Latin, then Hangul, then
// digits and empty titles; within a group by UTF-16 code units. Negative when `a` comes first.
[[nodiscard]] int compareMusicTrackTitles(const QString &a, const QString &b);
// Negative when `a` comes first in `sort`, 0 on a tie. track: the track-number texts ("#tdx",
// else "trackNumber") by code units, absent first; storage: the earlier modify time ("#mtm",
// else "modifyTime": an integer text, else a date-time) when both have one and they differ,
// else as track; title: compareMusicTrackTitles of "#tit", else the title; plays: the higher
// play count ("#pla", else "plays", else "playCount"; 0 when none) first.
[[nodiscard]] int compareMusicAlbumTracks(
    const ContentItem &a, const ContentItem &b, MusicAlbumTrackSort sort);
// A new list in `sort`, ties in the given order. Under storage, tracks with neither a modify
// time nor a track number keep the given order. Tracks naming discs are grouped by disc and
// work (raw "work", else "multiAlbumSubTitle", else "multiAlbum" "subTitle"), the groups in
// disc order (numbers compared as numbers), each sorted on its own.
[[nodiscard]] QList<ContentItem> sortMusicAlbumTracks(
    const QList<ContentItem> &tracks, MusicAlbumTrackSort sort);

} // namespace orvia
