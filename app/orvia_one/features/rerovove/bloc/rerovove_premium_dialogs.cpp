/*
 * Shows the dialogs the streamer asks for by notification and reports the user's answers to the
 * error and continue dialogs back to it. A Shown record per dialog marks it as open, which drops
 * repeated notifications, and for those two also holds the request so that a close notification
 * can reach it. When the dialog ends, its coroutine resets the record and reports back unless the
 * streamer did the closing. The download notice runs apart from notifications, with flags of its
 * own.
 */
#include "orvia_one/features/rerovove/bloc/rerovove_premium_dialogs.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/notice_dismissal_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "usecases/rerovove_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString text(const char *key)
{
    return qtTrId(key);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

RerovovePremiumDialogs::RerovovePremiumDialogs(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    if (m_inputs.events) {
        m_subscription = m_inputs.events->subscribe<DeviceNotiEvent>(
            this, [this](const DeviceNotiEvent &event) { onNoti(event.messageType, event.body); });
    }
}

RerovovePremiumDialogs::~RerovovePremiumDialogs() = default;

QString RerovovePremiumDialogs::controlBase() const
{
    // The device is asked for anew on each call, so an answer goes to the streamer connected when
    // the dialog closes, not the one at its opening.
    return m_inputs.device ? m_inputs.device().controlApiBase().value_or(QString()) : QString();
}

void RerovovePremiumDialogs::onNoti(const QString &type, const Json &body)
{
    const Json *found = member(body, "dataObj");
    // A missing or non-object "dataObj" becomes an empty object, so the dialogs still open with
    // their fallback texts. The data is then passed on by value, because the coroutines outlast
    // the event.
    const Json data = found && found->is_object() ? *found : Json::object();
    if (type == u"dovarude_vozezav_error_dialog"_s)
        detach(showError(data), u"rerovove.errorDialog"_s);
    else if (type == u"dovarude_vozezav_error_dialog_close"_s)
        closeFromStreamer(m_error);
    else if (type == u"dovarude_vozezav_continue_dialog"_s)
        detach(showContinue(data), u"rerovove.continueDialog"_s);
    else if (type == u"dovarude_vozezav_continue_dialog_close"_s)
        closeFromStreamer(m_continue);
    else if (type == u"dovarude_vozezav_expire_day_check_dialog"_s)
        detach(showExpiry(), u"rerovove.expiryDialog"_s);
}

void RerovovePremiumDialogs::closeFromStreamer(Shown &shown)
{
    if (!shown.showing)
        return;
    // Set before the close, so the waiting coroutine finds it however soon it resumes.
    shown.closedByStreamer = true;
    // These dialogs take no dismissal by the user (barrier, back, escape), so the streamer's
    // close is a close of its own, not a dismissal.
    if (shown.request)
        shown.request->close(std::nullopt);
}

QCoro::Task<> RerovovePremiumDialogs::showError(Json data)
{
    // An error arriving while one is shown is dropped, not queued.
    if (m_error.showing || !m_inputs.dialogs)
        co_return;
    // Replaces the whole record, clearing a former request and close mark, and does so before the
    // first suspension so that a repeated notification finds it showing.
    m_error = {.showing = true};
    QPointer self(this);
    const QString title = memberText(data, "title");
    const QString button = memberText(data, "close");
    OrviaDialogOptions options{.title = title.isEmpty() ? std::nullopt : std::optional(title),
        .message = memberText(data, "content"),
        .confirmText = button.isEmpty() ? text("confirm") : button,
        .barrierDismissible = false};
    QCoro::Task<std::optional<bool>> showing
        = m_inputs.dialogs->showOrviaDialog(std::move(options));
    // Must be read between opening and awaiting: after the co_await the dialog is over, and a
    // close from the streamer would have had no request to act on.
    m_error.request = m_inputs.dialogs->topDialog();
    co_await std::move(showing);
    if (!self)
        co_return;
    // Copied first, because resetting the record clears it. The reset comes before the report to
    // the streamer, so a new error can be shown while that is pending.
    const bool byStreamer = m_error.closedByStreamer;
    m_error = {};
    const QString base = controlBase();
    if (byStreamer || base.isEmpty() || !m_inputs.rerovove)
        co_return;
    QCoro::Task<std::optional<Json>> closing = m_inputs.rerovove->closeErrorDialog(base);
    co_await std::move(closing);
}

QCoro::Task<> RerovovePremiumDialogs::showContinue(Json data)
{
    if (m_continue.showing || !m_inputs.dialogs)
        co_return;
    m_continue = {.showing = true};
    QPointer self(this);
    const QString content = memberText(data, "content");
    const QString close = memberText(data, "close");
    const QString apply = memberText(data, "apply");
    QString message = text("dovarude_vozezav_continue_dialog_content");
    // The streamer's text goes on a new line below the fixed one; without it no empty line is
    // added.
    if (!content.isEmpty())
        message += u'\n' + content;
    OrviaDialogOptions options{.title = text("dovarude_vozezav_continue_dialog_title"),
        .message = message,
        .confirmText = apply.isEmpty() ? text("dovarude_vozezav_continue_dialog_apply") : apply,
        .cancelText = close.isEmpty() ? text("dovarude_vozezav_continue_dialog_close") : close,
        .barrierDismissible = false};
    QCoro::Task<std::optional<bool>> showing
        = m_inputs.dialogs->showOrviaDialog(std::move(options));
    m_continue.request = m_inputs.dialogs->topDialog();
    const std::optional<bool> answer = co_await std::move(showing);
    if (!self)
        co_return;
    const bool byStreamer = m_continue.closedByStreamer;
    m_continue = {};
    const QString base = controlBase();
    if (byStreamer || base.isEmpty() || !m_inputs.rerovove)
        co_return;
    // A dialog that ends without an answer is reported as false, the same as cancel.
    QCoro::Task<std::optional<Json>> closing
        = m_inputs.rerovove->closeContinueDialog(base, answer.value_or(false));
    co_await std::move(closing);
}

QCoro::Task<> RerovovePremiumDialogs::showExpiry()
{
    // This dialog keeps no request and reports nothing back: no notification closes it, and its
    // record only prevents a second one.
    if (m_expiry.showing || !m_inputs.dialogs)
        co_return;
    m_expiry = {.showing = true};
    QPointer self(this);
    OrviaDialogOptions options{.title = text("help_title"),
        .message = text("dovarude_vozezav_expire_day_check_dialog_content"),
        .confirmText = text("confirm"),
        .barrierDismissible = false};
    QCoro::Task<std::optional<bool>> showing
        = m_inputs.dialogs->showOrviaDialog(std::move(options));
    co_await std::move(showing);
    if (self)
        m_expiry = {};
}

void RerovovePremiumDialogs::showDownloadApplyPause()
{
    detach(showNotice(), u"rerovove.downloadNotice"_s);
}

QCoro::Task<> RerovovePremiumDialogs::showNotice()
{
    // Without a notice store the notice still appears, since there is then no stored dismissal to
    // respect.
    if (m_noticeShowing || m_noticeShown || !m_inputs.dialogs
        || (m_inputs.notices && m_inputs.notices->rerovovePremiumDownloadApplyPauseDismissed()))
        co_return;
    m_noticeShowing = true;
    // Not reset afterwards, so the notice appears at most once in this object's lifetime, even
    // when it was just confirmed.
    m_noticeShown = true;
    QPointer self(this);
    // "Don't show again" is the second button: it closes the notice for good.
    OrviaDialogOptions options{.title = text("dovarude_vozezav_download_apply_pause_title"),
        .message = text("dovarude_vozezav_download_apply_pause_content"),
        .confirmText = text("confirm"),
        .cancelText = text("dont_show_again"),
        .barrierDismissible = false};
    QCoro::Task<std::optional<bool>> showing
        = m_inputs.dialogs->showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(showing);
    if (!self)
        co_return;
    m_noticeShowing = false;
    // An empty optional does not equal false, so only the second button stores the dismissal;
    // confirming, or ending without an answer, leaves the notice due again for a later object.
    if (answer == false && m_inputs.notices) {
        QCoro::Task<bool> dismissing = m_inputs.notices->dismissRerovovePremiumDownloadApplyPause();
        co_await std::move(dismissing);
    }
}

} // namespace orvia

#include "moc_rerovove_premium_dialogs.cpp"
