#pragma once

#include <QCoroTask>
#include <QtGlobal>

namespace orvia {

class OrviaPreferences;

// The notices the user put away: the classical-video app's premium banner (hidden until a
// time), its download-apply pause notice and Apple Music's playlist-delete notice. Stateless:
// every call goes to the preference store, which answers reads from memory.
class NoticeDismissalStore
{
public:
    explicit NoticeDismissalStore(OrviaPreferences &preferences);

    // Milliseconds since 1970-01-01 UTC; 0 when never set.
    [[nodiscard]] qint64 rerovovePremiumBannerHideUntil() const;
    QCoro::Task<bool> setRerovovePremiumBannerHideUntil(qint64 untilMs) const;
    [[nodiscard]] bool rerovovePremiumDownloadApplyPauseDismissed() const;
    // Always writes true.
    QCoro::Task<bool> dismissRerovovePremiumDownloadApplyPause() const;
    [[nodiscard]] bool appleMusicPlaylistDeleteNoticeDismissed() const;
    // Always writes true.
    QCoro::Task<bool> dismissAppleMusicPlaylistDeleteNotice() const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
