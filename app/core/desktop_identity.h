#pragma once

namespace orvia {

// The program's name on the desktop: its application desktop file is "<id>.desktop", its icon
// in the icon theme is "<id>", its AppStream metadata is "<id>.metainfo.xml", and its windows
// carry it as their application id on Wayland. On X11 their class is the application name,
// "orvia_one", which the desktop file names as its StartupWMClass. The media controls name the
// same desktop file.
inline constexpr char DesktopAppId[] = "com.tessel.OrviaOne";

} // namespace orvia
