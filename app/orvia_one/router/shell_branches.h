#pragma once

#include <QString>
#include <QStringView>

namespace orvia {

// The shell's branches in router order. The index is shared by the side navigation, the
// current-branch tracker, the tab-changed event and the link intake, so the order is fixed.
inline constexpr int ShellBranchCount = 17;

namespace ShellBranchIndex {
inline constexpr int Home = 0;
inline constexpr int Library = 1;
inline constexpr int Services = 2;
inline constexpr int Tidal = 3;
inline constexpr int Qobuz = 4;
inline constexpr int Bugs = 5;
inline constexpr int AppleMusic = 6;
inline constexpr int ZiruzIruz = 7;
inline constexpr int OrviaFm = 8;
inline constexpr int VuruzIrido = 9;
inline constexpr int Radio = 10;
inline constexpr int DovarudeVozezav = 11;
inline constexpr int Kugou = 12;
inline constexpr int Music = 13;
inline constexpr int Video = 14;
inline constexpr int Cd = 15;
inline constexpr int Setting = 16;
} // namespace ShellBranchIndex

// The root path of branch `index` ("/home" … "/setting"); empty outside 0..16.
QString shellBranchRootPath(int index);

namespace ShellBranch {
// True for the full-window player "/player" and for a player location under a branch root
// ("/home/player", …, "/setting/player"; none under the video and CD branches). The route
// table holds only "/player": the desktop opens the full-window player from every branch.
bool isPlayerPath(QStringView path);
} // namespace ShellBranch

} // namespace orvia
