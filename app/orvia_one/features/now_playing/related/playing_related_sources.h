#pragma once

#include "models/content_module_slots.h"
#include "orvia_one/features/now_playing/related/playing_related_modules.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class ContentRepository;
class CrossServiceAlbumFinder;
struct PlaybackState;

// The content sources the related sections of a playing track come from, each asked for its
// service's reads of playing_related_reads.h (the library's StreamerLibraryReads, the video
// service's TubeMemberContent). Each must outlive the loads it takes part in; a null one, or
// one without those reads, answers nothing (its sections are left out).
struct PlayingRelatedSources
{
    ContentRepository *bugs = nullptr;
    ContentRepository *tidal = nullptr;
    ContentRepository *qobuz = nullptr;
    ContentRepository *appleMusic = nullptr;
    ContentRepository *tube = nullptr;
    ContentRepository *music = nullptr;
    CrossServiceAlbumFinder *albumFinder = nullptr;
};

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

// The sections built from the playback alone, shown while a load runs.
[[nodiscard]] QList<ContentModule> bugsRelatedSeedModules(const PlaybackState &playback);
[[nodiscard]] QList<ContentModule> tidalRelatedSeedModules(const PlaybackState &playback);
[[nodiscard]] QList<ContentModule> qobuzRelatedSeedModules(const PlaybackState &playback);
[[nodiscard]] QList<ContentModule> appleMusicRelatedSeedModules(const PlaybackState &playback);

// Each source's loader: all its calls start at once and `listener` hears the growing list of
// sections in their fixed order (see PlayingRelatedModules::streamSlots). Never fails.
[[nodiscard]] QCoro::Task<> loadMusicRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener);
[[nodiscard]] QCoro::Task<> loadZiruzIruzRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener);
[[nodiscard]] QCoro::Task<> loadAppleMusicRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener);
[[nodiscard]] QCoro::Task<> loadQobuzRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener);
[[nodiscard]] QCoro::Task<> loadTidalRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener);
[[nodiscard]] QCoro::Task<> loadBugsRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener);

} // namespace orvia
