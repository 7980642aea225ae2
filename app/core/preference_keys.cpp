#include "core/preference_keys.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia::PreferenceKeys {

bool isSecret(const QString &key)
{
    // Tokens, credentials, passwords, cookies and service sessions. The location history is
    // here as a whole because each of its entries carries a device token.
    static const QSet<QString> secretKeys{
        DeviceOrviaToken.name(),
        DeviceLocationHistory.name(),
        ServicesAccessToken.name(),
        ServicesRefreshToken.name(),
        AuthAccessToken.name(),
        RerovoveSession.name(),
        TidalAuthToken.name(),
        TidalRefreshToken.name(),
        TidalSessionId.name(),
        QobuzAuthToken.name(),
        QobuzCredential.name(),
        QobuzRefreshToken.name(),
        AppleMusicUserToken.name(),
        AppleMusicShazamToken.name(),
        BugsAccessToken.name(),
        BugsRefreshToken.name(),
        KugouToken.name(),
        SmbSavedLogins.name(),
        SmbSavedLoginsKey.name(),
        YoutubeCookies.name(),
    };
    return secretKeys.contains(key) || key.startsWith(SvcSessionPrefix);
}

TextPreferenceKey genreFilter(const QString &screenKey)
{
    return TextPreferenceKey(u"genreFilter."_s + screenKey);
}

TextPreferenceKey recentToggleSelection(const QString &sectionKey)
{
    return TextPreferenceKey(u"recentToggle.selection."_s + sectionKey);
}

FlagPreferenceKey syncMode(const QString &serviceCode)
{
    return FlagPreferenceKey(serviceCode + u".syncMode"_s);
}

FlagPreferenceKey serviceVisible(const QString &serviceName)
{
    return FlagPreferenceKey(u"services.visible."_s + serviceName);
}

IntPreferenceKey ampUiVolume(const QString &streamerAddress)
{
    return IntPreferenceKey(u"device.ampUiVolume:"_s + streamerAddress);
}

IntPreferenceKey ampUiVolumeLast(const QString &streamerAddress)
{
    return IntPreferenceKey(u"device.ampUiVolume.last:"_s + streamerAddress);
}

IntPreferenceKey ampInput(const QString &streamerAddress)
{
    return IntPreferenceKey(u"device.ampInput:"_s + streamerAddress);
}

FlagPreferenceKey ampPowerOn(const QString &streamerAddress)
{
    return FlagPreferenceKey(u"device.ampPowerOn:"_s + streamerAddress);
}

TextPreferenceKey ampMac(const QString &streamerAddress)
{
    return TextPreferenceKey(u"device.ampMac:"_s + streamerAddress);
}

TextPreferenceKey svcSession(const QString &serviceCode)
{
    return TextPreferenceKey(SvcSessionPrefix + serviceCode);
}

} // namespace orvia::PreferenceKeys
