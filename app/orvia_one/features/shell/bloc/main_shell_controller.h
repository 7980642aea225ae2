#pragma once

#include "core/clock.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/analytics/orvia_screen_view.h"
#include "orvia_one/features/shell/bloc/pc_header_controller.h"
#include "orvia_one/features/shell/bloc/shell_support.h"
#include "orvia_one/features/shell/bloc/shell_tabs.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

class OrviaPreferences;
class ServicesBloc;
class UrlRouter;

// Whether the page at `path` lays out its own side gutter, so the shell adds none.
[[nodiscard]] bool isDesktopSelfGutterRoute(const QString &path);

// The screen view the shell reports for branch `branch` (0..16) showing `path`: the path's own
// view when it belongs to the branch's group, or, on the services hub, to any service's group
// (a service opened from the hub counts as that service); otherwise the branch itself ("home",
// "tidal", …, "setting" for name, section and group). Without a path, the branch itself.
[[nodiscard]] OrviaScreenView shellScreenView(int branch, const std::optional<QString> &path);

// What the shell controller asks of the parts around it. Each non-null one must outlive the
// shell.
struct MainShellSupport
{
    // Whether the shell may leave the shown branch (the hardware equaliser asks first), and
    // what runs a turn of the event loop after a tab tap switched branches (the hardware
    // equaliser's pages leave the setting branch then); null: leaving is always allowed.
    ShellLeaveGuards *leaveGuards = nullptr;
    // Whether the Kugou branch may be entered from here; empty: always.
    std::function<QCoro::Task<bool>()> allowKugouEntry = {};
    // Where the shell's screen views go; null: nowhere.
    ShellScreenViews *screenViews = nullptr;
};

// The desktop shell around the branches: the side navigation's tabs (from the saved order, the
// minimize mode, the services shown and the streamer's menus) and the highlighted one, tab
// taps and Ctrl+Tab cycling, the header's back step, the side gap of the content, and the
// tab-changed event for every real change of the shown branch. Outside the minimised layout
// the streamer's menu gives the services hub no tab, so the side navigation carries an entry of
// its own for it at its foot.
class MainShellController : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app")

    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool selfGutter READ isSelfGutter NOTIFY layoutChanged)
    // The shell's width, set by the shell's view; compact and sideGap follow it.
    Q_PROPERTY(qreal shellWidth READ shellWidth WRITE setShellWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool compact READ isCompactLayout NOTIFY layoutChanged)
    Q_PROPERTY(int sideGap READ sideGap NOTIFY layoutChanged)
    Q_PROPERTY(orvia::PcHeaderController *header READ header CONSTANT)
    // The services hub's own entry at the foot of the side navigation: shown while no tab leads
    // to the hub, selected while the hub's branch is shown (no tab is then).
    Q_PROPERTY(bool servicesEntryShown READ isServicesEntryShown NOTIFY servicesEntryChanged)
    Q_PROPERTY(bool servicesEntrySelected READ isServicesEntrySelected NOTIFY servicesEntryChanged)

public:
    enum Role {
        BranchIndexRole = Qt::UserRole + 1,
        IconAssetRole,
        LabelKeyRole,
        FixedLabelRole,
        SelectedRole,
    };

    static constexpr int CompactWidth = 900;
    // The mini player's strip along the bottom of the window.
    static constexpr int MiniPlayerHeight = 95;

    MainShellController(UrlRouter &router, OrviaPreferences *preferences, ServicesBloc *services,
        EventController *events, PcHeaderController *header, Clock &clock,
        MainShellSupport support = {}, QObject *parent = nullptr);
    ~MainShellController() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<ShellTabItem> &tabs() const { return m_tabs; }
    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] bool isSelfGutter() const { return m_selfGutter; }
    [[nodiscard]] PcHeaderController *header() const { return m_header; }
    [[nodiscard]] ShellTabInputs inputs(bool withMenus = true) const;
    [[nodiscard]] bool isServicesEntryShown() const { return !m_minimize; }
    [[nodiscard]] bool isServicesEntrySelected() const { return m_servicesEntrySelected; }

    // The narrow layout: a shell of at most 900 logical pixels (an unknown width is not).
    [[nodiscard]] static bool isCompact(qreal width) { return width > 0 && width <= CompactWidth; }
    [[nodiscard]] qreal shellWidth() const { return m_shellWidth; }
    void setShellWidth(qreal width);
    [[nodiscard]] bool isCompactLayout() const { return isCompact(m_shellWidth); }
    // The gap on both sides of the content: none where the page lays out its own gutter.
    [[nodiscard]] int sideGap() const;
    // The label a tab shows in every language (the one service shown by its brand name); empty
    // for the tabs whose label is the translation of their key.
    [[nodiscard]] static QString fixedLabel(const QString &labelKey);

    Q_INVOKABLE void tap(int row);
    // The services entry: the hub as a tab tap opens a branch.
    Q_INVOKABLE void openServices();
    QCoro::Task<> tapTab(ShellTabItem tab);
    // Ctrl+Tab: the next tab, or the previous one.
    Q_INVOKABLE void cycle(bool reverse);
    // The header's back arrow and Ctrl+Left.
    Q_INVOKABLE void back();
    // The header's remote button: the remote control over the current page.
    Q_INVOKABLE void openRemote();

    // Shows branch `index` and announces it; a branch whose stack is due a reset (`consume`
    // answers true for it, once) opens at its first page.
    void switchBranch(int index);
    void setPendingResets(std::function<bool(int)> consume)
    {
        m_consumePendingReset = std::move(consume);
    }
    // Shows branch `index` for a page about to be opened on it from outside the shell (a
    // shared link) and announces it once: the switch does when it changes the branch, else the
    // tab-changed event goes out all the same, so the screens bound to the branch reload.
    void openServiceBranch(int index);

    // The branch the shell shows now (0 … 16); shownBranchChanged follows it.
    [[nodiscard]] int shownBranch() const { return m_lastSyncedBranch.value_or(0); }

Q_SIGNALS:
    void selectedIndexChanged();
    void layoutChanged();
    void servicesEntryChanged();
    // The shown branch became `index`: once for every real change, before the tab-changed event
    // goes out.
    void shownBranchChanged(int index);

private:
    Q_DISABLE_COPY_MOVE(MainShellController)

    void refresh();
    void syncBranch(bool firing);
    void reloadPrefs(bool relocate);
    void reportBranchChange();
    void leaveHomeProfile();
    [[nodiscard]] bool isHomeProfile() const;

    UrlRouter &m_router;
    OrviaPreferences *m_preferences = nullptr;
    QPointer<ServicesBloc> m_services;
    EventController *m_events = nullptr;
    PcHeaderController *m_header = nullptr;
    Clock &m_clock;
    MainShellSupport m_support;
    std::function<bool(int)> m_consumePendingReset;
    bool m_minimize = false;
    QList<ShellTabItem> m_tabs;
    int m_selectedIndex = 0;
    bool m_servicesEntrySelected = false;
    bool m_selfGutter = false;
    qreal m_shellWidth = 0;
    std::optional<int> m_lastSyncedBranch;
    // The branch of the last screen view the shell reported; none before the shell showed.
    std::optional<int> m_reportedBranch;
    EventSubscription m_minimizedSubscription;
    EventSubscription m_tabServicesSubscription;
    EventSubscription m_authSubscription;
    TimerHandle m_retapEvent;
    TimerHandle m_afterSwitch;
    TimerHandle m_firstScreen;
};

} // namespace orvia
