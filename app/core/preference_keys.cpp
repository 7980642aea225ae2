/*
 * Makes the keys under which the app's values are saved and decides which of them hold secrets.
 * Fixed names are constants; names that depend on a screen, service or streamer are built on
 * demand by the functions at the end. The preference store persists a key through the secret store
 * or the settings file according to isSecret, which compares names only. The constants are
 * constructed during this unit's static initialisation, so static initialisers of other units must
 * not rely on them.
 */
#include "core/preference_keys.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia::PreferenceKeys {

// The quoted text, not the constant's name, is what a value is saved under. Renaming a constant is
// harmless, but changing its text makes an existing value read as absent.
const TextPreferenceKey SettingsAppLanguage{u"settings.appLanguage"_s};
const FlagPreferenceKey SettingsMinimizeBottomBars{u"settings.minimizeBottomBars"_s};
const FlagPreferenceKey SettingsMinimizeHome{u"settings.minimizeHome"_s};
const FlagPreferenceKey SettingsMinimizeLibrary{u"settings.minimizeLibrary"_s};
const FlagPreferenceKey SettingsCurrentPlayTrackShow{u"settings.currentPlayTrackShow"_s};
const FlagPreferenceKey SettingsLockScreenPlaybackControl{u"settings.lockScreenPlaybackControl"_s};
const FlagPreferenceKey SettingsAutoDeviceWake{u"settings.autoDeviceWake"_s};
// The key's type picks the store operation, and a value of another type reads as absent. Turning
// this integer key into a text key would therefore hide the numbers already saved.
const IntPreferenceKey SettingsMusicCoverSize{u"settings.musicCoverSize"_s};
const FlagPreferenceKey SettingsIsMusicCoverLarge{u"settings.isMusicCoverLarge"_s};
const IntPreferenceKey SettingsMusicCoverSmallColumns{u"settings.musicCoverSmallColumns"_s};
const TextPreferenceKey SettingsBottomTabServices{u"settings.bottomTabServices"_s};
const FlagPreferenceKey SettingsNetworkLogEnabled{u"settings.networkLogEnabled"_s};
const IntPreferenceKey SettingsNetworkLogDetailMode{u"settings.networkLogDetailMode"_s};
const FlagPreferenceKey SettingsDeveloperModeUnlocked{u"settings.developerModeUnlocked"_s};
const FlagPreferenceKey ViewListMode{u"view.listMode"_s};
const FlagPreferenceKey ViewDetailVideoListMode{u"view.detailVideoListMode"_s};
const FlagPreferenceKey TrackSortToggle{u"trackSortToggle"_s};
const IntPreferenceKey FavoriteSortIndex{u"favorite.sortIndex"_s};
const IntPreferenceKey MusicAlbumSortIndex{u"musicAlbum.sortIndex"_s};
const IntPreferenceKey QobuzReleaseSortIndex{u"qobuz.releaseSortIndex"_s};
const TextPreferenceKey MusicAlbumFilter{u"musicAlbumFilter"_s};
const TextPreferenceKey TidalMyCollectionFilter{u"tidal.myCollectionFilter"_s};
const TextPreferenceKey VuruzIridoChannelSort{u"vuruzIrido.channelSort"_s};
const IntPreferenceKey LyricsEnlargement{u"lyricsEnlargement"_s};
const FlagPreferenceKey IntroSeen{u"intro.seen"_s};
// This flag is not in isSecret's set, so the choice is persisted in the settings file and not in
// the store it governs. Readers must pass true as the default: getBool alone gives false, which
// would turn a key that was never written into a refusal.
const FlagPreferenceKey SecretsRememberOnThisComputer{u"secrets.rememberOnThisComputer"_s};
const FlagPreferenceKey SecretsFileStoreNoticeShown{u"secrets.fileStoreNoticeShown"_s};
// These two differ from "device.deviceId" and "device.recentIp" further down. The names are close
// but the values are separate, so a write to one is not seen through the other.
const TextPreferenceKey DeviceRecentDeviceId{u"device.recentDeviceId"_s};
const TextPreferenceKey DeviceRecentDeviceIp{u"device.recentDeviceIp"_s};
// OrviaPreferences::getAccessToken tries this key first and falls back to "auth.accessToken". Both
// are in the secret set, so neither token is written to the settings file.
const TextPreferenceKey ServicesAccessToken{u"services.accessToken"_s};
const TextPreferenceKey ServicesRefreshToken{u"services.refreshToken"_s};
const TextPreferenceKey LocalPlaybackDeviceId{u"localPlayback.deviceId"_s};
const TextPreferenceKey RerovoveSession{u"rerovove.session"_s};
const IntPreferenceKey RerovovePremiumBannerHideUntil{u"rerovovePremium.bannerHideUntil"_s};
const FlagPreferenceKey RerovovePremiumDownloadApplyPauseDismissed{
    u"rerovovePremium.downloadApplyPauseDismissed"_s};
const FlagPreferenceKey AppleMusicPlaylistDeleteNoticeDismissed{
    u"appleMusic.playlistDeleteNoticeDismissed"_s};
// The feed caches are plain text values outside the secret set, so they are persisted in the
// settings file along with the settings.
const TextPreferenceKey HomeFeedCache{u"homeFeedCache"_s};
const TextPreferenceKey TidalFeedCache{u"tidalFeedCache"_s};
const TextPreferenceKey QobuzFeedCache{u"qobuzFeedCache"_s};
const TextPreferenceKey BugsFeedCache{u"bugsFeedCache"_s};
const TextPreferenceKey AppleMusicFeedCache{u"appleMusicFeedCache"_s};
const FlagPreferenceKey RerovovePremiumBannerHideClearedForPostBlack{
    u"rerovovePremium.bannerHideClearedForPostBlack"_s};
const FlagPreferenceKey RerovovePremiumBannerHideClearedForBlack{
    u"rerovovePremium.bannerHideClearedForBlack"_s};
const IntPreferenceKey RerovovePremiumBlackBannerHideUntil{
    u"rerovovePremium.blackBannerHideUntil"_s};
const TextPreferenceKey DeviceIp{u"device.ip"_s};
const TextPreferenceKey DeviceRecentIp{u"device.recentIp"_s};
const TextPreferenceKey DeviceOrviaToken{u"device.orviaToken"_s};
const TextPreferenceKey DeviceName{u"device.name"_s};
const TextPreferenceKey DeviceType{u"device.type"_s};
const TextPreferenceKey DeviceVersion{u"device.version"_s};
const TextPreferenceKey DeviceDeviceId{u"device.deviceId"_s};
const FlagPreferenceKey DeviceUseHttps{u"device.useHttps"_s};
const IntPreferenceKey DeviceApiVersion{u"device.apiVersion"_s};
const TextPreferenceKey DeviceLocationHistory{u"device.locationHistory"_s};
// Dots do not nest keys: "device.ampConnect" holds a text of its own, while
// "device.ampConnect.orviaIp" and "device.ampConnect.error" are independent entries. Removing the
// first leaves the others in place.
const TextPreferenceKey DeviceAmpConnect{u"device.ampConnect"_s};
const TextPreferenceKey DeviceAmpConnectOrviaIp{u"device.ampConnect.orviaIp"_s};
const FlagPreferenceKey DeviceAmpConnectError{u"device.ampConnect.error"_s};
const FlagPreferenceKey DeviceIsAmpVolSelect{u"device.isAmpVolSelect"_s};
const TextPreferenceKey AuthAccessToken{u"auth.accessToken"_s};
const TextPreferenceKey AuthEmail{u"auth.email"_s};
const TextPreferenceKey AuthUserName{u"auth.userName"_s};
const TextPreferenceKey AuthOrviaId{u"auth.orviaId"_s};
const TextPreferenceKey AuthProfileImage{u"auth.profileImage"_s};
const TextPreferenceKey TidalAuthToken{u"tidal.authToken"_s};
const TextPreferenceKey TidalRefreshToken{u"tidal.refreshToken"_s};
const TextPreferenceKey TidalCountryCode{u"tidal.countryCode"_s};
const TextPreferenceKey TidalSessionId{u"tidal.sessionId"_s};
const TextPreferenceKey TidalUserName{u"tidal.userName"_s};
// An integer here, while the Qobuz and Kugou user ids are text, so code shared between services
// cannot pass all three to the same typed getter.
const IntPreferenceKey TidalUserId{u"tidal.userId"_s};
const IntPreferenceKey TidalQuality{u"tidal.quality"_s};
const TextPreferenceKey QobuzAuthToken{u"qobuz.authToken"_s};
const TextPreferenceKey QobuzCredential{u"qobuz.credential"_s};
const TextPreferenceKey QobuzRefreshToken{u"qobuz.refreshToken"_s};
const TextPreferenceKey QobuzUserId{u"qobuz.userId"_s};
const TextPreferenceKey QobuzEmail{u"qobuz.email"_s};
const TextPreferenceKey QobuzDisplayName{u"qobuz.displayName"_s};
const TextPreferenceKey QobuzSubscription{u"qobuz.subscription"_s};
const IntPreferenceKey QobuzExpiresIn{u"qobuz.expiresIn"_s};
const TextPreferenceKey AppleMusicUserToken{u"appleMusic.userToken"_s};
const TextPreferenceKey AppleMusicStorefront{u"appleMusic.storefront"_s};
const TextPreferenceKey AppleMusicDisplayName{u"appleMusic.displayName"_s};
const TextPreferenceKey AppleMusicShazamToken{u"appleMusic.shazamToken"_s};
const TextPreferenceKey BugsAccessToken{u"bugs.accessToken"_s};
const TextPreferenceKey BugsRefreshToken{u"bugs.refreshToken"_s};
const TextPreferenceKey BugsTokenType{u"bugs.tokenType"_s};
const TextPreferenceKey BugsScope{u"bugs.scope"_s};
const TextPreferenceKey BugsNickname{u"bugs.nickname"_s};
const TextPreferenceKey BugsProductName{u"bugs.productName"_s};
const TextPreferenceKey BugsProductDisplayEndDt{u"bugs.productDisplayEndDt"_s};
const IntPreferenceKey BugsExpiresIn{u"bugs.expiresIn"_s};
const FlagPreferenceKey BugsStreamingYn{u"bugs.streamingYn"_s};
const FlagPreferenceKey BugsFlacPremiumYn{u"bugs.flacPremiumYn"_s};
const FlagPreferenceKey BugsAdultYn{u"bugs.adultYn"_s};
const TextPreferenceKey KugouToken{u"kugou.token"_s};
const TextPreferenceKey KugouUserId{u"kugou.userId"_s};
const TextPreferenceKey KugouNickname{u"kugou.nickname"_s};
const TextPreferenceKey KugouAvatar{u"kugou.avatar"_s};
const TextPreferenceKey KugouVipInfo{u"kugou.vipInfo"_s};
const IntPreferenceKey KugouExpire{u"kugou.expire"_s};
// The "v1" is part of the saved name although the constant does not show it. This entry and the
// key that encrypts its passwords are both secret, and the passwords cannot be decrypted without
// that key.
const TextPreferenceKey SmbSavedLogins{u"smb.savedLogins.v1"_s};
const TextPreferenceKey SmbSavedLoginsKey{u"smb.savedLogins.key"_s};
const TextPreferenceKey SearchRecentQueries{u"search.recentQueries"_s};
const FlagPreferenceKey SearchHistoryEnabled{u"search.historyEnabled"_s};
const TextPreferenceKey EqualizerSetting{u"equalizerSetting"_s};
const TextPreferenceKey YoutubeCookies{u"youtubeCookies"_s};
const TextPreferenceKey DesktopContentZoom{u"desktop.contentZoom"_s};
const TextPreferenceKey ShareLastProcessed{u"share.lastProcessed"_s};
const TextPreferenceKey UserPickSort{u"userPickSort"_s};
// Separate from "settings.appLanguage", which is the key that getAppLanguage and setAppLanguage
// use.
const TextPreferenceKey Locale{u"locale"_s};
const TextPreferenceKey UserSelectedLocale{u"user_selected_locale"_s};
// The trailing dot belongs to the prefix. isSecret matches on it and svcSession builds with it, so
// one definition keeps the two in step.
const QString SvcSessionPrefix = u"svcSession."_s;

// Takes the bare name, so it also answers for keys built at run time. A new key that holds a token
// or password must be added to the set, or its value is persisted in the settings file.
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
    // Fixed keys must match in full, with the same case: "tidal.authToken" is secret,
    // "tidal.userName" is not. Service sessions cannot be listed in advance, so the prefix covers
    // them: "svcSession.tidal" is secret for any code after the dot.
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

// The service code comes first here, so the key sits among that service's own: "tidal" gives
// "tidal.syncMode".
FlagPreferenceKey syncMode(const QString &serviceCode)
{
    return FlagPreferenceKey(serviceCode + u".syncMode"_s);
}

// The name is appended as given and keys are case-sensitive, so writers and readers must spell the
// service alike. The result shares "services." with the access token but is not secret, since that
// token is matched by its whole name.
FlagPreferenceKey serviceVisible(const QString &serviceName)
{
    return FlagPreferenceKey(u"services.visible."_s + serviceName);
}

// The address is appended unchanged, so two spellings of one streamer's address give two separate
// values.
IntPreferenceKey ampUiVolume(const QString &streamerAddress)
{
    return IntPreferenceKey(u"device.ampUiVolume:"_s + streamerAddress);
}

// Cannot collide with ampUiVolume: after "device.ampUiVolume" this name goes on with a dot, the
// other with a colon, whatever the address is.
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

// Built from SvcSessionPrefix so that isSecret recognises every key made here and the session goes
// to the secret store. Unlike the other builders it reads a constant of this unit, which must
// already be constructed when it is called.
TextPreferenceKey svcSession(const QString &serviceCode)
{
    return TextPreferenceKey(SvcSessionPrefix + serviceCode);
}

} // namespace orvia::PreferenceKeys
