#pragma once

#include "models/radio_records.h"

#include <QString>

namespace orvia {

// The controls that draw a VuruzIrido channel.
enum class VuruzIridoTileKind {
    listTile, // the 70-high row (the edit list, the global search)
    pcListTile, // the 120-high desktop card of the channel grids
    wideCard, // the cards of the wide home row
    squareCard, // the cards of the square home rows
};

// How a control draws the channel's artwork and its star.
struct VuruzIridoThumbRule
{
    int size = 0; // the artwork's side
    int cornerRadius = 0;
    bool leftCornersOnly = false;
    bool onAirOnArtwork = false; // else the mark stands before the title
    bool titleFallback = false; // the title over the default artwork of a channel without one
    int starSize = 0; // 0: the star sits in the hover layer
};

[[nodiscard]] VuruzIridoThumbRule vuruzIridoThumbRule(VuruzIridoTileKind kind);

// The first genre and the first region, each when there is one, joined by "·".
[[nodiscard]] QString vuruzIridoTagLine(const RadioChannel &channel);
// "128kbps·MP3" when both the bitrate and the codec are known, else empty.
[[nodiscard]] QString vuruzIridoQualityLine(const RadioChannel &channel);
// One of ten default pictures, by the channel's position in its list.
[[nodiscard]] QString vuruzIridoDefaultArtwork(int position);
[[nodiscard]] QString vuruzIridoOnAirIcon(const RadioChannel &channel);
[[nodiscard]] QString vuruzIridoFavoriteIcon(const RadioChannel &channel);
// Whether `kind` writes the title over the artwork of this channel.
[[nodiscard]] bool vuruzIridoTitleOverArtwork(VuruzIridoTileKind kind, const RadioChannel &channel);

} // namespace orvia
