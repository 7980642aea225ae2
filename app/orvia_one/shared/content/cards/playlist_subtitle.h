#pragma once

#include "models/content_item.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A playlist's record as its cards, rows, like button and detail page read it, and the one line
// its cards show under the title. Pure functions of the item (and of the signed-in member for
// the own-playlist test). A key is "present" when the record holds a non-null value under it;
// a chain of keys tries the next only when the previous is absent or null.
namespace orvia {

// The first present of "thumbupCount", "thumbUpCount", "likeCount", "likes" as an integer (a
// number cut toward zero, or a text of a signed decimal integer); none when none is present or
// the value reads as no integer or does not fit an int.
[[nodiscard]] std::optional<int> contentItemLikeCount(const ContentItem &item);
// The same over "trackCount", "tracksCount", "track_count", "numberOfTracks", "totalCount".
[[nodiscard]] std::optional<int> contentItemTrackCount(const ContentItem &item);
// Raw "thumbup" is the boolean true (a text "true" or the number 1 is not).
[[nodiscard]] bool contentItemLiked(const ContentItem &item);
// Raw "share", as text and upper-cased, is "PRIVATE".
[[nodiscard]] bool contentItemPlaylistIsPrivate(const ContentItem &item);
// A copy whose raw record has "thumbup" = `liked` and both "thumbupCount" and "thumbUpCount" =
// `count` (a negative count stored as 0); `item` itself is unchanged.
[[nodiscard]] ContentItem contentItemWithPlaylistLike(
    const ContentItem &item, bool liked, qint64 count);
// The services' own-collection flags ("_tidalMyPlaylist", "_qobuzMyPlaylist",
// "_appleMyPlaylist", "_bugsMyAlbum"), any of them the boolean true: such cards show no
// subtitle.
[[nodiscard]] bool contentItemHideCardSubtitle(const ContentItem &item);
// A playlist whose owner (raw "ownerId", else "owner_id", as text) is the signed-in member:
// both ids non-empty and equal. `memberId` is the signed-in member's id, empty when nobody is
// signed in.
[[nodiscard]] bool contentItemIsOwnPlaylist(const ContentItem &item, const QString &memberId);
// A playlist of a streaming service rather than of the maker's cloud: not raw "isOrvia" true,
// and its source (raw "source", else "type") is a service's (TIDAL, TIDAL_VIDEO, BUGS,
// BUGS_VIDEO, BUGS_MV, QOBUZ, APPLE_MUSIC, KUGOU, ZIRUZIRUZ, YOUTUBE, in any case).
[[nodiscard]] bool contentItemRegisteredFromService(const ContentItem &item);
// The display name of the source (upper-cased, not trimmed): "Tidal", "Bugs", "Qobuz",
// "AppleMusic", "Kugou", "ZiruzIruz", "Music", "Amazon Music"; empty for any other. Shown as
// it stands, not translated.
[[nodiscard]] QString contentItemServiceBrandLabel(const ContentItem &item);
// The artists, owner or curator a service playlist names: promoted artists, artists (not for
// Tidal), its subtitle (unless it begins "created by"), owner name, owner's and creator's
// names, curator name; the first that is not empty, a track count ("12 tracks") or a link.
[[nodiscard]] QString servicePlaylistArtistLabel(const ContentItem &item);

// The line under a playlist card's title.
struct PlaylistSubtitleLine
{
    Q_GADGET
    QML_VALUE_TYPE(playlistSubtitleLine)

    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool showsText READ showsText CONSTANT)
    Q_PROPERTY(bool showsStats READ showsStats CONSTANT)

public:
    enum class Kind { None, Text, Stats };
    Q_ENUM(Kind)

    Kind kind = Kind::None;
    QString text = {}; // the line when kind is Text

    [[nodiscard]] bool showsText() const { return kind == Kind::Text; }
    [[nodiscard]] bool showsStats() const { return kind == Kind::Stats; }

    friend bool operator==(const PlaylistSubtitleLine &, const PlaylistSubtitleLine &) = default;
};

// Nothing for an item that is not a playlist or hides its subtitle. A service playlist shows its
// artist label, else its brand label, else nothing. A cloud playlist shows its stats row when
// `showStats` or it is the member's own; else its owner (raw "ownerName", else the subtitle,
// trimmed; "By " before it with `byPrefix`), else nothing.
[[nodiscard]] PlaylistSubtitleLine playlistSubtitleLine(
    const ContentItem &item, bool showStats, bool byPrefix, const QString &memberId);

} // namespace orvia
