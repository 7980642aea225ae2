#pragma once

#include <QString>
#include <QtGlobal>

#include <utility>

namespace orvia {

// A preference key bound to the one value type it is always written and read with. Passing it
// to OrviaPreferences picks the matching typed operation, so a flag key cannot be read as text.
// T is QString (text), bool (flag) or qint64 (integer).
template<typename T>
class PreferenceKey
{
public:
    explicit PreferenceKey(QString name) : m_name(std::move(name)) { }

    [[nodiscard]] const QString &name() const { return m_name; }
    // Whether the value is persisted through the secret store rather than the settings file.
    [[nodiscard]] bool isSecret() const;

    friend bool operator==(const PreferenceKey &, const PreferenceKey &) = default;

private:
    QString m_name;
};

using TextPreferenceKey = PreferenceKey<QString>;
using FlagPreferenceKey = PreferenceKey<bool>;
using IntPreferenceKey = PreferenceKey<qint64>;

// The catalogue of every key the app keeps in the preference store, so that no two parts
// collide and the persisted state is known in one place. The owners give the keys their
// meaning.
namespace PreferenceKeys {

// Whether the key holds a token, credential, password, cookie or service session. Such values
// live in memory like every other key but are persisted only through the secret store, and are
// never logged.
[[nodiscard]] bool isSecret(const QString &key);

// App shell, settings screens and features with named operations on OrviaPreferences.
inline const TextPreferenceKey SettingsAppLanguage{QStringLiteral("settings.appLanguage")};
inline const FlagPreferenceKey SettingsMinimizeBottomBars{
    QStringLiteral("settings.minimizeBottomBars")};
inline const FlagPreferenceKey SettingsMinimizeHome{QStringLiteral("settings.minimizeHome")};
inline const FlagPreferenceKey SettingsMinimizeLibrary{QStringLiteral("settings.minimizeLibrary")};
inline const FlagPreferenceKey SettingsCurrentPlayTrackShow{
    QStringLiteral("settings.currentPlayTrackShow")};
inline const FlagPreferenceKey SettingsLockScreenPlaybackControl{
    QStringLiteral("settings.lockScreenPlaybackControl")};
inline const FlagPreferenceKey SettingsAutoDeviceWake{QStringLiteral("settings.autoDeviceWake")};
inline const IntPreferenceKey SettingsMusicCoverSize{QStringLiteral("settings.musicCoverSize")};
inline const FlagPreferenceKey SettingsIsMusicCoverLarge{
    QStringLiteral("settings.isMusicCoverLarge")};
inline const IntPreferenceKey SettingsMusicCoverSmallColumns{
    QStringLiteral("settings.musicCoverSmallColumns")};
inline const TextPreferenceKey SettingsBottomTabServices{
    QStringLiteral("settings.bottomTabServices")};
inline const FlagPreferenceKey SettingsNetworkLogEnabled{
    QStringLiteral("settings.networkLogEnabled")};
inline const IntPreferenceKey SettingsNetworkLogDetailMode{
    QStringLiteral("settings.networkLogDetailMode")};
inline const FlagPreferenceKey SettingsDeveloperModeUnlocked{
    QStringLiteral("settings.developerModeUnlocked")};
inline const FlagPreferenceKey ViewListMode{QStringLiteral("view.listMode")};
inline const FlagPreferenceKey ViewDetailVideoListMode{QStringLiteral("view.detailVideoListMode")};
inline const FlagPreferenceKey TrackSortToggle{QStringLiteral("trackSortToggle")};
inline const IntPreferenceKey FavoriteSortIndex{QStringLiteral("favorite.sortIndex")};
inline const IntPreferenceKey MusicAlbumSortIndex{QStringLiteral("musicAlbum.sortIndex")};
inline const IntPreferenceKey QobuzReleaseSortIndex{QStringLiteral("qobuz.releaseSortIndex")};
inline const TextPreferenceKey MusicAlbumFilter{QStringLiteral("musicAlbumFilter")};
// "genreFilter." + screen key ("orviaHome", "homeMyPlaylist", "qobuz", …).
[[nodiscard]] TextPreferenceKey genreFilter(const QString &screenKey);
// "recentToggle.selection." + section key.
[[nodiscard]] TextPreferenceKey recentToggleSelection(const QString &sectionKey);
inline const TextPreferenceKey TidalMyCollectionFilter{QStringLiteral("tidal.myCollectionFilter")};
// Service code ("tidal", "qobuz", "bugs", "appleMusic") + ".syncMode".
[[nodiscard]] FlagPreferenceKey syncMode(const QString &serviceCode);
// "services.visible." + the service's name in the service hub; readers default to true.
[[nodiscard]] FlagPreferenceKey serviceVisible(const QString &serviceName);
inline const TextPreferenceKey VuruzIridoChannelSort{QStringLiteral("vuruzIrido.channelSort")};
inline const IntPreferenceKey LyricsEnlargement{QStringLiteral("lyricsEnlargement")};
inline const FlagPreferenceKey IntroSeen{QStringLiteral("intro.seen")};
// False: the sign-ins are kept in memory for the session only; readers default to true.
inline const FlagPreferenceKey SecretsRememberOnThisComputer{
    QStringLiteral("secrets.rememberOnThisComputer")};
// The user was told once that the sign-ins are kept in the encrypted file.
inline const FlagPreferenceKey SecretsFileStoreNoticeShown{
    QStringLiteral("secrets.fileStoreNoticeShown")};
inline const TextPreferenceKey DeviceRecentDeviceId{QStringLiteral("device.recentDeviceId")};
inline const TextPreferenceKey DeviceRecentDeviceIp{QStringLiteral("device.recentDeviceIp")};
inline const TextPreferenceKey ServicesAccessToken{QStringLiteral("services.accessToken")};
inline const TextPreferenceKey ServicesRefreshToken{QStringLiteral("services.refreshToken")};
inline const TextPreferenceKey LocalPlaybackDeviceId{QStringLiteral("localPlayback.deviceId")};
inline const TextPreferenceKey RerovoveSession{QStringLiteral("rerovove.session")};
inline const IntPreferenceKey RerovovePremiumBannerHideUntil{
    QStringLiteral("rerovovePremium.bannerHideUntil")};
inline const FlagPreferenceKey RerovovePremiumDownloadApplyPauseDismissed{
    QStringLiteral("rerovovePremium.downloadApplyPauseDismissed")};
inline const FlagPreferenceKey AppleMusicPlaylistDeleteNoticeDismissed{
    QStringLiteral("appleMusic.playlistDeleteNoticeDismissed")};
inline const TextPreferenceKey HomeFeedCache{QStringLiteral("homeFeedCache")};
inline const TextPreferenceKey TidalFeedCache{QStringLiteral("tidalFeedCache")};
inline const TextPreferenceKey QobuzFeedCache{QStringLiteral("qobuzFeedCache")};
inline const TextPreferenceKey BugsFeedCache{QStringLiteral("bugsFeedCache")};
inline const TextPreferenceKey AppleMusicFeedCache{QStringLiteral("appleMusicFeedCache")};

// Kept only by the one-time banner migration of init.
inline const FlagPreferenceKey RerovovePremiumBannerHideClearedForPostBlack{
    QStringLiteral("rerovovePremium.bannerHideClearedForPostBlack")};
inline const FlagPreferenceKey RerovovePremiumBannerHideClearedForBlack{
    QStringLiteral("rerovovePremium.bannerHideClearedForBlack")};
inline const IntPreferenceKey RerovovePremiumBlackBannerHideUntil{
    QStringLiteral("rerovovePremium.blackBannerHideUntil")};

// Saved streamer and per-network history.
inline const TextPreferenceKey DeviceIp{QStringLiteral("device.ip")};
inline const TextPreferenceKey DeviceRecentIp{QStringLiteral("device.recentIp")};
inline const TextPreferenceKey DeviceOrviaToken{QStringLiteral("device.orviaToken")};
inline const TextPreferenceKey DeviceName{QStringLiteral("device.name")};
inline const TextPreferenceKey DeviceType{QStringLiteral("device.type")};
inline const TextPreferenceKey DeviceVersion{QStringLiteral("device.version")};
inline const TextPreferenceKey DeviceDeviceId{QStringLiteral("device.deviceId")};
inline const FlagPreferenceKey DeviceUseHttps{QStringLiteral("device.useHttps")};
inline const IntPreferenceKey DeviceApiVersion{QStringLiteral("device.apiVersion")};
inline const TextPreferenceKey DeviceLocationHistory{QStringLiteral("device.locationHistory")};

// Linked amplifier; the per-streamer keys end in the streamer's address.
inline const TextPreferenceKey DeviceAmpConnect{QStringLiteral("device.ampConnect")};
inline const TextPreferenceKey DeviceAmpConnectOrviaIp{QStringLiteral("device.ampConnect.orviaIp")};
inline const FlagPreferenceKey DeviceAmpConnectError{QStringLiteral("device.ampConnect.error")};
inline const FlagPreferenceKey DeviceIsAmpVolSelect{QStringLiteral("device.isAmpVolSelect")};
[[nodiscard]] IntPreferenceKey ampUiVolume(
    const QString &streamerAddress); // "device.ampUiVolume:" + address
[[nodiscard]] IntPreferenceKey ampUiVolumeLast(
    const QString &streamerAddress); // "device.ampUiVolume.last:" + address
[[nodiscard]] IntPreferenceKey ampInput(
    const QString &streamerAddress); // "device.ampInput:" + address
[[nodiscard]] FlagPreferenceKey ampPowerOn(
    const QString &streamerAddress); // "device.ampPowerOn:" + address
[[nodiscard]] TextPreferenceKey ampMac(
    const QString &streamerAddress); // "device.ampMac:" + address

// Maker-cloud account.
inline const TextPreferenceKey AuthAccessToken{QStringLiteral("auth.accessToken")};
inline const TextPreferenceKey AuthEmail{QStringLiteral("auth.email")};
inline const TextPreferenceKey AuthUserName{QStringLiteral("auth.userName")};
inline const TextPreferenceKey AuthOrviaId{QStringLiteral("auth.orviaId")};
inline const TextPreferenceKey AuthProfileImage{QStringLiteral("auth.profileImage")};

// "svcSession." + service code, the session JSON as the streamer returned it.
inline const QString SvcSessionPrefix = QStringLiteral("svcSession.");
[[nodiscard]] TextPreferenceKey svcSession(const QString &serviceCode);

// Tidal.
inline const TextPreferenceKey TidalAuthToken{QStringLiteral("tidal.authToken")};
inline const TextPreferenceKey TidalRefreshToken{QStringLiteral("tidal.refreshToken")};
inline const TextPreferenceKey TidalCountryCode{QStringLiteral("tidal.countryCode")};
inline const TextPreferenceKey TidalSessionId{QStringLiteral("tidal.sessionId")};
inline const TextPreferenceKey TidalUserName{QStringLiteral("tidal.userName")};
inline const IntPreferenceKey TidalUserId{QStringLiteral("tidal.userId")};
inline const IntPreferenceKey TidalQuality{QStringLiteral("tidal.quality")};

// Qobuz.
inline const TextPreferenceKey QobuzAuthToken{QStringLiteral("qobuz.authToken")};
inline const TextPreferenceKey QobuzCredential{QStringLiteral("qobuz.credential")};
inline const TextPreferenceKey QobuzRefreshToken{QStringLiteral("qobuz.refreshToken")};
inline const TextPreferenceKey QobuzUserId{QStringLiteral("qobuz.userId")};
inline const TextPreferenceKey QobuzEmail{QStringLiteral("qobuz.email")};
inline const TextPreferenceKey QobuzDisplayName{QStringLiteral("qobuz.displayName")};
inline const TextPreferenceKey QobuzSubscription{QStringLiteral("qobuz.subscription")};
inline const IntPreferenceKey QobuzExpiresIn{QStringLiteral("qobuz.expiresIn")};

// Apple Music.
inline const TextPreferenceKey AppleMusicUserToken{QStringLiteral("appleMusic.userToken")};
inline const TextPreferenceKey AppleMusicStorefront{QStringLiteral("appleMusic.storefront")};
inline const TextPreferenceKey AppleMusicDisplayName{QStringLiteral("appleMusic.displayName")};
inline const TextPreferenceKey AppleMusicShazamToken{QStringLiteral("appleMusic.shazamToken")};

// Bugs.
inline const TextPreferenceKey BugsAccessToken{QStringLiteral("bugs.accessToken")};
inline const TextPreferenceKey BugsRefreshToken{QStringLiteral("bugs.refreshToken")};
inline const TextPreferenceKey BugsTokenType{QStringLiteral("bugs.tokenType")};
inline const TextPreferenceKey BugsScope{QStringLiteral("bugs.scope")};
inline const TextPreferenceKey BugsNickname{QStringLiteral("bugs.nickname")};
inline const TextPreferenceKey BugsProductName{QStringLiteral("bugs.productName")};
inline const TextPreferenceKey BugsProductDisplayEndDt{QStringLiteral("bugs.productDisplayEndDt")};
inline const IntPreferenceKey BugsExpiresIn{QStringLiteral("bugs.expiresIn")};
inline const FlagPreferenceKey BugsStreamingYn{QStringLiteral("bugs.streamingYn")};
inline const FlagPreferenceKey BugsFlacPremiumYn{QStringLiteral("bugs.flacPremiumYn")};
inline const FlagPreferenceKey BugsAdultYn{QStringLiteral("bugs.adultYn")};

// Kugou.
inline const TextPreferenceKey KugouToken{QStringLiteral("kugou.token")};
inline const TextPreferenceKey KugouUserId{QStringLiteral("kugou.userId")};
inline const TextPreferenceKey KugouNickname{QStringLiteral("kugou.nickname")};
inline const TextPreferenceKey KugouAvatar{QStringLiteral("kugou.avatar")};
inline const TextPreferenceKey KugouVipInfo{QStringLiteral("kugou.vipInfo")};
inline const IntPreferenceKey KugouExpire{QStringLiteral("kugou.expire")};

// Other stores.
inline const TextPreferenceKey SmbSavedLogins{QStringLiteral("smb.savedLogins.v1")};
// The per-install key (base64 of 32 random bytes) that encrypts the saved SMB passwords.
inline const TextPreferenceKey SmbSavedLoginsKey{QStringLiteral("smb.savedLogins.key")};
inline const TextPreferenceKey SearchRecentQueries{QStringLiteral("search.recentQueries")};
inline const FlagPreferenceKey SearchHistoryEnabled{QStringLiteral("search.historyEnabled")};
inline const TextPreferenceKey EqualizerSetting{QStringLiteral("equalizerSetting")};
inline const TextPreferenceKey YoutubeCookies{QStringLiteral("youtubeCookies")};
inline const TextPreferenceKey DesktopContentZoom{QStringLiteral("desktop.contentZoom")};
inline const TextPreferenceKey ShareLastProcessed{QStringLiteral("share.lastProcessed")};
inline const TextPreferenceKey UserPickSort{QStringLiteral("userPickSort")};
inline const TextPreferenceKey Locale{QStringLiteral("locale")};
inline const TextPreferenceKey UserSelectedLocale{QStringLiteral("user_selected_locale")};

} // namespace PreferenceKeys

template<typename T>
bool PreferenceKey<T>::isSecret() const
{
    return PreferenceKeys::isSecret(m_name);
}

} // namespace orvia
