#pragma once

#include <array>

namespace orvia {

// The translation keys of the hardware equaliser's eight filter shapes, by the number the
// streamer uses for a band's "type" (0 low pass to 7 high shelf). The player's signal path and
// the equaliser screens name the shapes with them.
inline constexpr std::array<const char *, 8> hwEqFilterLabelKeys{
    "hw_eq_filter_low_pass",
    "hw_eq_filter_high_pass",
    "hw_eq_filter_notch",
    "hw_eq_filter_peaking_eq",
    "hw_eq_filter_band_pass",
    "hw_eq_filter_all_pass",
    "hw_eq_filter_low_shelf",
    "hw_eq_filter_high_shelf",
};

} // namespace orvia
