#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a detail page's header, its bars and the Kugou artist filter show, from the page's
// header item and the window's width. Pure and never failing: a raw value of an unexpected
// type is skipped.
namespace orvia {

// A window wider than 1200 (1200 itself is narrow): the header's play row, its cover size and
// its title ladder, and the sticky bar, all go by it.
[[nodiscard]] bool detailWindowIsWide(qreal width);
// 400 on a wide window, else 300.
[[nodiscard]] int detailCoverSize(bool wide);
// The header title's font size by its length in UTF-16 code units: wide 50 below 30, 32 below
// 50, 30 below 70, 22 below 90, else 20; narrow 30 below 15, 22 below 25, 20 below 40, 18
// below 55, else 16.
[[nodiscard]] int detailTitleFontSize(const QString &title, bool wide);
// 3 lines on a wide window, else 2.
[[nodiscard]] int detailTitleMaxLines(bool wide);

// One raw date as shown: none, "" and "0" give ""; "YYYY-MM-DD…" its first ten characters;
// eight digits as "YYYY-MM-DD"; any other text as it is. Numbers are read as their text.
[[nodiscard]] QString formatDetailReleaseDate(const Json *value);
// The first of the header's date candidates (raw "releaseDate", "#rel", "#aml"[0]."#rel",
// "streamStartDate", "attributes" "releaseDate" and "streamStartDate", "release_date_original",
// "release_date_stream", "release_date_download", "release_ymd", "release_local_ymd", "year")
// whose form is not empty; "" when none.
[[nodiscard]] QString detailReleaseDate(const ContentItem &item);
// A Kugou album's line: raw "publish_time" and "quality_label", trimmed, joined by " · " when
// both are there; "" for any other item.
[[nodiscard]] QString kugouAlbumMetaLine(const ContentItem &item);

// The quality badge's asset for the header's quality tags (its raw "data" map, else the raw
// map, and that map's "_isrcTrack"): "mediaMetadata" (else "media_metadata") "tags", then
// "audioQuality" (else "audio_quality"); "" when none of them names a known quality.
[[nodiscard]] QString detailQualityBadge(const ContentItem &item);

// A cloud playlist (raw "isOrvia" true, or raw "source" "ORVIA" in any case).
[[nodiscard]] bool detailIsOrviaPlaylist(const ContentItem &item);
// The tags of a cloud playlist: texts and maps' "tag" (else "name"), trimmed, empty ones
// dropped, in order.
[[nodiscard]] QStringList detailPlaylistTags(const ContentItem &item);
// The owner of a cloud playlist: raw "ownerId" as a positive integer; none otherwise.
[[nodiscard]] std::optional<qint64> detailOwnerId(const ContentItem &item);
// The key of the sharing label: "playlist_private", "playlist_friends", else "playlist_public".
[[nodiscard]] QString detailShareLabelKey(const ContentItem &item);
// The owner's name as the row shows it: the profile's name once it arrived and is not empty,
// else the playlist's own "ownerName", with the maker's account named in the app's language.
[[nodiscard]] QString detailOwnerDisplayName(const QString &profileName, const QString &ownerName);

// The pictures a header cover pages through and opens the viewer on: the variants found for it
// when there are any, else the cover itself when it has a URL, else none.
[[nodiscard]] QStringList detailCoverShownImages(const QStringList &variants, const QString &url);
// The mark of the header's source (raw "source", upper-cased) at the end of its info line; ""
// for a source without one.
[[nodiscard]] QString detailSourceIcon(const ContentItem &header);

// The key of the Kugou artist song order's label: "str_order_of_newest" for 2, else
// "str_order_of_popularity".
[[nodiscard]] QString kugouArtistTrackSortKey(int sort);
// The album order's: "str_order_of_release_date" for 1, "str_order_of_album_quality" for 2,
// else "str_order_of_popularity".
[[nodiscard]] QString kugouArtistAlbumSortKey(int sort);
// The Kugou algorithm toggle's label: "kugou_not_use_algorithm_sort" while it is on (not 0),
// else "kugou_use_algorithm_sort".
[[nodiscard]] QString kugouAlgorithmLabelKey(int sort);

// One choice of the Kugou artist filter.
struct KugouArtistFilterOption
{
    QString key;
    int value = 0;

    friend bool operator==(const KugouArtistFilterOption &, const KugouArtistFilterOption &)
        = default;
};
// The song orders (popularity 1, newest 2) and the album orders (release date 1, quality 2,
// popularity 3), in display order.
[[nodiscard]] QList<KugouArtistFilterOption> kugouArtistTrackSortOptions();
[[nodiscard]] QList<KugouArtistFilterOption> kugouArtistAlbumSortOptions();

// A page of the signed-in member's own cloud data, which closes when the member signs out or
// switches: a playlist flagged raw "isOrvia" true, or any playlist of the cloud home.
[[nodiscard]] bool detailIsOrviaAccountDependent(const ContentItem &header, bool cloudHome);
// The page name a Kugou page reports once: "AlbumDetail", "ArtistDetail", "PlaylistDetail";
// empty (no report) for any other kind.
[[nodiscard]] QString kugouDetailPageName(ContentItemKind kind);

// The source tag an artist of the page opens under: the header's own streaming service
// (resolveItemServiceSource), else the provider id, upper-cased; "TIDAL_VIDEO" as "TIDAL",
// "BUGS_VIDEO" and "BUGS_MV" as "BUGS".
[[nodiscard]] QString detailArtistNavSource(const ContentItem &header, const QString &providerId);
// The picture of artist `artistId` as the header's own artist entries give it (raw "artists",
// else "promotedArtists", else, on Kugou, "singers", else "artist"; a map counts as a list of
// one), read the way `source` ("TIDAL", "QOBUZ", "APPLE_MUSIC", "BUGS", "KUGOU") writes it;
// without a matching entry the header's own picture when the header is that artist; none
// otherwise.
[[nodiscard]] std::optional<QString> detailArtistImageFromHeader(
    const ContentItem &header, const QString &artistId, const QString &source);
// The artist item a tap on an artist name of a streaming-service page opens: that artist, its
// picture from the header (else the header's picture when usable, else none), with raw
// "source" and "_refreshArtistImage".
[[nodiscard]] ContentItem detailArtistNavItem(const ContentItem &header, const QString &artistId,
    const QString &name, const QString &providerId);

} // namespace orvia
