#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace orvia {

// One entry of the side navigation: the branch it opens, its 24 by 24 icon and the translation
// key of its label.
struct ShellTabItem
{
    int branchIndex = 0;
    QString iconAsset;
    QString labelKey;

    friend bool operator==(const ShellTabItem &, const ShellTabItem &) = default;
};

// The keys that name tabs in the saved tab order: the local media "music", "video" and "cd",
// and the streaming services by their names ("tidal", "appleMusic", …). Wherever a key is read,
// the streamer's menu codes ("TIDAL", "APPLE_MUSIC", "CD_PLAY", …) are accepted too.
namespace BottomTabOrder {

[[nodiscard]] bool isLocal(const QString &key);
// The service name of a service name or menu code, compared exactly; std::nullopt otherwise.
[[nodiscard]] std::optional<QString> serviceNameOf(const QString &key);
[[nodiscard]] std::optional<QString> normalizeKey(const QString &key);
// The normalised keys in order, each once; keys that name nothing are dropped.
[[nodiscard]] QStringList normalizeList(const QStringList &keys);
// The tab keys of the streamer's enabled menu codes; home, library and setting have fixed tabs.
[[nodiscard]] QStringList fromEnabledMenus(const QStringList &codes);
// The saved keys that are local or among `services` (service names), then the services the
// saved order does not name, each once.
[[nodiscard]] QStringList resolve(const QStringList &saved, const QStringList &services);
[[nodiscard]] std::optional<ShellTabItem> toShellTab(const QString &key);
// The icon and label key of a menu code, for the device-menu editor.
[[nodiscard]] std::pair<QString, QString> displayOf(const QString &code);

} // namespace BottomTabOrder

// The icon asset path of an icon file of the side navigation.
[[nodiscard]] QString shellTabIcon(const QString &file);

} // namespace orvia
