#include "runner/launch_splash.h"

#include "engine/launch_splash.h"

#include <QImageReader>
#include <QPainter>

namespace orvia::runner {

namespace {
namespace ORVIA_UNIT {

// The logo is a PNG, read by the built-in reader: a reader left to guess the format first asks
// every image format plugin, loading each with its libraries while the splash waits.
QImage readLogo(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

LaunchSplash::LaunchSplash(const QString &logoPath) : m_logo(readLogo(logoPath))
{ }

void LaunchSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(), size()), QColor::fromRgba(engine::LaunchBackground));
    if (!m_logo.isNull()) {
        const qreal ratio = devicePixelRatio();
        const int pixels = qRound(engine::LaunchLogoSize * ratio);
        // Scaled once, by area, as the app's own frame shrinks the same picture.
        if (m_scaledLogo.width() != pixels) {
            m_scaledLogo
                = m_logo.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            m_scaledLogo.setDevicePixelRatio(ratio);
        }
        // Centred on whole pixels, as the app's layout places it.
        const QSizeF shown = m_scaledLogo.deviceIndependentSize();
        const QPointF origin(
            std::floor((width() - shown.width()) / 2), std::floor((height() - shown.height()) / 2));
        painter.drawImage(origin, m_scaledLogo);
    }
    if (!m_drawn) {
        m_drawn = true;
        Q_EMIT drawn();
    }
}

} // namespace orvia::runner

#include "moc_launch_splash.cpp"
