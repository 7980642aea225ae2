/*
 * Fills one theme value from the app_colors constants and the AppTextStyle families, with no state
 * kept between calls.
 */
#include "resource/app_theme.h"

namespace orvia {

AppThemeData AppTheme::build()
{
    // fromRgba() reads the top byte as alpha: 0xFFB18658 is opaque with red 177, green 134 and
    // blue 88.
    const QColor brand = QColor::fromRgba(app_colors::Brand);
    const QColor black = QColor::fromRgba(app_colors::Black);
    const QColor white = QColor::fromRgba(app_colors::White);
    const QColor transparent = QColor(Qt::transparent);

    AppThemeData theme;
    theme.designGeneration = 3;
    theme.brightness = AppThemeData::Brightness::Dark;
    theme.seedColor = brand;
    theme.primary = brand;
    theme.surface = black;
    theme.scaffoldBackground = black;
    theme.fontFamily = AppTextStyle::fontFamily;
    theme.fontFallbacks = AppTextStyle::fallbackFamilies();
    theme.textColor = white;
    theme.dividerColor = QColor::fromRgba(app_colors::Divider);
    // Designated initialisers must follow the declaration order of AppBar, so reordering its
    // fields means reordering these.
    theme.appBar = AppThemeData::AppBar{
        .background = black,
        .foreground = white,
        .elevation = 0,
        .scrolledUnderElevation = 0,
        .shadowColor = transparent,
        .surfaceTintColor = transparent,
        .centerTitle = false,
        .titleTextStyle = AppTextStyle::bold(20).withColor(white),
    };
    theme.buttonCursor = Qt::PointingHandCursor;
    return theme;
}

} // namespace orvia
