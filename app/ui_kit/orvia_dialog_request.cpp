#include "ui_kit/orvia_dialog_request.h"

#include <QCoreApplication>

namespace orvia {

OrviaDialogRequest::OrviaDialogRequest(Kind kind, OrviaDialogOptions options, QObject *parent)
    : QObject(parent), m_kind(kind), m_options(std::move(options))
{
}

OrviaDialogRequest::~OrviaDialogRequest() = default;

QString OrviaDialogRequest::viewFile() const
{
    switch (m_kind) {
    case Kind::Standard:
        break;
    case Kind::Picker:
        return QStringLiteral("PickerDialogView.qml");
    case Kind::GetTrack:
        return QStringLiteral("GetTrackDialogView.qml");
    case Kind::SyncProgress:
        return QStringLiteral("SyncProgressDialogView.qml");
    }
    return QStringLiteral("StandardDialogView.qml");
}

QVariantMap OrviaDialogRequest::contentProperties() const
{
    QVariantMap properties = m_options.contentProperties;
    properties.insert(QStringLiteral("request"), QVariant::fromValue(const_cast<OrviaDialogRequest *>(this)));
    return properties;
}

void OrviaDialogRequest::setOptions(QStringList labels, int initialIndex, bool focusInitial)
{
    m_optionLabels = std::move(labels);
    m_selectedIndex = initialIndex;
    m_focusIndex = focusInitial ? initialIndex : -1;
    Q_EMIT changed();
}

void OrviaDialogRequest::setProgress(int done, int total, const QString &statusText,
                                     const QString &headerText)
{
    m_done = done;
    m_total = total;
    m_statusText = statusText;
    m_headerText = headerText;
    Q_EMIT changed();
}

void OrviaDialogRequest::setTitle(const QString &title)
{
    m_options.title = title;
    Q_EMIT changed();
}

void OrviaDialogRequest::confirm()
{
    if (!m_open)
        return;
    if (m_options.onConfirm && !m_options.onConfirm())
        return;
    close(true);
}

void OrviaDialogRequest::cancel()
{
    close(false);
}

void OrviaDialogRequest::dismiss()
{
    if (m_options.barrierDismissible)
        close(std::nullopt);
}

void OrviaDialogRequest::select(int index)
{
    if (!m_open || index < 0 || index >= m_optionLabels.size())
        return;
    m_picked = true;
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    Q_EMIT changed();
}

void OrviaDialogRequest::close(std::optional<bool> result)
{
    if (!m_open)
        return;
    m_open = false;
    const int code = result ? (*result ? 1 : 0) : -1;
    m_outcome->result = code;
    if (const std::coroutine_handle<> waiter = std::exchange(m_outcome->waiter, {})) {
        // Resumed from the event loop, never inside the click that closed the dialog.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
    Q_EMIT finished(code);
}

} // namespace orvia

#include "moc_orvia_dialog_request.cpp"
