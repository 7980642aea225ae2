/*
 * Keeps one selected settings section in step across the sidebar model, the navigation object and
 * the pane on show. A sidebar tap goes through blocToSelect() and select(), which also reports the
 * section to the navigation object; a request coming from that object goes through openRequested()
 * to show(), so it is not reported back. Both paths end in buildPane() when the section differs,
 * and a device-session change calls it too. One paneChanged signal then announces the new source,
 * properties and key.
 */
#include "orvia_one/features/settings/bloc/pc_settings_screen.h"

#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/settings/pc_settings_nav.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

int PcSettingsSidebarModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(pcSettingsSections().size());
}

QVariant PcSettingsSidebarModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PcSettingsSectionInfo &info = pcSettingsSections().at(index.row());
    switch (role) {
    case LabelKeyRole:
        return info.labelKey;
    case NameRole:
        return info.name;
    case SelectedRole:
        return info.section == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> PcSettingsSidebarModel::roleNames() const
{
    static const QHash<int, QByteArray> names
        = {{LabelKeyRole, "labelKey"}, {NameRole, "name"}, {SelectedRole, "selected"}};
    return names;
}

void PcSettingsSidebarModel::setSelected(PcSettingsSection section)
{
    if (section == m_selected)
        return;
    // The old row is looked up before m_selected is overwritten and both signals go out
    // afterwards, so a view re-reading SelectedRole gets false for the old row and true for the
    // new one.
    const int before = indexOf(m_selected);
    m_selected = section;
    const QList<int> roles = {SelectedRole};
    Q_EMIT dataChanged(index(before), index(before), roles);
    Q_EMIT dataChanged(index(indexOf(section)), index(indexOf(section)), roles);
}

PcSettingsScreen::PcSettingsScreen(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_sections(new PcSettingsSidebarModel(this))
{
    if (m_inputs.nav) {
        // Done before connecting, so nothing emitted during this sync reaches openRequested().
        m_inputs.nav->sync(m_selected);
        connect(m_inputs.nav, &PcSettingsNav::openTicketChanged, this,
            &PcSettingsScreen::openRequested);
    }
    if (m_inputs.session) {
        connect(m_inputs.session, &DeviceSessionController::generationChanged, this,
            &PcSettingsScreen::buildPane);
    }
    if (m_inputs.events) {
        // The branch lookup holds the router weakly and answers -1 once it is gone or if there was
        // none. An empty refreshAccount turns the refresh into a no-op.
        m_tabRefresh = new TabRefresh({.refreshTabIndex = ShellBranchIndex::Setting},
            {.events = *m_inputs.events,
                .currentBranch
                = [router = QPointer<UrlRouter>(
                       m_inputs.router)] { return router ? router->currentBranch() : -1; },
                .onTabRefreshNeeded =
                    [refresh = m_inputs.refreshAccount](TabRefresh::Flags) {
                        if (refresh)
                            refresh();
                    }},
            this);
    }
    buildPane();
}

PcSettingsScreen::~PcSettingsScreen() = default;

int PcSettingsScreen::generation() const
{
    return m_inputs.session ? m_inputs.session->generation() : 0;
}

QString PcSettingsScreen::paneKey() const
{
    // For a section named `audio`, generation 2 gives `settings-2:audio` and generation 3 gives
    // `settings-3:audio`.
    return u"settings-%1:%2"_s.arg(generation()).arg(pcSettingsSectionInfo(m_selected).name);
}

void PcSettingsScreen::blocToSelect(int index)
{
    if (const std::optional<PcSettingsSection> section = pcSettingsSectionAt(index))
        select(*section);
}

void PcSettingsScreen::select(PcSettingsSection section)
{
    show(section);
    if (m_inputs.nav)
        m_inputs.nav->sync(section);
}

void PcSettingsScreen::show(PcSettingsSection section)
{
    if (section == m_selected)
        return;
    m_selected = section;
    m_sections->setSelected(section);
    Q_EMIT selectedChanged();
    buildPane();
}

void PcSettingsScreen::openRequested()
{
    // Connected only when nav is set, hence no null check here. Without a pending section the
    // current one stays.
    if (const std::optional<PcSettingsSection> pending = m_inputs.nav->pendingSection())
        show(*pending);
}

void PcSettingsScreen::buildPane()
{
    const PcSettingsSectionInfo &info = pcSettingsSectionInfo(m_selected);
    QVariantMap properties;
    QString file;
    QString screen = info.paneScreen;
    RoutePage page;
    if (m_inputs.router) {
        page = m_inputs.router->buildPage(info.route, {});
        // A screen named by the routed page wins over the section's own paneScreen, which remains
        // the fallback.
        if (!page.screen.screen.isEmpty())
            screen = page.screen.screen;
        const UrlRouter::ScreenPage built = m_inputs.router->screenPage(screen);
        file = built.file;
        properties = built.properties;
    }
    // Inserted last, so these entries replace any of the same name that came from the router.
    properties.insert({{u"screen"_s, screen},
        {u"route"_s, page.route.isEmpty() ? info.route : page.route}, {u"location"_s, info.route},
        {u"parametersText"_s, page.parametersText()}, {u"pageKey"_s, m_inputs.pageKey}});
    m_paneSource = QUrl(file.isEmpty() ? QString::fromLatin1(PlaceholderPage) : file);
    m_paneProperties = properties;
    Q_EMIT paneChanged();
}

} // namespace orvia

#include "moc_pc_settings_screen.cpp"
