/*
 * Joins an app entry from the server catalogue with the matching record of installed apps and
 * answers what to show and whether an update is due. matchInstalled finds the record first,
 * fromServer then reads both into one DudovOradeApp, and its methods work from those fields alone.
 * Malformed or absent version data counts as 0 instead of failing. An unset installed version
 * means no installed record was given, and such an app has no update.
 */
#include "orvia_one/features/dudovorade/bloc/dudov_orade_app.h"

#include "core/lenient_json.h"

#include <QHash>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Part `i` as a whole number, untrimmed; 0 when there is no such part or it is no number.
qint64 versionPart(const QStringList &parts, qsizetype i)
{
    if (i >= parts.size())
        return 0;
    const QString &part = parts.at(i);
    // toLongLong would skip spaces around the digits, so a padded part is refused before it: "1.
    // 2.3" counts as 1, 0, 3.
    if (part.isEmpty() || part != part.trimmed())
        return 0;
    bool ok = false;
    const qint64 value = part.toLongLong(&ok);
    return ok ? value : 0;
}

qint64 versionNumber(const QStringList &parts)
{
    // "1.2.3" becomes 10203. The order holds as long as the second and third parts stay below 100.
    return versionPart(parts, 0) * 10000 + versionPart(parts, 1) * 100 + versionPart(parts, 2);
}

QString firstNonEmptyText(const Json &object, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const QString text = memberText(object, key);
        // A key with an empty text is passed over like an absent one, so the order of the keys is
        // their priority.
        if (!text.isEmpty())
            return text;
    }
    return {};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool dudovOradeNeedsUpdate(const QString &catalogueVersion, int catalogueCode,
    const std::optional<QString> &installedVersion)
{
    if (!installedVersion)
        return false;
    const QStringList installed = installedVersion->split(u'.');
    const QStringList catalogue = catalogueVersion.trimmed().split(u'.');
    if (versionNumber(catalogue) > versionNumber(installed))
        return true;
    return catalogueCode > versionPart(installed, 3);
}

int parseDudovOradeVersionCode(const Json *value)
{
    if (!value || value->is_null())
        return 0;
    if (value->is_number_integer() || value->is_number_unsigned())
        return narrowToInt(integerOrIntegerText(value)).value_or(0);
    if (value->is_number()) {
        const double rounded = std::round(value->get<double>());
        // Infinity and NaN fail the finite test, and the bound keeps the cast to int within range.
        // 12.6 becomes 13.
        return std::isfinite(rounded) && std::abs(rounded) < 2147483647.0 ? int(rounded) : 0;
    }
    const QString text = lenientTextForm(*value).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // Text is cut at the first dot, not rounded: "12.7" gives 12, and text such as "v12" gives 0.
    const int code = text.split(u'.').first().toInt(&ok);
    return ok ? code : 0;
}

QString dudovOradeInstalledPackageName(const Json &installed)
{
    return firstNonEmptyText(installed, {"packageNm", "packageName"});
}

QString dudovOradeInstalledAppVersion(const Json &installed)
{
    return firstNonEmptyText(installed, {"appVersion", "version"});
}

QString dudovOradeAppNameKey(const QString &packageName)
{
    static const QHash<QString, const char *> keys = {
        {u"com.tessel.ziruziruz"_s, "orvia_store_orvia_tube"},
        {u"com.tessel.orviabugs"_s, "orvia_store_bugs"},
        {u"com.tessel.orviatidal"_s, "orvia_store_tidal"},
        {u"com.tessel.orviaqobuz"_s, "orvia_store_qobuz"},
        {u"com.tessel.orviafmtuner"_s, "orvia_store_orvia_fm"},
        {u"com.tessel.orviaapplemusic"_s, "orvia_store_apple_music"},
        {u"com.tessel.vuruzirido"_s, "orvia_store_orvia_radio"},
        {u"com.tessel.orviaoldradio"_s, "orvia_store_radio"},
        {u"com.tessel.orviaweb.rerovovepremium"_s, "orvia_store_dovarude_vozezav"},
        {u"org.videolan.vlc"_s, "orvia_store_vlc_player"},
        {u"com.tessel.smbservice"_s, "orvia_store_smb_service"},
        {u"com.tessel.orviaweb.rerovove"_s, "orvia_store_rerovove_live"},
        {u"com.tessel.shazamSearch"_s, "orvia_store_shazam"},
        {u"com.tessel.orviafilemanager"_s, "orvia_store_file_manager"},
    };
    // An unknown package yields a null pointer, which fromLatin1 turns into an empty string.
    // dudovOradeAppName relies on that to go on to its own table.
    return QString::fromLatin1(keys.value(packageName));
}

QString dudovOradeAppName(const QString &packageName, const QString &applicationName)
{
    // The cloud file explorer's package is not known here: its catalogue name shows.
    static const QHash<QString, QString> names = {
        {u"com.tessel.orviadlna"_s, u"OrviaDLNA"_s},
        {u"com.tessel.orviakugou"_s, u"Kugou HIFI"_s},
        {u"com.tessel.orviaweb.kugou"_s, u"Kugou HIFI"_s},
    };
    // A translated name comes first, then the fixed names, then the name from the catalogue.
    if (const QString key = dudovOradeAppNameKey(packageName); !key.isEmpty())
        return qtTrId(key.toLatin1().constData());
    return names.value(packageName, applicationName);
}

DudovOradeApp DudovOradeApp::fromServer(const Json &entry, const Json *installed)
{
    DudovOradeApp app;
    app.packageName = memberText(entry, "packageName");
    app.applicationName = memberText(entry, "applicationName");
    // The stand-by "0.0.0" counts as 0, so such an entry can signal an update just through its
    // version code.
    app.applicationVersion = presentMemberText(entry, "applicationVersion").value_or(u"0.0.0"_s);
    app.applicationVersionCode
        = parseDudovOradeVersionCode(presentMember(entry, "applicationVersionCode"));
    app.iconUrl = memberText(entry, "iconUrl");
    if (const Json *descriptions = presentMember(entry, "descriptions");
        descriptions && descriptions->is_array()) {
        // Items that are not objects are skipped and the order is kept, because description falls
        // back to the first one.
        for (const Json &item : *descriptions) {
            if (item.is_object())
                app.descriptions.append({.languageType = memberText(item, "languageType"),
                    .description = memberText(item, "description")});
        }
    }
    // Without a record the installed version stays unset. A record that lacks a version sets an
    // empty text, which still counts as installed.
    if (installed) {
        app.installedVersion = dudovOradeInstalledAppVersion(*installed);
        const Json *remove = presentMember(*installed, "isRemoveUpdate");
        const Json *vendor = presentMember(*installed, "isUpdateVendorApp");
        // Just a JSON true sets the flag; the number 1 or the text "true" leaves it false.
        app.isRemoveUpdate = remove && remove->is_boolean() && remove->get<bool>();
        app.isUpdateVendorApp = vendor && vendor->is_boolean() && vendor->get<bool>();
    }
    app.serverEntry = entry;
    return app;
}

const Json *DudovOradeApp::matchInstalled(const Json &entry, const QList<Json> &installed)
{
    const QString name = memberText(entry, "packageName");
    // Without this test an entry with no package name would match an installed record that has
    // none either.
    if (name.isEmpty())
        return nullptr;
    for (const Json &candidate : installed) {
        if (dudovOradeInstalledPackageName(candidate) == name)
            return &candidate;
    }
    return nullptr;
}

bool DudovOradeApp::isInstalled() const
{
    return installedVersion && *installedVersion != u"0.0.0.0"_s;
}

bool DudovOradeApp::isUpdate() const
{
    return dudovOradeNeedsUpdate(applicationVersion, applicationVersionCode, installedVersion);
}

QString DudovOradeApp::storeVersionLabel() const
{
    return applicationVersion.trimmed() + u'.' + QString::number(applicationVersionCode);
}

QString DudovOradeApp::description(const QString &language) const
{
    for (const Description &entry : descriptions) {
        if (entry.languageType == language)
            return entry.description;
    }
    // A language that is not listed gets the first description, and an empty list gives an empty
    // text.
    return descriptions.isEmpty() ? QString() : descriptions.first().description;
}

QString DudovOradeApp::displayName() const
{
    return dudovOradeAppName(packageName, applicationName);
}

} // namespace orvia
