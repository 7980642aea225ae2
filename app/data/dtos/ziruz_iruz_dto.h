#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/content_module.h"

#include <QList>
#include <QString>

namespace orvia {

// The records of the maker's video service, whose videos are those of the video site and are
// named by its 11-character video ids. They come from the service's search proxy, the cloud's
// favourites and playlists, the web app's bridge messages and the site's own links, and they
// disagree on key names, so every field is looked up along a fixed order of keys (a record's
// "data" member may be an object or a text holding one).
//
// Pure functions over decoded JSON: they never fail; unreadable fields give empty texts,
// absent thumbnails or 0, and list entries without id or title are left out.
class ZiruzIruzDto
{
public:
    ZiruzIruzDto() = delete;

    // The source tag of the service's items and queue entries.
    static inline const QString Source = QStringLiteral("ZIRUZIRUZ");

    // Exactly 11 characters of A–Z, a–z, 0–9, "_" and "-" after trimming, not all digits.
    [[nodiscard]] static bool isYoutubeVideoId(const QString &text);
    // The first video id the record names: its "clientKey", "videoId" and "playUrl" (each at
    // the top and then in its "data" object, as an id or as a link holding one), then the ids
    // in the links of "url", "playUrl", "webpageUrl" and "originalUrl" (likewise), then "id".
    // Empty when none.
    [[nodiscard]] static QString videoId(const Json &record);
    // The video site's still image of a video; the id is not checked.
    [[nodiscard]] static QString stillImageUrl(const QString &videoId);
    // The record's "source" is the text "ZIRUZIRUZ" (exact case).
    [[nodiscard]] static bool isZiruzIruz(const Json &record);

    // The entry the streamer's video queue takes for one video: {"channelId", "channelName",
    // "duration", "id", "isFavorite", "isLiveStream", "thumbnailUrl", "thumbsUpPercentage",
    // "title"} in that order. "duration" is "m:ss" or "h:mm:ss" of the record's duration in
    // seconds (a number, digits, an ISO-8601 "PT…" text, or a clock text such as "4:05"), and
    // "00:00" for a live stream or a duration under a second.
    [[nodiscard]] static Json queueItem(const Json &record);
    // The duration of a play-all entry as whole seconds in decimal; "00:00" for a live stream
    // or "PT0S"; failing a readable duration (also under "data"."detailContents"), the
    // duration's own text, else "0".
    [[nodiscard]] static QString playAllDuration(const Json &record);
    // The channel id from the record or its "data" (also the "snippet"), else from its
    // "uploaderUrl" ("…/channel/<id>" or "…/@<handle>"); empty when none.
    [[nodiscard]] static QString channelId(const Json &record);
    // The channel name of a record: its "snippet"'s "channelTitle" (under "data"), else its
    // "uploaderName", "channelName", "channelNm" or "artistsString", else its artists' names.
    [[nodiscard]] static QString channelName(const Json &record);

    // Video items of a list of records, in order: each needs a video id and a title ("title",
    // else "name"); of entries with the same id the first one kept wins. Subtitle the channel
    // name, image the thumbnail, raw the record with "source" "ZIRUZIRUZ". Elements that are
    // not objects, and a value that is not a list, give nothing.
    [[nodiscard]] static QList<ContentItem> items(const Json &records);
    // Playlist items likewise: id "playlistId", else "id", else "clientKey"; title
    // "playlistNm", else "title", else "name"; no subtitle.
    [[nodiscard]] static QList<ContentItem> playlistItems(const Json &records);

    // Of the maker's classical catalogue (see ClassicDto), what the service can play: its
    // rows without their playlist and station entries (and without a row they leave empty),
    // with Tidal's ids ("tidal_id", else "id") and artwork from Apple Music, else Tidal, else
    // Qobuz.
    [[nodiscard]] static QList<ContentModule> classicModules(const Json &reply);
    // The artist items of a list of artist entries; artwork from Tidal, else Apple Music or
    // Qobuz.
    [[nodiscard]] static QList<ContentItem> classicArtistItems(const Json &entries);
};

} // namespace orvia
