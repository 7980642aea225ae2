#pragma once

#include "orvia_one/shared/shell/bottom_tab_order.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace orvia {

// What decides the side navigation's tabs: the saved tab order ("settings.bottomTabServices"),
// the minimize mode ("settings.minimizeBottomBars"), the services the hub shows (service
// names, in order) and the streamer's enabled menu codes.
struct ShellTabInputs
{
    QStringList savedOrder;
    bool minimize = false;
    QStringList visibleServices;
    QStringList enabledDeviceMenus;

    friend bool operator==(const ShellTabInputs &, const ShellTabInputs &) = default;
};

namespace ShellTabs {

// The tab keys in side-navigation order. With a saved order, its entries as stored that are
// shown services or allowed local media (every local medium while no menu codes are known,
// else only those the streamer enables); without one, the shown services, no local medium.
[[nodiscard]] QStringList tabOrderKeys(const ShellTabInputs &inputs);
// Home, library, the tabs of tabOrderKeys, setting; in minimize mode the five fixed tabs.
[[nodiscard]] QList<ShellTabItem> tabsFor(const ShellTabInputs &inputs);
// The highlighted entry of `tabs` while branch `currentBranch` is shown (0 when none fits).
[[nodiscard]] int uiSelectedIndex(
    bool minimize, const QList<ShellTabItem> &tabs, int currentBranch);
// The tab Ctrl+Tab taps: the next one after the highlighted one, or the previous one.
[[nodiscard]] std::optional<ShellTabItem> cycleTarget(
    bool minimize, const QList<ShellTabItem> &tabs, int currentBranch, bool reverse);
// Where the shell moves when the minimize mode became `inputs.minimize` while on branch
// `currentBranch`; std::nullopt: it stays.
[[nodiscard]] std::optional<int> relocationTarget(const ShellTabInputs &inputs, int currentBranch);

} // namespace ShellTabs

} // namespace orvia
