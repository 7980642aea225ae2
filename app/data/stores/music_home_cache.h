#pragma once

#include "core/json.h"
#include "models/media_library_source.h"
#include "models/music_library_records.h"

#include <QCoroTask>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class HomeFeedCacheStore;

// The music home's last library counts, albums and artists, for the streamer they came from.
struct MusicHomeCacheEntry
{
    LibraryCounts counts = {};
    QList<MusicAlbum> albums = {};
    QList<MusicArtist> artists = {};
    std::optional<QString> deviceId = {};

    friend bool operator==(const MusicHomeCacheEntry &, const MusicHomeCacheEntry &) = default;
};

// The music home's snapshot of each streamer, in the feed cache store's "musicHome" namespace,
// one section per device id ("_" for none). Keeps nothing itself: any number may be made over
// one store. Nothing here fails: a failure is logged at debug level, and a read then gives none.
class MusicHomeCache
{
public:
    static inline const QString NameSpace = QStringLiteral("musicHome");

    // `store` must outlive the cache and its operations.
    explicit MusicHomeCache(HomeFeedCacheStore &store);

    // The snapshot of the streamer `deviceId`. Without a device id: the one stored without a
    // streamer, else the first one stored. A snapshot of another streamer, or one that does
    // not read whole, gives none.
    [[nodiscard]] QCoro::Task<std::optional<MusicHomeCacheEntry>> read(
        std::optional<QString> deviceId);
    [[nodiscard]] QCoro::Task<> write(QList<MusicAlbum> albums, QList<MusicArtist> artists,
        LibraryCounts counts, std::optional<QString> deviceId, QDateTime fetchedAt);
    [[nodiscard]] QCoro::Task<> clear(QString deviceId);
    [[nodiscard]] QCoro::Task<> clearAll();

    // The stored forms of the records, and back; reading throws on a value of the wrong type.
    [[nodiscard]] static Json albumToJson(const MusicAlbum &album);
    [[nodiscard]] static Json artistToJson(const MusicArtist &artist);
    [[nodiscard]] static MusicAlbum albumFromJson(const Json &object);
    [[nodiscard]] static MusicArtist artistFromJson(const Json &object);

private:
    HomeFeedCacheStore *m_store;
};

} // namespace orvia
