/*
 * Keeps the flag behind the waiting overlay and recognises the notification types a store wait
 * reacts to. Both show() and hide() cancel the pending timer first, and visibleChanged is sent
 * only when the flag flips.
 */
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

bool isDudovOradeStoreNotification(const QString &messageType)
{
    return messageType == u"app_install_finish"_s || messageType == u"app_install_failed"_s
        || messageType == u"app_update_finish"_s || messageType == u"home_menu_change"_s;
}

DudovOradeWaiting::DudovOradeWaiting(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{ }

DudovOradeWaiting::~DudovOradeWaiting() = default;

void DudovOradeWaiting::show()
{
    m_autoHide.cancel();
    if (!m_visible) {
        m_visible = true;
        Q_EMIT visibleChanged();
    }
    // Showing again at 60 s moves the auto-hide from 90 s to 150 s.
    m_autoHide = m_clock.singleShot(AutoHide, this, [this] { hide(); });
}

void DudovOradeWaiting::hide()
{
    m_autoHide.cancel();
    if (m_visible) {
        m_visible = false;
        Q_EMIT visibleChanged();
    }
}

} // namespace orvia

#include "moc_dudov_orade_waiting.cpp"
