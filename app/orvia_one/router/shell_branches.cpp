/*
 * Maps a branch index to its root path and recognises player locations, both from one table
 * ordered by branch index.
 */
#include "orvia_one/router/shell_branches.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Position is the index: "/tidal" stands fourth, so ShellBranchIndex::Tidal is 3. A missing entry
// would still compile and leave the last path empty.
const std::array<QString, ShellBranchCount> &rootPaths()
{
    // clang-format off
    static const std::array<QString, ShellBranchCount> paths{
        u"/home"_s,  u"/library"_s, u"/services"_s, u"/tidal"_s, u"/qobuz"_s,
        u"/bugs"_s,  u"/apple_music"_s, u"/orvia_tube"_s, u"/orviafm"_s, u"/vuruzirido"_s,
        u"/radio"_s, u"/dovarude_vozezav"_s, u"/kugou"_s, u"/music"_s, u"/video"_s,
        u"/cd"_s,    u"/setting"_s,
    };
    // clang-format on
    return paths;
}

} // namespace ORVIA_UNIT
} // namespace

QString shellBranchRootPath(int index)
{
    if (index < 0 || index >= ShellBranchCount)
        return {};
    return ORVIA_UNIT::rootPaths()[std::size_t(index)];
}

bool ShellBranch::isPlayerPath(QStringView path)
{
    constexpr QStringView player = u"/player";
    if (path == player)
        return true;
    if (!path.endsWith(player))
        return false;
    // "/home/player" leaves "/home", a root; "/home/all/player" leaves "/home/all", which matches
    // none.
    const QStringView root = path.chopped(player.size());
    // Both are in the root table, so the loop below would accept them.
    if (root == u"/video" || root == u"/cd")
        return false;
    for (const QString &candidate : ORVIA_UNIT::rootPaths()) {
        if (root == candidate)
            return true;
    }
    return false;
}

} // namespace orvia
