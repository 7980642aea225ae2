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
// meaning. The keys' names are in preference_keys.cpp, where each key is made once: made in
// this header, every unit that includes it carried the code to make them all at start.
namespace PreferenceKeys {

// Whether the key holds a token, credential, password, cookie or service session. Such values
// live in memory like every other key but are persisted only through the secret store, and are
// never logged.
[[nodiscard]] bool isSecret(const QString &key);

// App shell, settings screens and features with named operations on OrviaPreferences.
extern const TextPreferenceKey SettingsAppLanguage;
extern const FlagPreferenceKey SettingsMinimizeBottomBars;
extern const FlagPreferenceKey SettingsMinimizeHome;
extern const FlagPreferenceKey SettingsMinimizeLibrary;
extern const FlagPreferenceKey SettingsCurrentPlayTrackShow;
extern const FlagPreferenceKey SettingsLockScreenPlaybackControl;
extern const FlagPreferenceKey SettingsAutoDeviceWake;
extern const IntPreferenceKey SettingsMusicCoverSize;
extern const FlagPreferenceKey SettingsIsMusicCoverLarge;
extern const IntPreferenceKey SettingsMusicCoverSmallColumns;
extern const TextPreferenceKey SettingsBottomTabServices;
extern const FlagPreferenceKey SettingsNetworkLogEnabled;
extern const IntPreferenceKey SettingsNetworkLogDetailMode;
extern const FlagPreferenceKey SettingsDeveloperModeUnlocked;
extern const FlagPreferenceKey ViewListMode;
extern const FlagPreferenceKey ViewDetailVideoListMode;
extern const FlagPreferenceKey TrackSortToggle;
extern const IntPreferenceKey FavoriteSortIndex;
extern const IntPreferenceKey MusicAlbumSortIndex;
extern const IntPreferenceKey QobuzReleaseSortIndex;
extern const TextPreferenceKey MusicAlbumFilter;
// "genreFilter." + screen key ("orviaHome", "homeMyPlaylist", "qobuz", …).
[[nodiscard]] TextPreferenceKey genreFilter(const QString &screenKey);
// "recentToggle.selection." + section key.
[[nodiscard]] TextPreferenceKey recentToggleSelection(const QString &sectionKey);
extern const TextPreferenceKey TidalMyCollectionFilter;
// Service code ("tidal", "qobuz", "bugs", "appleMusic") + ".syncMode".
[[nodiscard]] FlagPreferenceKey syncMode(const QString &serviceCode);
// "services.visible." + the service's name in the service hub; readers default to true.
[[nodiscard]] FlagPreferenceKey serviceVisible(const QString &serviceName);
extern const TextPreferenceKey VuruzIridoChannelSort;
extern const IntPreferenceKey LyricsEnlargement;
extern const FlagPreferenceKey IntroSeen;
// False: the sign-ins are kept in memory for the session only; readers default to true.
extern const FlagPreferenceKey SecretsRememberOnThisComputer;
// The user was told once that the sign-ins are kept in the encrypted file.
extern const FlagPreferenceKey SecretsFileStoreNoticeShown;
extern const TextPreferenceKey DeviceRecentDeviceId;
extern const TextPreferenceKey DeviceRecentDeviceIp;
extern const TextPreferenceKey ServicesAccessToken;
extern const TextPreferenceKey ServicesRefreshToken;
extern const TextPreferenceKey LocalPlaybackDeviceId;
extern const TextPreferenceKey RerovoveSession;
extern const IntPreferenceKey RerovovePremiumBannerHideUntil;
extern const FlagPreferenceKey RerovovePremiumDownloadApplyPauseDismissed;
extern const FlagPreferenceKey AppleMusicPlaylistDeleteNoticeDismissed;
extern const TextPreferenceKey HomeFeedCache;
extern const TextPreferenceKey TidalFeedCache;
extern const TextPreferenceKey QobuzFeedCache;
extern const TextPreferenceKey BugsFeedCache;
extern const TextPreferenceKey AppleMusicFeedCache;

// Kept only by the one-time banner migration of init.
extern const FlagPreferenceKey RerovovePremiumBannerHideClearedForPostBlack;
extern const FlagPreferenceKey RerovovePremiumBannerHideClearedForBlack;
extern const IntPreferenceKey RerovovePremiumBlackBannerHideUntil;

// Saved streamer and per-network history.
extern const TextPreferenceKey DeviceIp;
extern const TextPreferenceKey DeviceRecentIp;
extern const TextPreferenceKey DeviceOrviaToken;
extern const TextPreferenceKey DeviceName;
extern const TextPreferenceKey DeviceType;
extern const TextPreferenceKey DeviceVersion;
extern const TextPreferenceKey DeviceDeviceId;
extern const FlagPreferenceKey DeviceUseHttps;
extern const IntPreferenceKey DeviceApiVersion;
extern const TextPreferenceKey DeviceLocationHistory;

// Linked amplifier; the per-streamer keys end in the streamer's address.
extern const TextPreferenceKey DeviceAmpConnect;
extern const TextPreferenceKey DeviceAmpConnectOrviaIp;
extern const FlagPreferenceKey DeviceAmpConnectError;
extern const FlagPreferenceKey DeviceIsAmpVolSelect;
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
extern const TextPreferenceKey AuthAccessToken;
extern const TextPreferenceKey AuthEmail;
extern const TextPreferenceKey AuthUserName;
extern const TextPreferenceKey AuthOrviaId;
extern const TextPreferenceKey AuthProfileImage;

// "svcSession." + service code, the session JSON as the streamer returned it.
extern const QString SvcSessionPrefix;
[[nodiscard]] TextPreferenceKey svcSession(const QString &serviceCode);

// Tidal.
extern const TextPreferenceKey TidalAuthToken;
extern const TextPreferenceKey TidalRefreshToken;
extern const TextPreferenceKey TidalCountryCode;
extern const TextPreferenceKey TidalSessionId;
extern const TextPreferenceKey TidalUserName;
extern const IntPreferenceKey TidalUserId;
extern const IntPreferenceKey TidalQuality;

// Qobuz.
extern const TextPreferenceKey QobuzAuthToken;
extern const TextPreferenceKey QobuzCredential;
extern const TextPreferenceKey QobuzRefreshToken;
extern const TextPreferenceKey QobuzUserId;
extern const TextPreferenceKey QobuzEmail;
extern const TextPreferenceKey QobuzDisplayName;
extern const TextPreferenceKey QobuzSubscription;
extern const IntPreferenceKey QobuzExpiresIn;

// Apple Music.
extern const TextPreferenceKey AppleMusicUserToken;
extern const TextPreferenceKey AppleMusicStorefront;
extern const TextPreferenceKey AppleMusicDisplayName;
extern const TextPreferenceKey AppleMusicShazamToken;

// Bugs.
extern const TextPreferenceKey BugsAccessToken;
extern const TextPreferenceKey BugsRefreshToken;
extern const TextPreferenceKey BugsTokenType;
extern const TextPreferenceKey BugsScope;
extern const TextPreferenceKey BugsNickname;
extern const TextPreferenceKey BugsProductName;
extern const TextPreferenceKey BugsProductDisplayEndDt;
extern const IntPreferenceKey BugsExpiresIn;
extern const FlagPreferenceKey BugsStreamingYn;
extern const FlagPreferenceKey BugsFlacPremiumYn;
extern const FlagPreferenceKey BugsAdultYn;

// Kugou.
extern const TextPreferenceKey KugouToken;
extern const TextPreferenceKey KugouUserId;
extern const TextPreferenceKey KugouNickname;
extern const TextPreferenceKey KugouAvatar;
extern const TextPreferenceKey KugouVipInfo;
extern const IntPreferenceKey KugouExpire;

// Other stores.
extern const TextPreferenceKey SmbSavedLogins;
// The per-install key (base64 of 32 random bytes) that encrypts the saved SMB passwords.
extern const TextPreferenceKey SmbSavedLoginsKey;
extern const TextPreferenceKey SearchRecentQueries;
extern const FlagPreferenceKey SearchHistoryEnabled;
extern const TextPreferenceKey EqualizerSetting;
extern const TextPreferenceKey YoutubeCookies;
extern const TextPreferenceKey DesktopContentZoom;
extern const TextPreferenceKey ShareLastProcessed;
extern const TextPreferenceKey UserPickSort;
extern const TextPreferenceKey Locale;
extern const TextPreferenceKey UserSelectedLocale;

} // namespace PreferenceKeys

template<typename T>
bool PreferenceKey<T>::isSecret() const
{
    return PreferenceKeys::isSecret(m_name);
}

} // namespace orvia
