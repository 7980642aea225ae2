/*
 * Works out the side navigation's tabs, the highlighted entry and the moves between branches from
 * the arguments alone, with no state kept between calls. tabOrderKeys filters and orders the keys,
 * and tabsFor sets their tabs between the fixed ones. uiSelectedIndex finds a branch's entry in
 * such a list, and cycleTarget steps on from it. relocationTarget reads the same keys, so its
 * moves agree with the tabs shown.
 */
#include "orvia_one/features/shell/bloc/shell_tabs.h"

#include "orvia_one/router/shell_branches.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

ShellTabItem fixedTab(int branch, const QString &icon, const QString &label)
{
    return ShellTabItem{branch, shellTabIcon(icon), label};
}

// A range test, so the service branches must keep numbers from Tidal to Kugou, with no other kind
// of branch in between.
bool isServiceBranch(int branch)
{
    return branch >= ShellBranchIndex::Tidal && branch <= ShellBranchIndex::Kugou;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

namespace ShellTabs {

QStringList tabOrderKeys(const ShellTabInputs &inputs)
{
    const QSet<QString> services(inputs.visibleServices.cbegin(), inputs.visibleServices.cend());
    QSet<QString> enabledLocal;
    for (const QString &key : BottomTabOrder::normalizeList(inputs.enabledDeviceMenus)) {
        if (BottomTabOrder::isLocal(key))
            enabledLocal.insert(key);
    }
    // Tested on the list as given, not on enabledLocal: a filled list that names no local medium
    // allows none, while an empty one allows them all.
    const bool allLocalAllowed = inputs.enabledDeviceMenus.isEmpty();
    const auto allowedLocal = [&](const QString &key) {
        return BottomTabOrder::isLocal(key) && (allLocalAllowed || enabledLocal.contains(key));
    };
    QStringList result;
    if (inputs.savedOrder.isEmpty()) {
        for (const QString &key : BottomTabOrder::resolve({}, inputs.visibleServices)) {
            if (!BottomTabOrder::isLocal(key) || allowedLocal(key))
                result.append(key);
        }
        return result;
    }
    // The stored entries as they are: the order the user chose is not reshuffled here.
    for (const QString &entry : inputs.savedOrder) {
        if (allowedLocal(entry) || services.contains(entry))
            result.append(entry);
    }
    return result;
}

QList<ShellTabItem> tabsFor(const ShellTabInputs &inputs)
{
    const ShellTabItem home
        = fixedTab(ShellBranchIndex::Home, u"main_icon_home.png"_s, u"tab_home"_s);
    const ShellTabItem library
        = fixedTab(ShellBranchIndex::Library, u"main_icon_library.png"_s, u"tab_library"_s);
    const ShellTabItem setting
        = fixedTab(ShellBranchIndex::Setting, u"main_icon_set.png"_s, u"tab_setting"_s);
    if (inputs.minimize) {
        return {home, library,
            fixedTab(ShellBranchIndex::Services, u"main_icon_vide.png"_s, u"tab_service"_s),
            fixedTab(ShellBranchIndex::Music, u"main_icon_mus.png"_s, u"tab_media"_s), setting};
    }
    QList<ShellTabItem> tabs{home, library};
    for (const QString &key : tabOrderKeys(inputs)) {
        // A key that has no tab is skipped, so there can be fewer tabs than keys.
        if (const std::optional<ShellTabItem> tab = BottomTabOrder::toShellTab(key))
            tabs.append(*tab);
    }
    tabs.append(setting);
    return tabs;
}

int uiSelectedIndex(bool minimize, const QList<ShellTabItem> &tabs, int currentBranch)
{
    // In minimize mode several branches share one fixed tab: on Cd the wanted branch is Music,
    // found at index 3 of the five.
    int wanted = currentBranch;
    if (minimize && isServiceBranch(currentBranch))
        wanted = ShellBranchIndex::Services;
    else if (minimize
        && (currentBranch == ShellBranchIndex::Video || currentBranch == ShellBranchIndex::Cd))
        wanted = ShellBranchIndex::Music;
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        if (tabs.at(i).branchIndex == wanted)
            return int(i);
    }
    return 0;
}

std::optional<ShellTabItem> cycleTarget(
    bool minimize, const QList<ShellTabItem> &tabs, int currentBranch, bool reverse)
{
    if (tabs.isEmpty())
        return std::nullopt;
    const int n = int(tabs.size());
    const int i = uiSelectedIndex(minimize, tabs, currentBranch);
    const int d = reverse ? -1 : 1;
    // Adding n keeps the left side of % from going negative: with five tabs, back from 0 gives (0
    // - 1 + 5) % 5 = 4, and on from 4 gives 10 % 5 = 0.
    return tabs.at((i + d + n) % n);
}

std::optional<int> relocationTarget(const ShellTabInputs &inputs, int currentBranch)
{
    using namespace ShellBranchIndex;
    if (inputs.minimize) {
        if (currentBranch == Video || currentBranch == Cd)
            return Music;
        return std::nullopt;
    }
    for (int stay : {Home, Library, Music, Video, Cd, Setting}) {
        if (currentBranch == stay)
            return std::nullopt;
    }
    const QStringList keys = tabOrderKeys(inputs);
    std::optional<int> firstService;
    // The loop goes on after the first service is found, since a later key may be the current
    // branch, and then the shell stays. With service tabs A and B, branch B stays, while a service
    // without a tab moves to A, or Home if there is no service tab.
    for (const QString &key : keys) {
        const std::optional<ShellTabItem> tab = BottomTabOrder::toShellTab(key);
        if (tab && tab->branchIndex == currentBranch)
            return std::nullopt;
        if (tab && !firstService && !BottomTabOrder::isLocal(key))
            firstService = tab->branchIndex;
    }
    return firstService.value_or(Home);
}

} // namespace ShellTabs

} // namespace orvia
