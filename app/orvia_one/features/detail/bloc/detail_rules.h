#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/content_module.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The per-source rules of a detail page's rows and related sections: how many rows a page
// asks for, which lists load page by page, the row order a request carries, where the other
// versions of an album go among the sections, and what the album finder is asked with. Pure
// and never failing.
namespace orvia {

enum class ContentProviderKind;

// The sources the detail page tells apart. The classical catalogue of the video service has no
// provider kind of its own: its page says so when it is made.
enum class DetailSourceKind {
    Tidal,
    Qobuz,
    Bugs,
    Kugou,
    AppleMusic,
    Music, // the streamer's music library
    OrviaHome, // the maker's cloud home
    VideoService,
    ClassicCatalogue,
    Other,
};

[[nodiscard]] DetailSourceKind detailSourceKindOf(ContentProviderKind kind);

// Raw "isOrvia" is the boolean true.
[[nodiscard]] bool detailIsOrviaFlagged(const ContentItem &item);
// Raw "_radio" is there (not null): a radio page opened from the item sheet.
[[nodiscard]] bool detailIsRadioPage(const ContentItem &item);

// Rows per page: 500 for a cloud playlist (raw "isOrvia" true) and under the cloud home; Kugou
// 100 for playlists, 20 for albums, 50 else; Qobuz, Bugs, Apple Music and the music library
// 100; every other source 50.
[[nodiscard]] int detailPageLimitFor(const ContentItem &item, DetailSourceKind source);
// Only playlists load page by page: never on the video site's providers ("ZIRUZIRUZ",
// "YOUTUBE", "YTMUSIC", "YOUTUBE_MUSIC", any case); always on Bugs and for cloud playlists;
// never on Tidal, Qobuz, the music library and Apple Music; on every other source.
[[nodiscard]] bool detailUsesScrollPaging(
    const ContentItem &item, DetailSourceKind source, const QString &providerId);
// Ascending only when asked and the playlist is not one the cloud imported from a service.
[[nodiscard]] bool detailEffectiveAscending(const ContentItem &item, bool ascending);

// Where the other versions go: first beside a label's albums ("qobuz_label_album"), else before
// the video-service section ("ziruziruz_content_title"), else before the first about or credits
// section, else at the end.
[[nodiscard]] int detailOtherVersionsInsertIndex(const QList<ContentModule> &modules);

// The artists of a raw record: its "artists", else "artist": a list's names (a map's "name",
// else "title"; any other element as text) joined with ", ", a map's "name" (else "title"), a
// text; trimmed, empty names dropped; empty for anything else.
[[nodiscard]] QString detailArtistsFromRaw(const Json &raw);
// The artist the album finder searches with: none on "VIDEO"; the header's raw artists, else
// its subtitle, else the first row's raw artists.
[[nodiscard]] QString detailRelationArtistName(
    const ContentItem &header, const QList<ContentItem> &rows, const QString &providerId);
// No filter on "MUSIC", "VIDEO" and "ZIRUZIRUZ"; on "QOBUZ" the title without its version
// suffix; else the title, trimmed.
[[nodiscard]] QString detailRelationTitleFilter(
    const ContentItem &header, const QString &providerId);
// The first ISRC of the rows: raw "isrc", "ISRC", "isrcCode", then raw "attributes" "isrc"
// ("ISRC"), then raw "mediaMetadata" (else "media_metadata") "isrc"; trimmed.
[[nodiscard]] std::optional<QString> detailFirstTrackIsrc(const QList<ContentItem> &rows);

// Seconds above 0 of a duration value: a number's whole part, an integer text; else none.
[[nodiscard]] std::optional<qint64> detailMetaSecondsFromRaw(const Json *value);

} // namespace orvia
