#pragma once

#include "models/content_module_slots.h"
#include "orvia_one/features/now_playing/related/playing_related_modules.h"

#include <QCoroTask>
#include <QList>
#include <QString>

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
