#pragma once

#include "core/json.h"

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The streamer's free-text notice (QML: CustomNotiOverlay): a dialog with one confirm button.
// A newer notice replaces the shown one; while the device-error screen is up the notice waits
// and shows again when it goes.
class CustomNotiOverlayController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool noticeVisible READ isNoticeVisible NOTIFY changed)
    // The notice looked up as a translation key (a text that is no key comes out unchanged).
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY changed)

public:
    explicit CustomNotiOverlayController(QObject *parent = nullptr);
    ~CustomNotiOverlayController() override;

    bool isNoticeVisible() const { return !m_notice.isEmpty() && !m_hiddenBySuppression; }
    QString noticeText() const;
    QString pendingNotice() const { return m_notice; }

    void setHiddenBySuppression(bool hidden);
    // Only "show_custom_noti" is handled; the text is the body's "dataObj".
    void handleDeviceNoti(const QString &code, const Json &body);

    // The confirm button: clears the notice.
    Q_INVOKABLE void confirm();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(CustomNotiOverlayController)

    QString m_notice;
    bool m_hiddenBySuppression = false;
};

} // namespace orvia
