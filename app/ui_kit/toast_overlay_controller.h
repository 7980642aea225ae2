#pragma once

#include "core/clock.h"
#include "core/json.h"
#include "ui_kit/cd_play_notice.h"
#include "ui_kit/toast_state.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class DialogService;
class ToastBloc;

// The rules of the toast overlay (QML: ToastOverlay): what of the current toast is drawn and
// where, the streamer's toast notifications (deduplicated, the CD play-block notice, the
// Apple Music token expiry dialog), the reconnection toast and the CD notice's buttons.
//
// The composition root feeds it: the app event bus's device notifications and reconnections
// (handleDeviceNoti, handleDeviceReconnected), the suppression registry ("device_error"
// registered → setHiddenBySuppression) and the CD play-block presenter (setCdNoticeShown).
class ToastOverlayController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool toastVisible READ isToastVisible NOTIFY changed)
    Q_PROPERTY(QString toastText READ toastText NOTIFY changed)
    Q_PROPERTY(QColor toastBackground READ toastBackground NOTIFY changed)
    Q_PROPERTY(QColor toastTextColor READ toastTextColor NOTIFY changed)
    Q_PROPERTY(orvia::toast::ToastPosition toastPosition READ toastPosition NOTIFY changed)
    Q_PROPERTY(bool cdNoticeShown READ isCdNoticeShown NOTIFY changed)

public:
    // Logs Apple Music out with the current connection's control API base.
    using AppleMusicLogout = std::function<QCoro::Task<>()>;

    static constexpr std::chrono::milliseconds DuplicateWindow{2500};

    // `cdNotice` and `clock` must outlive the controller; without `appleMusicLogout` the
    // expiry dialog signs nothing out.
    ToastOverlayController(ToastBloc *toasts, DialogService *dialogs, CdPlayNotice &cdNotice,
        Clock &clock, AppleMusicLogout appleMusicLogout = {}, QObject *parent = nullptr);
    ~ToastOverlayController() override;

    bool isToastVisible() const;
    // Top, centre and bottom toasts are looked up as translation keys (a text that is no key
    // comes out unchanged); the two device toasts are shown as they are.
    QString toastText() const;
    QColor toastBackground() const;
    QColor toastTextColor() const;
    bool isCdNoticeShown() const { return m_cdNoticeShown; }
    bool isHiddenBySuppression() const { return m_hiddenBySuppression; }
    bool isCdStopInProgress() const { return m_cdStopInProgress; }

    ToastPosition toastPosition() const;
    // Top edge of a bubble at `position` in an area `areaHeight` high.
    Q_INVOKABLE static qreal toastY(
        orvia::toast::ToastPosition position, qreal areaHeight, qreal bubbleHeight);

    void setHiddenBySuppression(bool hidden);
    void setCdNoticeShown(bool shown);

    // A streamer notification; only "show_toast_noti" is handled. `body` is the whole
    // notification body; its "dataObj" carries the text.
    void handleDeviceNoti(const QString &code, const Json &body);
    // A device found again; `label` is its name (may be blank).
    void handleDeviceReconnected(const QString &label);
    // The connected streamer's certificate no longer verifies: said for longer than a passing
    // confirmation, since it is said once.
    void handleDeviceCertificateRejected();
    // The streamer's queue file could not be read: the queue shown is the last copy.
    void handleQueueFileUnreadable();

    // The CD notice's buttons. Confirm stops CD playback once, however often it is pressed
    // while the stop runs.
    Q_INVOKABLE void confirmCdNotice();
    Q_INVOKABLE void cancelCdNotice();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ToastOverlayController)

    QCoro::Task<> stopCdPlayback();
    QCoro::Task<> showAppleMusicExpiry();

    ToastBloc *m_toasts;
    DialogService *m_dialogs;
    CdPlayNotice *m_cdNotice;
    AppleMusicLogout m_appleMusicLogout;
    Clock *m_clock;
    bool m_hiddenBySuppression = false;
    bool m_cdNoticeShown = false;
    bool m_cdStopInProgress = false;
    bool m_appleMusicDialogOpen = false;
    std::optional<QString> m_lastMessage;
    std::optional<std::chrono::milliseconds> m_lastTime;
};

// The text a notification body's "dataObj" carries: its "message" entry when it is an object,
// itself when it is a text; absent otherwise.
[[nodiscard]] std::optional<QString> deviceNotiMessage(const Json &body);
// The text form of a JSON value: a text as it is, anything else as compact JSON; absent
// for a missing value or null.
[[nodiscard]] std::optional<QString> jsonTextForm(const Json *value);

} // namespace orvia
