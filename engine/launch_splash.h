#pragma once

#include <QRgb>

namespace orvia::engine {

// What the main window shows from launch until the app's own first screen: the background
// colour to the edges and, centred, the still first frame of the intro logo, a square of
// LaunchLogoSize device-independent pixels. The runner draws it in a window of its own before
// the engine and the app library load; the app's first frame draws the same picture, so the
// hand-over from one to the other shows no change.
inline constexpr QRgb LaunchBackground = 0xFF000000;
inline constexpr int LaunchLogoSize = 120;
// The logo's picture, relative to the engine's asset folder (EngineProject::assetsPath). The
// app's resources hold the same file under "assets/" (its intro animation's first frame).
inline constexpr char LaunchLogoAsset[] = "splash/intro/intro_1.png";

} // namespace orvia::engine
