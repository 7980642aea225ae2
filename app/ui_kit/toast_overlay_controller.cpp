/*
 * Decides what the toast overlay draws and turns device events into toasts or dialogs. The getters
 * compute from the toast holder's current state on each call, and changed() tells the view to read
 * them again. Device notices pass through one filter that ends in a CD notice, an Apple Music
 * dialog, a plain toast or nothing. The two coroutines guard themselves with a flag, so a second
 * request while one is running has no effect.
 */
#include "ui_kit/toast_overlay_controller.h"

#include "core/logging.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/theme.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// A string comes back bare, without quotes, and another value as its JSON text, so a number 5
// gives "5". Missing and null both give nullopt.
std::optional<QString> jsonTextForm(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (const std::optional<QString> text = stringValue(*value))
        return text;
    return toJsonText(*value);
}

// Accepts two shapes: {"dataObj": {"message": "Hi"}} and {"dataObj": "Hi"} both give "Hi". Only
// the message inside an object may be a non-string; a bare dataObj has no fallback to JSON text.
std::optional<QString> deviceNotiMessage(const Json &body)
{
    const Json *data = member(body, "dataObj");
    if (!data)
        return std::nullopt;
    if (data->is_object())
        return jsonTextForm(member(*data, "message"));
    return stringValue(*data);
}

ToastOverlayController::ToastOverlayController(ToastBloc *toasts, DialogService *dialogs,
    CdPlayNotice &cdNotice, Clock &clock, AppleMusicLogout appleMusicLogout, QObject *parent)
    : QObject(parent)
    , m_toasts(toasts)
    , m_dialogs(dialogs)
    , m_cdNotice(&cdNotice)
    , m_appleMusicLogout(std::move(appleMusicLogout))
    , m_clock(&clock)
{
    // Forwarding every state change is what refreshes the getters. The toast holder is used
    // unchecked and must not be null, while the dialog service may be.
    connect(m_toasts, &ToastBloc::stateChanged, this, &ToastOverlayController::changed);
}

ToastOverlayController::~ToastOverlayController() = default;

bool ToastOverlayController::isToastVisible() const
{
    const ToastState &state = m_toasts->state();
    if (state.message.isEmpty())
        return false;
    // The device-error screen hides toasts, except the two that report on the device itself.
    const bool deviceToast = state.position == ToastPosition::DeviceConnectBottom
        || state.position == ToastPosition::BackToExit;
    return !m_hiddenBySuppression || deviceToast;
}

QString ToastOverlayController::toastText() const
{
    const ToastState &state = m_toasts->state();
    switch (state.position) {
    case ToastPosition::DeviceConnectBottom:
    case ToastPosition::BackToExit:
        return state.message;
    case ToastPosition::Top:
    case ToastPosition::Center:
    case ToastPosition::Bottom:
        break;
    }
    // The message is looked up as a translation id. qtTrId returns the id itself when it finds no
    // translation, so text that is already translated passes through unchanged.
    return qtTrId(state.message.toUtf8().constData());
}

QColor ToastOverlayController::toastBackground() const
{
    return m_toasts->state().backgroundColor.value_or(Theme::brand());
}

QColor ToastOverlayController::toastTextColor() const
{
    return m_toasts->state().textColor.value_or(Theme::white());
}

ToastPosition ToastOverlayController::toastPosition() const
{
    return m_toasts->state().position;
}

qreal ToastOverlayController::toastY(ToastPosition position, qreal areaHeight, qreal bubbleHeight)
{
    switch (position) {
    case ToastPosition::Top:
        return Theme::toastOffset();
    case ToastPosition::Center:
        // Centred by the bubble's own height: an area of 800 and a bubble of 40 give 380.
        return (areaHeight - bubbleHeight) / 2;
    case ToastPosition::Bottom:
    case ToastPosition::DeviceConnectBottom:
    case ToastPosition::BackToExit:
        break;
    }
    // A desktop has no on-screen keyboard inset to add.
    return areaHeight - bubbleHeight - Theme::toastOffset();
}

void ToastOverlayController::setHiddenBySuppression(bool hidden)
{
    if (m_hiddenBySuppression == hidden)
        return;
    m_hiddenBySuppression = hidden;
    Q_EMIT changed();
}

void ToastOverlayController::setCdNoticeShown(bool shown)
{
    if (m_cdNoticeShown == shown)
        return;
    m_cdNoticeShown = shown;
    Q_EMIT changed();
}

void ToastOverlayController::handleDeviceNoti(const QString &code, const Json &body)
{
    if (code != u"show_toast_noti"_s)
        return;
    const std::optional<QString> message = deviceNotiMessage(body);
    if (!message || message->isEmpty())
        return;
    const auto now = m_clock->monotonicNow();
    // Checked before the duplicate test, so a repeated refusal brings the notice up again even
    // within the window.
    if (m_cdNotice->isCdPlayBlockMessage(*message)) {
        m_cdNotice->presentCdNotice();
        m_lastMessage = *message;
        m_lastTime = now;
        return;
    }
    // A dropped repeat does not renew m_lastTime. The window therefore runs from the last accepted
    // message, and a steady stream of repeats shows again once it has passed.
    if (m_lastMessage == message && m_lastTime && now - *m_lastTime < DuplicateWindow)
        return;
    m_lastMessage = *message;
    m_lastTime = now;
    // Both words must occur; a message with just one of them is shown as a plain toast.
    if (message->contains(u"AccessToken"_s) && message->contains(u"갱신"_s)) {
        showAppleMusicExpiry();
        return;
    }
    m_toasts->show(*message);
}

void ToastOverlayController::handleDeviceReconnected(const QString &label)
{
    const QString name = label.trimmed();
    if (name.isEmpty())
        return;
    // This position makes toastText() show the composed text as it is and keeps it visible while
    // other toasts are suppressed.
    m_toasts->show(
        name + u' ' + qtTrId("device_connect_sucess"), ToastPosition::DeviceConnectBottom, 2000);
}

void ToastOverlayController::handleDeviceCertificateRejected()
{
    m_toasts->show(qtTrId("device_certificate_untrusted"), ToastPosition::Bottom, 6000);
}

void ToastOverlayController::handleQueueFileUnreadable()
{
    m_toasts->show(qtTrId("queue_file_unreadable"), ToastPosition::Bottom, 4000);
}

QCoro::Task<> ToastOverlayController::showAppleMusicExpiry()
{
    if (m_appleMusicDialogOpen || !m_dialogs)
        co_return;
    // Set before the first suspension, so another expiry notice cannot open a second dialog.
    m_appleMusicDialogOpen = true;
    QPointer self(this);
    OrviaDialogOptions options{.title = qtTrId("apple_music_token_expired_title"),
        .message = qtTrId("apple_music_token_expired_message"),
        .confirmText = qtTrId("confirm")};
    const std::optional<bool> answer = co_await m_dialogs->showOrviaDialog(std::move(options));
    // The controller may be destroyed while the dialog is open, so no member is touched before
    // this check.
    if (!self)
        co_return;
    m_appleMusicDialogOpen = false;
    // Both a "false" answer and no answer at all end here; only an explicit true logs out.
    if (answer != std::optional<bool>(true) || !m_appleMusicLogout)
        co_return;
    std::optional<QString> failure;
    try {
        co_await m_appleMusicLogout();
    } catch (const std::exception &error) {
        failure = Logging::describe(error);
    }
    if (failure)
        Logging::caught(u"toast.appleMusicLogout"_s, *failure, QString());
}

void ToastOverlayController::confirmCdNotice()
{
    if (m_cdStopInProgress)
        return;
    stopCdPlayback();
}

void ToastOverlayController::cancelCdNotice()
{
    if (!m_cdStopInProgress)
        m_cdNotice->dismissCdNotice();
}

QCoro::Task<> ToastOverlayController::stopCdPlayback()
{
    m_cdStopInProgress = true;
    // Dismissed before the stop is awaited, so the notice does not stay up while the stop runs.
    m_cdNotice->dismissCdNotice();
    QPointer self(this);
    std::optional<QString> failure;
    try {
        co_await m_cdNotice->stopCdPlayback();
    } catch (const std::exception &error) {
        failure = Logging::describe(error);
    }
    if (self)
        self->m_cdStopInProgress = false;
    // Nobody above a button press can take the failure; it is logged, and the notice is
    // already dismissed, so the next refusal offers the stop again.
    if (failure)
        Logging::caught(u"toast.stopCdPlayback"_s, *failure, QString());
}

} // namespace orvia

#include "moc_toast_overlay_controller.cpp"
