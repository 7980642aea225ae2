#pragma once

#include "orvia_one/shared/settings/pc_settings_section.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

class DeviceSessionController;
class EventController;
class PcSettingsNav;
class TabRefresh;
class UrlRouter;

// The sidebar's fourteen entries: each one's label key and whether it is the one shown.
class PcSettingsSidebarModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by PcSettingsScreen")

public:
    enum Role { LabelKeyRole = Qt::UserRole + 1, NameRole, SelectedRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSelected(PcSettingsSection section);

private:
    PcSettingsSection m_selected = PcSettingsSection::Mydevice;
};

// The settings tab: the section it shows, the sidebar, and the pane of that section, which is
// the page the router has for the section's route (so the panes of other features show without
// this feature knowing them), or the router's placeholder while that page is not built. The
// pane is made anew when the section changes and when the streamer changes (its key carries
// the device-session generation); the section stays. Lives with the tab's page.
class PcSettingsScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its page")

    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedChanged)
    Q_PROPERTY(orvia::PcSettingsSidebarModel *sections READ sections CONSTANT)
    Q_PROPERTY(QUrl paneSource READ paneSource NOTIFY paneChanged)
    Q_PROPERTY(QVariantMap paneProperties READ paneProperties NOTIFY paneChanged)
    // "settings-" + the device-session generation, then the section: a new key, a new pane.
    Q_PROPERTY(QString paneKey READ paneKey NOTIFY paneChanged)

public:
    struct Inputs
    {
        // The router whose pages the panes are; null: every pane is the placeholder.
        UrlRouter *router = nullptr;
        // Null: the screen keeps its section to itself.
        PcSettingsNav *nav = nullptr;
        // Null: the generation stays 0.
        DeviceSessionController *session = nullptr;
        // Null: no tab refresh.
        EventController *events = nullptr;
        // What a tab refresh does: re-read the streamer's member (or the stored one).
        std::function<void()> refreshAccount = {};
        // The page key of the tab's page, handed to the panes.
        int pageKey = 0;
    };

    static constexpr auto PlaceholderPage = "qrc:/Orvia/App/Router/PlaceholderPage.qml";

    explicit PcSettingsScreen(Inputs inputs, QObject *parent = nullptr);
    ~PcSettingsScreen() override;

    [[nodiscard]] PcSettingsSection selected() const { return m_selected; }
    [[nodiscard]] int selectedIndex() const { return indexOf(m_selected); }
    [[nodiscard]] PcSettingsSidebarModel *sections() const { return m_sections; }
    [[nodiscard]] QUrl paneSource() const { return m_paneSource; }
    [[nodiscard]] QVariantMap paneProperties() const { return m_paneProperties; }
    [[nodiscard]] QString paneKey() const;
    [[nodiscard]] int generation() const;

    // A tap on sidebar entry `index`: shows that section and tells the navigation object.
    Q_INVOKABLE void blocToSelect(int index);
    void select(PcSettingsSection section);

Q_SIGNALS:
    void selectedChanged();
    void paneChanged();

private:
    Q_DISABLE_COPY_MOVE(PcSettingsScreen)

    void show(PcSettingsSection section);
    void openRequested();
    void buildPane();

    Inputs m_inputs;
    PcSettingsSection m_selected = PcSettingsSection::Mydevice;
    PcSettingsSidebarModel *m_sections;
    QUrl m_paneSource;
    QVariantMap m_paneProperties;
    TabRefresh *m_tabRefresh = nullptr;
};

} // namespace orvia
