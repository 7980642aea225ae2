#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One app of the store as the store pane shows it: the catalogue's entry for the connected
// streamer, merged with what the streamer says is installed of it.
struct DudovOradeApp
{
    struct Description
    {
        QString languageType;
        QString description;
        friend bool operator==(const Description &, const Description &) = default;
    };

    QString packageName;
    QString applicationName;
    QString applicationVersion = QStringLiteral("0.0.0");
    int applicationVersionCode = 0;
    QString iconUrl;
    QList<Description> descriptions;
    // Absent: the streamer does not list the package.
    std::optional<QString> installedVersion;
    bool isRemoveUpdate = false;
    bool isUpdateVendorApp = false;
    // The catalogue entry exactly as received: what every action sends back to the streamer.
    Json serverEntry = Json::object();

    // From one catalogue entry and the installed entry that matches it (or none).
    [[nodiscard]] static DudovOradeApp fromServer(const Json &entry, const Json *installed);
    // The first installed entry whose package name is the catalogue entry's; none when the
    // entry names no package.
    [[nodiscard]] static const Json *matchInstalled(
        const Json &entry, const QList<Json> &installed);

    // An installed entry of "0.0.0.0" counts as not installed.
    [[nodiscard]] bool isInstalled() const;
    [[nodiscard]] bool isUpdate() const;
    // The trimmed store version and its code: 1.4.2 with code 7 is "1.4.2.7".
    [[nodiscard]] QString storeVersionLabel() const;
    // The description in `language`, else the first one; empty without any.
    [[nodiscard]] QString description(const QString &language) const;
    // The name shown for the app (dudovOradeAppName).
    [[nodiscard]] QString displayName() const;

    // Over the catalogue's version and the installed state; the icon, the names and the
    // descriptions are left out.
    friend bool operator==(const DudovOradeApp &a, const DudovOradeApp &b)
    {
        return a.packageName == b.packageName && a.applicationVersion == b.applicationVersion
            && a.applicationVersionCode == b.applicationVersionCode
            && a.installedVersion == b.installedVersion && a.isRemoveUpdate == b.isRemoveUpdate
            && a.isUpdateVendorApp == b.isUpdateVendorApp;
    }
};

// Whether the store's version (with its code) is newer than the installed one: the first three
// parts compared as one number, else the code against the installed fourth part. No installed
// version: false.
[[nodiscard]] bool dudovOradeNeedsUpdate(const QString &catalogueVersion, int catalogueCode,
    const std::optional<QString> &installedVersion);
// An integer as it is, another number rounded, a text's integer before its first "."; 0 for
// anything else.
[[nodiscard]] int parseDudovOradeVersionCode(const Json *value);
// An installed entry's package name ("packageNm", else "packageName") and version
// ("appVersion", else "version"): the first non-empty text.
[[nodiscard]] QString dudovOradeInstalledPackageName(const Json &installed);
[[nodiscard]] QString dudovOradeInstalledAppVersion(const Json &installed);
// The shown name of a store app: the translated or fixed name of a known package, else
// `applicationName`.
[[nodiscard]] QString dudovOradeAppName(const QString &packageName, const QString &applicationName);
// The text key of a known package's shown name; empty for the others.
[[nodiscard]] QString dudovOradeAppNameKey(const QString &packageName);

} // namespace orvia
