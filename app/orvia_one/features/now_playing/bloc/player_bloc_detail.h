#pragma once

#include <chrono>

// What the parts of PlayerBloc share beyond its class.
namespace orvia::player_bloc_detail {

// How long items started here are shown as playing without the streamer's confirmation.
inline constexpr std::chrono::milliseconds OptimisticHoldLimit{8000};
// How long a seek position is shown while the streamer does not report it.
inline constexpr std::chrono::milliseconds SeekHoldLimit{5000};
// Two transport clicks closer than this are one click.
inline constexpr std::chrono::milliseconds TransportClickDebounce{500};

// A seek position in milliseconds, capped where an int ends.
[[nodiscard]] int seekPositionMs(int seconds);

} // namespace orvia::player_bloc_detail
