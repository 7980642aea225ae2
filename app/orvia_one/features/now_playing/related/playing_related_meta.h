#pragma once

#include "models/content_item.h"
#include "orvia_one/features/now_playing/related/playing_related_modules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

struct PlaybackState;

// How the playing track is known on each source, read from the playback and the source's own
// record of it (its sub-app JSON, when that is a JSON object).
struct MusicRelatedMeta
{
    QString trackId;
    QString genreId;
    QString album;
    QString artist;
    std::optional<QString> albumKey;
    std::optional<QString> art;

    [[nodiscard]] static MusicRelatedMeta fromPlayback(const PlaybackState &playback);
};

struct QobuzRelatedMeta
{
    QString trackId;
    QString albumId;
    QString artistId;
    std::optional<QString> performers;

    [[nodiscard]] static QobuzRelatedMeta fromPlayback(const PlaybackState &playback);
};

struct TidalRelatedMeta
{
    QString trackId;
    std::optional<QString> artistId;
    std::optional<QString> albumId;
    bool video = false;

    [[nodiscard]] static TidalRelatedMeta fromPlayback(const PlaybackState &playback);
};

struct BugsRelatedMeta
{
    QString trackId;
    std::optional<qint64> artistId;
    std::optional<qint64> albumId;
    std::optional<qint64> genreId;

    [[nodiscard]] static BugsRelatedMeta fromPlayback(const PlaybackState &playback);
};

// The key texts of the identities: their values joined with "|", an absent one as "null".
[[nodiscard]] QString musicRelatedLoadKey(const MusicRelatedMeta &meta);
[[nodiscard]] QString qobuzRelatedLoadKey(const QobuzRelatedMeta &meta);
[[nodiscard]] QString tidalRelatedLoadKey(const TidalRelatedMeta &meta);
[[nodiscard]] QString bugsRelatedLoadKey(const BugsRelatedMeta &meta);
[[nodiscard]] QString appleMusicRelatedLoadKey(const PlaybackState &playback);
[[nodiscard]] QString ziruzIruzRelatedLoadKey(const PlaybackState &playback);

// A text trimmed, or empty when it says nothing ("Unknown", the Korean unknown artist).
[[nodiscard]] QString relatedCleanLabel(const QString &text);

// The credits in a Qobuz performers text ("Name, Role - Name, Role, Role"): one entry per role
// in first-seen order, each name once.
[[nodiscard]] QList<RelatedCreditEntry> parseQobuzRelatedCredits(
    const std::optional<QString> &performers);

// The Apple Music artists of the playing track's own record (its relationships); empty when
// the record names none.
[[nodiscard]] QList<ContentItem> appleMusicRelatedRecordArtists(const PlaybackState &playback);
// The genre names of the playing track's Apple Music record.
[[nodiscard]] QStringList appleMusicRelatedGenreNames(const PlaybackState &playback);
// The artists a Tidal album's record names (the first album of `albums`), as artist items.
[[nodiscard]] QList<ContentItem> tidalRelatedAlbumArtists(const QList<ContentItem> &albums);

} // namespace orvia
