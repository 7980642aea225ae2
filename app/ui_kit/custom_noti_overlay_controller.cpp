/*
 * Keeps one notice text from the device and announces each change of it, or of its suppression,
 * through one signal. handleDeviceNoti() stores the text and confirm() clears it; suppression
 * merely hides it, so a notice that arrives meanwhile is kept.
 */
#include "ui_kit/custom_noti_overlay_controller.h"

#include "ui_kit/toast_overlay_controller.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

CustomNotiOverlayController::CustomNotiOverlayController(QObject *parent) : QObject(parent)
{ }

CustomNotiOverlayController::~CustomNotiOverlayController() = default;

QString CustomNotiOverlayController::noticeText() const
{
    return m_notice.isEmpty() ? QString() : qtTrId(m_notice.toUtf8().constData());
}

void CustomNotiOverlayController::setHiddenBySuppression(bool hidden)
{
    if (m_hiddenBySuppression == hidden)
        return;
    m_hiddenBySuppression = hidden;
    Q_EMIT changed();
}

void CustomNotiOverlayController::handleDeviceNoti(const QString &code, const Json &body)
{
    if (code != u"show_custom_noti"_s)
        return;
    const QString text = jsonTextForm(member(body, "dataObj")).value_or(QString());
    // An empty text leaves the current notice standing, and a repeat emits nothing; after
    // confirm() the same text shows again.
    if (text.isEmpty() || text == m_notice)
        return;
    m_notice = text;
    Q_EMIT changed();
}

void CustomNotiOverlayController::confirm()
{
    if (m_notice.isEmpty())
        return;
    m_notice.clear();
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_custom_noti_overlay_controller.cpp"
