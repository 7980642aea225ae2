#include "ui_kit/gradient_box.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvia {

GradientBox::GradientBox(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &GradientBox::changed, this, [this] { update(); });
}

GradientBox::~GradientBox() = default;

template<typename T>
void GradientBox::set(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void GradientBox::setStartColor(const QColor &color)
{
    set(m_startColor, color);
}

void GradientBox::setMiddleColor(const QColor &color)
{
    set(m_middleColor, color);
}

void GradientBox::setMiddleStop(qreal stop)
{
    set(m_middleStop, stop);
}

void GradientBox::setEndColor(const QColor &color)
{
    set(m_endColor, color);
}

void GradientBox::setStart(const QPointF &point)
{
    set(m_start, point);
}

void GradientBox::setEnd(const QPointF &point)
{
    set(m_end, point);
}

void GradientBox::setRadius(qreal radius)
{
    set(m_radius, radius);
}

void GradientBox::paint(QPainter *painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty())
        return;
    const auto place = [&box](const QPointF &alignment) {
        return QPointF(
            box.width() * (alignment.x() + 1) / 2, box.height() * (alignment.y() + 1) / 2);
    };
    QLinearGradient gradient(place(m_start), place(m_end));
    gradient.setSpread(QGradient::PadSpread);
    gradient.setColorAt(0, m_startColor);
    if (m_middleStop > 0 && m_middleStop < 1)
        gradient.setColorAt(m_middleStop, m_middleColor);
    gradient.setColorAt(1, m_endColor);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(shape, gradient);
}

} // namespace orvia

#include "moc_gradient_box.cpp"
