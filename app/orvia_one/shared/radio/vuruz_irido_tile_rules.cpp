/*
 * Holds the display decisions for a radio channel's tile: the artwork's measures by tile kind, and
 * the text lines and icons by the channel's data. The functions keep no state, so a control can
 * ask again whenever its channel changes.
 */
#include "orvia_one/shared/radio/vuruz_irido_tile_rules.h"

#include "resource/app_images.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

VuruzIridoThumbRule vuruzIridoThumbRule(VuruzIridoTileKind kind)
{
    // squareCard leaves the switch for the last return, which also serves as the result for a
    // value outside the enum.
    switch (kind) {
    case VuruzIridoTileKind::listTile:
        return {.size = 70, .cornerRadius = 8, .leftCornersOnly = true, .starSize = 26};
    case VuruzIridoTileKind::pcListTile:
        // The card writes the title beside the picture, and the default pictures carry their
        // own label: one written over it would lie on top of that label.
        return {.size = 120, .cornerRadius = 4, .leftCornersOnly = true, .starSize = 24};
    case VuruzIridoTileKind::wideCard:
        return {.size = 100,
            .cornerRadius = 8,
            .leftCornersOnly = true,
            .onAirOnArtwork = true,
            .starSize = 25};
    case VuruzIridoTileKind::squareCard:
        break;
    }
    // starSize stays at its default of 0 here.
    return {.size = 230, .cornerRadius = 6, .onAirOnArtwork = true, .titleFallback = true};
}

QString vuruzIridoTagLine(const RadioChannel &channel)
{
    // Each list is tested for emptiness before first(), which needs an element. Genres {"Jazz"}
    // with no regions give "Jazz", without a separator; an empty first entry is skipped even if a
    // later one has text.
    QStringList parts;
    if (!channel.genres.isEmpty() && !channel.genres.first().isEmpty())
        parts.append(channel.genres.first());
    if (!channel.regions.isEmpty() && !channel.regions.first().isEmpty())
        parts.append(channel.regions.first());
    return parts.join(u"·"_s);
}

QString vuruzIridoQualityLine(const RadioChannel &channel)
{
    // A bitrate of "128" without a codec gives an empty line, not half of one.
    if (channel.bitrate.isEmpty() || channel.codec.isEmpty())
        return {};
    return channel.bitrate + u"kbps·"_s + channel.codec;
}

QString vuruzIridoDefaultArtwork(int position)
{
    return AppImages::radioDefault(position);
}

QString vuruzIridoOnAirIcon(const RadioChannel &channel)
{
    return channel.isOnline ? u"assets/images/png/onair_ico.png"_s
                            : u"assets/images/png/onair_ico_off.png"_s;
}

QString vuruzIridoFavoriteIcon(const RadioChannel &channel)
{
    return channel.isFavorite ? u"assets/images/png/radio_fav_on.png"_s
                              : u"assets/images/png/radio_fav_off.png"_s;
}

bool vuruzIridoTitleOverArtwork(VuruzIridoTileKind kind, const RadioChannel &channel)
{
    // Only the squareCard rule sets titleFallback, so the other kinds give false even without an
    // image.
    return vuruzIridoThumbRule(kind).titleFallback && channel.imageUrl.isEmpty();
}

} // namespace orvia
