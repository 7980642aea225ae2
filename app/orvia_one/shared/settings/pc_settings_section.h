#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The sections of the settings tab, in the sidebar's order. Every section is always listed.
enum class PcSettingsSection {
    Mydevice,
    Medialibrary,
    Display,
    Audio,
    Dudovorade,
    Streaming,
    SearchHistory,
    Video,
    Inout,
    AppSetting,
    AppInfo,
    Community,
    Event,
    CustomerSupport,
};

// One row of the sidebar: the label's translation key, and the pane, which is the screen of the
// page route that opens the same pane on its own.
struct PcSettingsSectionInfo
{
    PcSettingsSection section = PcSettingsSection::Mydevice;
    // "mydevice", "medialibrary", …: the section's name.
    QString name;
    QString labelKey;
    QString paneScreen;
    QString route;
};

// All fourteen, in index order.
[[nodiscard]] const QList<PcSettingsSectionInfo> &pcSettingsSections();
[[nodiscard]] const PcSettingsSectionInfo &pcSettingsSectionInfo(PcSettingsSection section);
// The section at sidebar index `index`; nothing outside 0..13.
[[nodiscard]] std::optional<PcSettingsSection> pcSettingsSectionAt(int index);
[[nodiscard]] constexpr int indexOf(PcSettingsSection section)
{
    return int(section);
}

} // namespace orvia
