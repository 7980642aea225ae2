/*
 * Works out whether the home banner shows and runs its two actions, tap and close, as coroutines
 * that check a QPointer after a wait before touching the controller again. The blocTo functions
 * start them and hand the task to detach. A tap goes through enableAndOpen, which ends early with
 * a toast when the menu is no use, and leaves exceptions to tap. Visibility is computed on demand
 * from m_hidden and the connection, so a change to either has to be followed by changed().
 */
#include "orvia_one/features/home/bloc/rerovove_premium_home_banner_controller.h"

#include "core/bloc.h"
#include "core/clock.h"
#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/display/desktop_layout.h"
#include "orvia_one/features/home/bloc/orvia_home_feed_rules.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/home_banner_carousel.h"
#include "usecases/device_menu_use_cases.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString MenuEntry = u"DOVARUDE_VOZEZAV"_s;
const QString FailedKey = u"error_try_again"_s;
const QString NotOnThisStreamerKey = u"dovarude_vozezav_service_preparing"_s;

} // namespace ORVIA_UNIT
} // namespace

RerovovePremiumHomeBannerController::RerovovePremiumHomeBannerController(
    Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{
    // The store has to exist before the hide time is read from it. The comparison is strict: with
    // a hide time of 1000, a clock at 999 hides the banner and a clock at 1000 shows it. m_hidden
    // is never cleared later, so a hide time that passes while this object lives has no effect
    // until the next one is made.
    if (m_in.preferences)
        m_notices.emplace(*m_in.preferences);
    if (m_notices && m_in.clock)
        m_hidden
            = m_in.clock->now().toMSecsSinceEpoch() < m_notices->rerovovePremiumBannerHideUntil();
    // Nothing is cached from the connection; the signal only makes the bindings call shown()
    // again.
    if (m_in.connectionChanges)
        connect(m_in.connectionChanges, &BlocBase::stateChanged, this,
            &RerovovePremiumHomeBannerController::changed);
}

RerovovePremiumHomeBannerController::~RerovovePremiumHomeBannerController() = default;

bool RerovovePremiumHomeBannerController::shown() const
{
    if (m_hidden || !m_in.connection)
        return false;
    const DeviceConnection connection = m_in.connection();
    // A streamer that reports no API version counts as version 0 and gets no banner.
    return connection.isConnected() && connection.apiVersion.value_or(0) >= 1;
}

bool RerovovePremiumHomeBannerController::compactFor(qreal screenWidth, qreal screenHeight)
{
    // The 900 limit is inclusive: a screen that is not wide is compact at 900 and no longer at
    // 901.
    return !WideLayout::ofSize(QSizeF(screenWidth, screenHeight), false) && screenWidth <= 900;
}

int RerovovePremiumHomeBannerController::heightFor(bool compact, qreal width)
{
    return orviaRerovoveBannerHeight(compact, width);
}

QString RerovovePremiumHomeBannerController::imageFor(bool compact)
{
    return compact ? u"assets/images/webp/dovarude_vozezav_banner_mobile.webp"_s
                   : u"assets/images/webp/dovarude_vozezav_banner_pc.webp"_s;
}

void RerovovePremiumHomeBannerController::setBusy(bool busy)
{
    // Without a real change there is no signal, since changed() makes both shown and busy be read
    // again.
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT changed();
}

void RerovovePremiumHomeBannerController::toast(const QString &key) const
{
    if (m_in.toast)
        m_in.toast(key);
}

void RerovovePremiumHomeBannerController::blocToTap()
{
    detach(tap(), u"rerovoveBanner.tap"_s);
}

void RerovovePremiumHomeBannerController::blocToClose()
{
    detach(close(), u"rerovoveBanner.close"_s);
}

QCoro::Task<> RerovovePremiumHomeBannerController::close()
{
    if (!m_in.dialogs)
        co_return;
    // The dialog can stay open for as long as the user likes, and the home feed may drop this
    // controller meanwhile.
    QPointer self(this);
    QCoro::Task<std::optional<bool>> asking
        = m_in.dialogs->showOrviaDialog({.title = qtTrId("dovarude_vozezav_banner_hide_title"),
            .message = qtTrId("dovarude_vozezav_banner_hide_content"),
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    // Both a dismissed dialog (no value) and a refusal (false) differ from true and keep the
    // banner. m_hidden is checked again because a second close may have been confirmed while this
    // one waited.
    if (!self || answer != true || m_hidden)
        co_return;
    // Hidden before the time is saved, so the banner goes at once and stays away for this object's
    // life even if the save fails or there is no store.
    m_hidden = true;
    Q_EMIT changed();
    if (!m_notices || !m_in.clock)
        co_return;
    // Counted from the confirmation, not from the opening of the dialog: 2'592'000'000 ms is 30
    // days of 86'400'000 ms.
    const qint64 until = m_in.clock->now().toMSecsSinceEpoch() + HideForMs;
    QCoro::Task<bool> saving = m_notices->setRerovovePremiumBannerHideUntil(until);
    co_await std::move(saving);
}

QCoro::Task<> RerovovePremiumHomeBannerController::tap()
{
    // The connection is asked anew because it may have dropped since the banner was drawn. Busy is
    // set before the first wait, so a second tap ends here.
    if (m_busy || !m_in.connection || !m_in.connection().isConnected())
        co_return;
    QPointer self(this);
    setBusy(true);
    // The exception is kept and handled after the try block, so that success and failure both
    // reach the setBusy(false) at the end; otherwise a failed tap would block later ones.
    std::exception_ptr failure;
    try {
        QCoro::Task<> running = enableAndOpen();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            Logging::e(u"[rerovove banner] tap failed: "_s + Logging::describe(error));
        } catch (...) {
            Logging::e(
                u"[rerovove banner] tap failed: an exception not derived from std::exception"_s);
        }
        if (self)
            self->toast(ORVIA_UNIT::FailedKey);
    }
    if (self)
        self->setBusy(false);
}

QCoro::Task<> RerovovePremiumHomeBannerController::enableAndOpen()
{
    QPointer self(this);
    DeviceMenuUseCases *menuCase = m_in.menu;
    if (!menuCase) {
        Logging::d(u"[rerovove banner] menu interceptor missing → open tab"_s);
        if (m_in.openTab)
            m_in.openTab();
        co_return;
    }
    QCoro::Task<std::optional<DeviceMenuUseCases::Menu>> reading = menuCase->fetchMenu();
    const std::optional<DeviceMenuUseCases::Menu> menu = co_await std::move(reading);
    // toast() and openTab read m_in, so they may only be used once the controller is known to be
    // alive.
    if (!self)
        co_return;
    // No menu: every read failed or found it empty.
    if (!menu || menu->isEmpty()) {
        Logging::d(u"[rerovove banner] fetchMenu empty"_s);
        toast(ORVIA_UNIT::FailedKey);
        co_return;
    }
    // The name has to match exactly, case included. The loop does not stop at a match, so of
    // several entries with this name the last one counts.
    std::optional<DeviceMenuItem> entry;
    for (const DeviceMenuItem &item : *menu) {
        if (item.menu() == ORVIA_UNIT::MenuEntry)
            entry = item;
    }
    if (!entry) {
        Logging::d(u"[rerovove banner] DOVARUDE_VOZEZAV not in menu"_s);
        toast(ORVIA_UNIT::NotOnThisStreamerKey);
        co_return;
    }
    // An entry with status 1 is already enabled: the save and the delay are skipped and the tab
    // opens right away.
    if (entry->status() != 1) {
        const QList<DeviceMenuItem> enabled = rerovoveEnabledMenu(*menu);
        QCoro::Task<bool> saving = menuCase->setMenu(enabled);
        const bool saved = co_await std::move(saving);
        if (!self)
            co_return;
        if (!saved) {
            Logging::d(u"[rerovove banner] setMenu failed"_s);
            toast(ORVIA_UNIT::FailedKey);
            co_return;
        }
        menuCase->invalidate();
        // The hub gets the very list that was saved, and only after the streamer accepted it, so
        // the two cannot differ through a refused save.
        if (m_in.services)
            m_in.services->add(ServicesSyncedFromDevice{.items = enabled});
        // Opening the tab without this pause could come before the shell has taken up the new
        // menu.
        QCoro::Task<> settling = m_in.clock->delay(ShellSettle);
        co_await std::move(settling);
        if (!self)
            co_return;
    }
    if (m_in.openTab)
        m_in.openTab();
}

} // namespace orvia

#include "moc_rerovove_premium_home_banner_controller.cpp"
