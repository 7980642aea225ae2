#include "core/notice_dismissal_store.h"

#include "core/orvia_preferences.h"

namespace orvia {

NoticeDismissalStore::NoticeDismissalStore(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

qint64 NoticeDismissalStore::rerovovePremiumBannerHideUntil() const
{
    return m_preferences->getInt(PreferenceKeys::RerovovePremiumBannerHideUntil, 0);
}

QCoro::Task<bool> NoticeDismissalStore::setRerovovePremiumBannerHideUntil(qint64 untilMs) const
{
    return m_preferences->setInt(PreferenceKeys::RerovovePremiumBannerHideUntil, untilMs);
}

bool NoticeDismissalStore::rerovovePremiumDownloadApplyPauseDismissed() const
{
    return m_preferences->getBool(PreferenceKeys::RerovovePremiumDownloadApplyPauseDismissed);
}

QCoro::Task<bool> NoticeDismissalStore::dismissRerovovePremiumDownloadApplyPause() const
{
    return m_preferences->setBool(PreferenceKeys::RerovovePremiumDownloadApplyPauseDismissed, true);
}

bool NoticeDismissalStore::appleMusicPlaylistDeleteNoticeDismissed() const
{
    return m_preferences->getBool(PreferenceKeys::AppleMusicPlaylistDeleteNoticeDismissed);
}

QCoro::Task<bool> NoticeDismissalStore::dismissAppleMusicPlaylistDeleteNotice() const
{
    return m_preferences->setBool(PreferenceKeys::AppleMusicPlaylistDeleteNoticeDismissed, true);
}

} // namespace orvia
