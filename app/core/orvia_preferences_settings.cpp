// The named settings of OrviaPreferences: each reads or writes its key through the generic
// operations, with the default and value rules of that setting.

#include "core/orvia_preferences.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

int readInRange(const OrviaPreferences &preferences, const IntPreferenceKey &key, int low, int high)
{
    const qint64 stored = preferences.getInt(key, low);
    return stored < low || stored > high ? low : int(stored);
}

QCoro::Task<bool> awaitBoth(QCoro::Task<bool> first, QCoro::Task<bool> second)
{
    const bool firstSaved = co_await first;
    const bool secondSaved = co_await second;
    co_return firstSaved &&secondSaved;
}

} // namespace ORVIA_UNIT
} // namespace

QString OrviaPreferences::getAppLanguage() const
{
    return getString(PreferenceKeys::SettingsAppLanguage).value_or(QString());
}

QCoro::Task<bool> OrviaPreferences::setAppLanguage(QString language)
{
    return setString(PreferenceKeys::SettingsAppLanguage, std::move(language));
}

bool OrviaPreferences::getMinimizeApp() const
{
    return getBool(PreferenceKeys::SettingsMinimizeBottomBars);
}

QCoro::Task<bool> OrviaPreferences::setMinimizeApp(bool minimize)
{
    return setBool(PreferenceKeys::SettingsMinimizeBottomBars, minimize);
}

bool OrviaPreferences::getMinimizeHome() const
{
    return getBool(PreferenceKeys::SettingsMinimizeHome);
}

QCoro::Task<bool> OrviaPreferences::setMinimizeHome(bool minimize)
{
    return setBool(PreferenceKeys::SettingsMinimizeHome, minimize);
}

bool OrviaPreferences::getMinimizeLibrary() const
{
    return getBool(PreferenceKeys::SettingsMinimizeLibrary);
}

QCoro::Task<bool> OrviaPreferences::setMinimizeLibrary(bool minimize)
{
    return setBool(PreferenceKeys::SettingsMinimizeLibrary, minimize);
}

bool OrviaPreferences::getCurrentPlayTrackShow() const
{
    return getBool(PreferenceKeys::SettingsCurrentPlayTrackShow, true);
}

QCoro::Task<bool> OrviaPreferences::setCurrentPlayTrackShow(bool show)
{
    return setBool(PreferenceKeys::SettingsCurrentPlayTrackShow, show);
}

bool OrviaPreferences::getLockScreenPlaybackControl() const
{
    return getBool(PreferenceKeys::SettingsLockScreenPlaybackControl, true);
}

QCoro::Task<bool> OrviaPreferences::setLockScreenPlaybackControl(bool enabled)
{
    return setBool(PreferenceKeys::SettingsLockScreenPlaybackControl, enabled);
}

bool OrviaPreferences::getAutoDeviceWake() const
{
    return getBool(PreferenceKeys::SettingsAutoDeviceWake);
}

QCoro::Task<bool> OrviaPreferences::setAutoDeviceWake(bool enabled)
{
    return setBool(PreferenceKeys::SettingsAutoDeviceWake, enabled);
}

MusicCoverSize OrviaPreferences::getMusicCoverSize() const
{
    switch (getInt(PreferenceKeys::SettingsMusicCoverSize, -1)) {
    case 0:
        return MusicCoverSize::Large;
    case 1:
    case 2:
        return MusicCoverSize::Small;
    default:
        return getBool(PreferenceKeys::SettingsIsMusicCoverLarge, true) ? MusicCoverSize::Large
                                                                        : MusicCoverSize::Small;
    }
}

bool OrviaPreferences::getMusicCoverLarge() const
{
    return getMusicCoverSize() == MusicCoverSize::Large;
}

QCoro::Task<bool> OrviaPreferences::setMusicCoverSize(MusicCoverSize size)
{
    auto index
        = setInt(PreferenceKeys::SettingsMusicCoverSize, size == MusicCoverSize::Large ? 0 : 1);
    auto flag = setBool(PreferenceKeys::SettingsIsMusicCoverLarge, size == MusicCoverSize::Large);
    return ORVIA_UNIT::awaitBoth(std::move(index), std::move(flag));
}

int OrviaPreferences::getMusicCoverSmallColumns() const
{
    return int(getInt(PreferenceKeys::SettingsMusicCoverSmallColumns, 6));
}

QCoro::Task<bool> OrviaPreferences::setMusicCoverSmallColumns(int columns)
{
    return setInt(PreferenceKeys::SettingsMusicCoverSmallColumns, columns);
}

QStringList OrviaPreferences::getBottomTabServices() const
{
    const QString joined = getString(PreferenceKeys::SettingsBottomTabServices).value_or(QString());
    QStringList services;
    for (const QString &part : joined.split(u',')) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            services.append(name);
    }
    return services;
}

QCoro::Task<bool> OrviaPreferences::setBottomTabServices(QStringList services)
{
    return setString(PreferenceKeys::SettingsBottomTabServices, services.join(u','));
}

bool OrviaPreferences::getNetworkLogEnabled() const
{
    return getBool(PreferenceKeys::SettingsNetworkLogEnabled);
}

QCoro::Task<bool> OrviaPreferences::setNetworkLogEnabled(bool enabled)
{
    return setBool(PreferenceKeys::SettingsNetworkLogEnabled, enabled);
}

int OrviaPreferences::getNetworkLogDetailMode() const
{
    return ORVIA_UNIT::readInRange(
        *this, PreferenceKeys::SettingsNetworkLogDetailMode, 1, 4);
}

QCoro::Task<bool> OrviaPreferences::setNetworkLogDetailMode(int mode)
{
    return setInt(PreferenceKeys::SettingsNetworkLogDetailMode, std::clamp(mode, 1, 4));
}

bool OrviaPreferences::getDeveloperModeUnlocked() const
{
    return getBool(PreferenceKeys::SettingsDeveloperModeUnlocked);
}

QCoro::Task<bool> OrviaPreferences::setDeveloperModeUnlocked(bool unlocked)
{
    return setBool(PreferenceKeys::SettingsDeveloperModeUnlocked, unlocked);
}

bool OrviaPreferences::getListMode() const
{
    return getBool(PreferenceKeys::ViewListMode);
}

QCoro::Task<bool> OrviaPreferences::setListMode(bool listMode)
{
    return setBool(PreferenceKeys::ViewListMode, listMode);
}

bool OrviaPreferences::getDetailVideoListMode() const
{
    return getBool(PreferenceKeys::ViewDetailVideoListMode);
}

QCoro::Task<bool> OrviaPreferences::setDetailVideoListMode(bool listMode)
{
    return setBool(PreferenceKeys::ViewDetailVideoListMode, listMode);
}

bool OrviaPreferences::getTrackSortToggle() const
{
    return getBool(PreferenceKeys::TrackSortToggle);
}

QCoro::Task<bool> OrviaPreferences::setTrackSortToggle(bool on)
{
    return setBool(PreferenceKeys::TrackSortToggle, on);
}

int OrviaPreferences::getFavoriteSortIndex() const
{
    return int(getInt(PreferenceKeys::FavoriteSortIndex, 0));
}

QCoro::Task<bool> OrviaPreferences::setFavoriteSortIndex(int index)
{
    return setInt(PreferenceKeys::FavoriteSortIndex, index);
}

int OrviaPreferences::getMusicAlbumSortIndex() const
{
    return int(getInt(PreferenceKeys::MusicAlbumSortIndex, 1));
}

QCoro::Task<bool> OrviaPreferences::setMusicAlbumSortIndex(int index)
{
    return setInt(PreferenceKeys::MusicAlbumSortIndex, index);
}

int OrviaPreferences::getQobuzReleaseSortIndex() const
{
    return int(getInt(PreferenceKeys::QobuzReleaseSortIndex, 0));
}

QCoro::Task<bool> OrviaPreferences::setQobuzReleaseSortIndex(int index)
{
    return setInt(PreferenceKeys::QobuzReleaseSortIndex, index);
}

std::optional<QString> OrviaPreferences::getMusicAlbumFilter() const
{
    return getString(PreferenceKeys::MusicAlbumFilter);
}

QCoro::Task<bool> OrviaPreferences::setMusicAlbumFilter(QString filter)
{
    return setString(PreferenceKeys::MusicAlbumFilter, std::move(filter));
}

std::optional<QString> OrviaPreferences::getGenreFilterSelection(const QString &screenKey) const
{
    return getString(PreferenceKeys::genreFilter(screenKey));
}

QCoro::Task<bool> OrviaPreferences::setGenreFilterSelection(QString screenKey, QString value)
{
    return setString(PreferenceKeys::genreFilter(screenKey), std::move(value));
}

std::optional<QString> OrviaPreferences::getRecentToggleSelection(const QString &sectionKey) const
{
    return getString(PreferenceKeys::recentToggleSelection(sectionKey));
}

QCoro::Task<bool> OrviaPreferences::setRecentToggleSelection(QString sectionKey, QString id)
{
    return setString(PreferenceKeys::recentToggleSelection(sectionKey), std::move(id));
}

QList<TidalMyCollectionFilter> OrviaPreferences::getTidalMyCollectionFilters() const
{
    return TidalMyCollectionSort::decodeList(getString(PreferenceKeys::TidalMyCollectionFilter));
}

TidalMyCollectionFilter OrviaPreferences::getTidalMyCollectionFilter(
    TidalMyCollectionSortSlot slot) const
{
    const auto filters = getTidalMyCollectionFilters();
    const auto it = std::find_if(filters.cbegin(), filters.cend(),
        [slot](const auto &filter) { return filter.slot == slot; });
    return it != filters.cend() ? *it : TidalMyCollectionFilter::initial(slot);
}

QCoro::Task<bool> OrviaPreferences::setTidalMyCollectionFilter(TidalMyCollectionFilter filter)
{
    QList<TidalMyCollectionFilter> filters = getTidalMyCollectionFilters();
    bool replaced = false;
    for (auto &current : filters) {
        if (current.slot == filter.slot) {
            current = filter;
            replaced = true;
        }
    }
    if (!replaced)
        filters.append(filter);
    return setString(
        PreferenceKeys::TidalMyCollectionFilter, TidalMyCollectionSort::encodeList(filters));
}

bool OrviaPreferences::getSyncMode(const QString &serviceCode) const
{
    return getBool(PreferenceKeys::syncMode(serviceCode));
}

QCoro::Task<bool> OrviaPreferences::setSyncMode(QString serviceCode, bool on)
{
    return setBool(PreferenceKeys::syncMode(serviceCode), on);
}

QCoro::Task<bool> OrviaPreferences::setServiceVisible(QString serviceName, bool visible)
{
    return setBool(PreferenceKeys::serviceVisible(serviceName), visible);
}

QString OrviaPreferences::getVuruzIridoChannelSort() const
{
    return getString(PreferenceKeys::VuruzIridoChannelSort).value_or(u"NAME_ASC"_s);
}

QCoro::Task<bool> OrviaPreferences::setVuruzIridoChannelSort(QString sort)
{
    return setString(PreferenceKeys::VuruzIridoChannelSort, std::move(sort));
}

int OrviaPreferences::getLyricsEnlargement() const
{
    return ORVIA_UNIT::readInRange(*this, PreferenceKeys::LyricsEnlargement, 1, 3);
}

QCoro::Task<bool> OrviaPreferences::setLyricsEnlargement(int step)
{
    return setInt(PreferenceKeys::LyricsEnlargement, std::clamp(step, 1, 3));
}

bool OrviaPreferences::getIntroSeen() const
{
    return getBool(PreferenceKeys::IntroSeen);
}

QCoro::Task<bool> OrviaPreferences::setIntroSeen()
{
    return setBool(PreferenceKeys::IntroSeen, true);
}

QString OrviaPreferences::getRecentDeviceId() const
{
    return getString(PreferenceKeys::DeviceRecentDeviceId).value_or(QString());
}

QString OrviaPreferences::getRecentDeviceIp() const
{
    return getString(PreferenceKeys::DeviceRecentDeviceIp).value_or(QString());
}

QCoro::Task<bool> OrviaPreferences::setRecentDevice(QString deviceId, QString ip)
{
    auto id = setString(PreferenceKeys::DeviceRecentDeviceId, std::move(deviceId));
    auto address = setString(PreferenceKeys::DeviceRecentDeviceIp, std::move(ip));
    return ORVIA_UNIT::awaitBoth(std::move(id), std::move(address));
}

std::optional<QString> OrviaPreferences::getRerovoveSession() const
{
    return getString(PreferenceKeys::RerovoveSession);
}

QCoro::Task<bool> OrviaPreferences::setRerovoveSession(QString session)
{
    return setString(PreferenceKeys::RerovoveSession, std::move(session));
}

QCoro::Task<bool> OrviaPreferences::removeRerovoveSession()
{
    return remove(PreferenceKeys::RerovoveSession);
}

qint64 OrviaPreferences::getRerovovePremiumBannerHideUntil() const
{
    return getInt(PreferenceKeys::RerovovePremiumBannerHideUntil, 0);
}

QCoro::Task<bool> OrviaPreferences::setRerovovePremiumBannerHideUntil(qint64 untilMs)
{
    return setInt(PreferenceKeys::RerovovePremiumBannerHideUntil, untilMs);
}

bool OrviaPreferences::getRerovovePremiumDownloadApplyPauseDismissed() const
{
    return getBool(PreferenceKeys::RerovovePremiumDownloadApplyPauseDismissed);
}

QCoro::Task<bool> OrviaPreferences::setRerovovePremiumDownloadApplyPauseDismissed()
{
    return setBool(PreferenceKeys::RerovovePremiumDownloadApplyPauseDismissed, true);
}

bool OrviaPreferences::getAppleMusicPlaylistDeleteNoticeDismissed() const
{
    return getBool(PreferenceKeys::AppleMusicPlaylistDeleteNoticeDismissed);
}

QCoro::Task<bool> OrviaPreferences::setAppleMusicPlaylistDeleteNoticeDismissed()
{
    return setBool(PreferenceKeys::AppleMusicPlaylistDeleteNoticeDismissed, true);
}

std::optional<QString> OrviaPreferences::getHomeFeedCache() const
{
    return getString(PreferenceKeys::HomeFeedCache);
}

QCoro::Task<bool> OrviaPreferences::setHomeFeedCache(QString cache)
{
    return setString(PreferenceKeys::HomeFeedCache, std::move(cache));
}

QCoro::Task<bool> OrviaPreferences::removeHomeFeedCache()
{
    return remove(PreferenceKeys::HomeFeedCache);
}

std::optional<QString> OrviaPreferences::getTidalFeedCache() const
{
    return getString(PreferenceKeys::TidalFeedCache);
}

std::optional<QString> OrviaPreferences::getQobuzFeedCache() const
{
    return getString(PreferenceKeys::QobuzFeedCache);
}

std::optional<QString> OrviaPreferences::getBugsFeedCache() const
{
    return getString(PreferenceKeys::BugsFeedCache);
}

std::optional<QString> OrviaPreferences::getAppleMusicFeedCache() const
{
    return getString(PreferenceKeys::AppleMusicFeedCache);
}

QCoro::Task<bool> OrviaPreferences::removeTidalFeedCache()
{
    return remove(PreferenceKeys::TidalFeedCache);
}

QCoro::Task<bool> OrviaPreferences::removeQobuzFeedCache()
{
    return remove(PreferenceKeys::QobuzFeedCache);
}

QCoro::Task<bool> OrviaPreferences::removeBugsFeedCache()
{
    return remove(PreferenceKeys::BugsFeedCache);
}

QCoro::Task<bool> OrviaPreferences::removeAppleMusicFeedCache()
{
    return remove(PreferenceKeys::AppleMusicFeedCache);
}

} // namespace orvia
