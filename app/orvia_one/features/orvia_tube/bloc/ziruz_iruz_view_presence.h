#pragma once

namespace orvia {

class CurrentBranchTracker;

// Whether a web view of the video service is really on screen: the video branch shown in the
// shell, the view's tab selected in the tab bar around it (or no tab to select), and its route
// on top. The surfaces make their hosts only then; they listen to the branches themselves.
class ZiruzIruzViewPresence
{
public:
    // The branch of the video service in the shell.
    static constexpr int Branch = 7;

    // `branches` null: never visible. `tabIndex` -1: the view lies in no tab.
    ZiruzIruzViewPresence(const CurrentBranchTracker *branches, int tabIndex);

    // The branch shown, and the view's tab selected or none selected (-1).
    [[nodiscard]] bool isVisible() const;
    // Visible, with its route on top.
    [[nodiscard]] bool isOnScreen() const { return isVisible() && m_routeCurrent; }
    [[nodiscard]] bool isRouteCurrent() const { return m_routeCurrent; }

    // Each answers whether the value changed.
    bool setCurrentTab(int index);
    bool setRouteCurrent(bool current);

private:
    const CurrentBranchTracker *m_branches = nullptr;
    int m_tabIndex = -1;
    int m_currentTab = -1;
    bool m_routeCurrent = true;
};

} // namespace orvia
