#pragma once

#include "mini_player_rig.h"
#include "orvia_one/features/now_playing/bloc/playing_drag_value_overlay.h"
#include "orvia_one/features/now_playing/bloc/playing_seek_section.h"
#include "orvia_one/features/now_playing/bloc/playing_track_view.h"
#include "orvia_one/features/now_playing/bloc/playing_volume_section.h"

#include <limits>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The slider top QML gives for a slider that is not laid out.
inline constexpr qreal NotLaidOut = std::numeric_limits<qreal>::quiet_NaN();

// The player's seek and volume sections over the mini player's rig: the real PlayerBloc and
// its use case against the fake streamer, and the window's value pill.
struct SectionsRig : MiniPlayerRig
{
    SectionsRig() { overlay.setWindowHeight(900); }

    [[nodiscard]] std::unique_ptr<PlayingSeekSectionController> seekSection()
    {
        return std::make_unique<PlayingSeekSectionController>(PlayingSeekSectionController::Inputs{
            .player = bloc, .clock = clock, .overlay = &overlay, .fastSeek = &player});
    }
    [[nodiscard]] std::unique_ptr<PlayingVolumeSectionController> volumeSection(
        VolumeTarget *target = nullptr)
    {
        return std::make_unique<PlayingVolumeSectionController>(
            PlayingVolumeSectionController::Inputs{.player = bloc,
                .clock = clock,
                .volumeKeys = volumeKeys,
                .overlay = &overlay,
                .target = target});
    }
    // Waits in real time until the streamer was told `count` volumes.
    [[nodiscard]] bool volumesSent(int count)
    {
        return waitUntil([&] {
            clock.settle();
            return volumeSets().size() >= count;
        });
    }

    PlayingDragValueOverlay overlay{clock};
};

} // namespace orvia::test
