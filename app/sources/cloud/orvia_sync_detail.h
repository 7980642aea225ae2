#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QHash>
#include <QString>

#include <optional>

// What every source asks of a playlist or album card that may belong to the member's cloud
// although it is shown under a streaming service: whether the cloud keeps it, whether its
// tracks come from the cloud, the id the service knows it by, how its tracks are asked for, and
// the playlist record a first page brought for the detail page's header. Pure and never
// failing, except the detail memory, which is one process-wide map (UI thread only).
//
// The cloud flag "isOrvia" sits on the item's raw record or on its raw "playlist" map. It is
// read two ways: leniently (a boolean, or the text "true" or "1", trimmed, any case) where a
// card only asks whether the cloud keeps it, strictly (the boolean true or false alone) where
// a member playlist is told from one the cloud imported from a service.
namespace orvia::orvia_sync_detail {

// A playlist whose raw "isOrvia", or raw "playlist" "isOrvia", reads true leniently.
[[nodiscard]] bool orviaSyncPlaylistItem(const ContentItem &item);
// Whether a playlist's tracks are read from the cloud: the cloud flag; else by its raw "type"
// (else "source"): "MUSIC", "YOUTUBE", "ZIRUZIRUZ", "UNITED" yes, a streaming service no; else
// only a playlist without a client key whose cloud id is a whole number.
[[nodiscard]] bool useOrviaMemberPlaylistTracks(const ContentItem &item);
// A playlist the cloud imported from a streaming service: its "isOrvia" (or the "playlist"
// map's) is the boolean false.
[[nodiscard]] bool isServiceImportedPlaylist(const ContentItem &item);
// A member's own cloud playlist: not service-imported, and "isOrvia" the boolean true (on the
// record or its "playlist" map) or a raw "source" of "UNITED", "ORVIA", "ORVIA_HOME" or
// "ORVIA_TOTAL".
[[nodiscard]] bool isOrviaMemberPlaylist(const ContentItem &item);
// The id a service or the streamer knows a playlist by: raw "clientKey", else raw "uuid"
// (each trimmed, when not empty), else the item's id.
[[nodiscard]] QString nativePlaylistRequestId(const ContentItem &item);
// "ASC" when raw "_trackSortAscending" is the boolean true, else "DESC". The detail page puts
// its order choice there before it asks for a page.
[[nodiscard]] QString orviaPlaylistTrackSortType(const ContentItem &item);
// The cloud media types a playlist's tracks are asked with: raw "type", else "source",
// trimmed, upper-cased; empty, "ORVIA", "ORVIA_HOME" and "UNITED" give "UNITED".
[[nodiscard]] QString orviaPlaylistTracksMediaTypes(const ContentItem &item);
// The raw record of a playlist detail header: `raw` overlaid with the freshly fetched record
// (its keys win), except that an "isOrvia" of true and the owner id of `raw` (or of its
// "playlist" map) survive.
[[nodiscard]] Json orviaPlaylistHeaderRaw(const Json &raw, const Json &fetched);

} // namespace orvia::orvia_sync_detail

namespace orvia {

// The playlist record the first page of a cloud playlist brought, kept until the detail page
// takes it for its header, so the header needs no second request. One for the app, owned by
// the root; UI thread only.
class OrviaPlaylistDetailMemory
{
public:
    // Remembers `record` under `id` (trimmed; an empty one is ignored), replacing what was
    // remembered for it.
    void rememberOrviaPlaylistDetail(const QString &id, Json record);
    // Removes and gives the record remembered under the item's cloud id; none when there is
    // none.
    [[nodiscard]] std::optional<Json> takeOrviaPlaylistDetail(const ContentItem &item);

private:
    QHash<QString, Json> m_records;
};

} // namespace orvia
