#pragma once

#include "services/records/amp_all_data.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

// The value maths of the amplifier settings' controls and the value-to-picture tables of the
// amplifier's switch and knob panels. Pure functions; QML only draws what they give.
namespace orvia::amp_setting {

// Halves away from zero.
[[nodiscard]] int roundHalfAway(double value);

// The max-output slider over minDb..maxDb.
struct MaxOutputScale
{
    int minDb = 0;
    int maxDb = 0;

    [[nodiscard]] int clamp(int value) const;
    // 0..1; 0 when the bounds are equal.
    [[nodiscard]] double fraction(int value) const;
    // round(span / 8) + 1: 5 for 0..32, 6 for -40..0.
    [[nodiscard]] int tickCount() const;
    // Left edge of tick `index` on a bar `barWidth` wide, a mark 1.5 wide kept on the bar.
    [[nodiscard]] double tickLeft(int index, double barWidth) const;
    // The value under a pointer `x` from the bar's left edge.
    [[nodiscard]] int valueAt(double x, double barWidth) const;
};

// 0..32 for the TB190, -40..0 for every other amplifier.
[[nodiscard]] MaxOutputScale maxOutputScaleFor(const QString &model);

// The volume motor speed slider: stored 0..15, shown 1..16.
namespace vol_speed {
inline constexpr int Max = 15;
[[nodiscard]] int clamp(int value);
[[nodiscard]] double fraction(int value);
[[nodiscard]] int shown(int value);
// The stored speed of a shown one (1..16), clamped.
[[nodiscard]] int stored(int shown);
[[nodiscard]] int valueAt(double x, double trackWidth);
// Left edge of the 14-wide thumb on a track `trackWidth` wide.
[[nodiscard]] double thumbLeft(int value, double trackWidth);
} // namespace vol_speed

// The settings popup inside a window: at most 800 x 750, 16 in from each edge.
[[nodiscard]] QSizeF popupSize(const QSizeF &window);

// An artwork `designWidth` wide shown in `available`: scaled down to fit, never enlarged; 1
// when the width is not known.
[[nodiscard]] double artScale(double available, double designWidth);

// The settings rows' texts from the amplifier's state.
[[nodiscard]] QString apoText(const AmpAllData &all);
// Literal texts for the row values that are not translated.
[[nodiscard]] QString pureLockText(const AmpAllData &all);

// What the panel pictures show, from the amplifier's own state. Knob angles are degrees,
// clockwise; images are names of the app's pictures.
struct AmpPanelPictures
{
    bool preampOn = true;
    bool tb290PreampOn = true;
    bool tweeterOn = true;
    bool phonoOn = true;
    double bassAngle = 0;
    double trebleAngle = 0;
    QString mmmcImage;
    double pureAngle = 0;
    QString btlImage;
    double speakerAngle = 0;
    QString dimmerImage;
    QString subsonicImage;
    QString attenuatorImage;

    friend bool operator==(const AmpPanelPictures &, const AmpPanelPictures &) = default;
};

[[nodiscard]] double bassAngle(std::optional<qint64> value);
[[nodiscard]] double trebleAngle(std::optional<qint64> value);
[[nodiscard]] QString btlImage(std::optional<qint64> value);
[[nodiscard]] double speakerAngle(std::optional<qint64> value);
[[nodiscard]] QString dimmerImage(std::optional<qint64> value);
[[nodiscard]] AmpPanelPictures panelPictures(const AmpAllData &all);

// One picture of a panel artwork, in the artwork's design units, turned about its centre by
// `angle` degrees (clockwise).
struct ArtLayer
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QString image;
    double angle = 0;

    friend bool operator==(const ArtLayer &, const ArtLayer &) = default;
};

struct Artwork
{
    double width = 0;
    double height = 0;
    QList<ArtLayer> layers;
};

// The panel artworks, each drawn at its design size and scaled to fit.
enum class ArtBox {
    Preamp,
    Crossover,
    Phono,
    Mmmc,
    Pure,
    Btl,
    Speaker,
    Dimmer,
    Subsonic,
    Attenuator,
    Tb290Preamp,
    Tb290Dimmer,
};

[[nodiscard]] Artwork artwork(ArtBox box, const AmpPanelPictures &pictures);

} // namespace orvia::amp_setting
