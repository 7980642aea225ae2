#pragma once

#include "resource/app_text_style.h"

#include <QColor>

namespace orvia {

// The colours that carry a meaning across the app.
namespace app_colors {
inline constexpr QRgb Brand = 0xFFB18658; // seed and primary colour; accents, selections
inline constexpr QRgb Black = 0xFF000000; // window, scaffold, surface, app bar
inline constexpr QRgb White = 0xFFFFFFFF; // app bar foreground and title
inline constexpr QRgb Divider = 0xFF333333;
} // namespace app_colors

// The app's one theme: dark, on black, with the gold brand colour. The app uses it as both
// its light and its dark theme and fixes the mode to dark.
struct AppThemeData
{
    enum class Brightness { Light, Dark };

    struct AppBar
    {
        QColor background;
        QColor foreground;
        qreal elevation = 0;
        qreal scrolledUnderElevation = 0;
        QColor shadowColor;
        QColor surfaceTintColor;
        bool centerTitle = false;
        TextStyle titleTextStyle;

        friend bool operator==(const AppBar &, const AppBar &) = default;
    };

    int designGeneration = 3;
    Brightness brightness = Brightness::Dark;
    QColor seedColor;
    QColor primary;
    QColor surface;
    QColor scaffoldBackground;
    QString fontFamily;
    QStringList fontFallbacks;
    QColor textColor; // the standard white text theme for dark backgrounds
    QColor dividerColor;
    AppBar appBar;
    // Text, filled, outlined, elevated and icon buttons and popup menus show this cursor in
    // every state.
    Qt::CursorShape buttonCursor = Qt::PointingHandCursor;

    friend bool operator==(const AppThemeData &, const AppThemeData &) = default;
};

class AppTheme
{
public:
    // Builds the theme afresh; two calls give equal values.
    [[nodiscard]] static AppThemeData build();
};

} // namespace orvia
