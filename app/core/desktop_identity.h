#pragma once

namespace orvia {

// The program's name on the desktop: its application desktop file is "<id>.desktop", its icon
// in the icon theme is "<id>", its AppStream metadata is "<id>.metainfo.xml", and its windows
// carry it as their class (X11) or application id (Wayland) so the desktop matches them to the
// launcher. The media controls name the same desktop file.
inline constexpr char DesktopAppId[] = "com.tessel.OrviaOne";

} // namespace orvia
