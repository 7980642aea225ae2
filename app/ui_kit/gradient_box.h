#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// A rounded box filled with a linear gradient along any line (QML: GradientBox). `start` and
// `end` are given in the box's alignment coordinates: (−1, −1) is its top-left corner, (1, 1)
// its bottom-right. The colours run `startColor` → `middleColor` (at `middleStop`, when that
// lies strictly between 0 and 1) → `endColor`, and keep their end colours beyond the line. It
// paints itself, so it looks the same under every scene-graph backend (the shader gradients
// draw nothing under the software renderer).
class GradientBox : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY changed)
    Q_PROPERTY(QColor middleColor READ middleColor WRITE setMiddleColor NOTIFY changed)
    Q_PROPERTY(qreal middleStop READ middleStop WRITE setMiddleStop NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY changed)
    Q_PROPERTY(QPointF start READ start WRITE setStart NOTIFY changed)
    Q_PROPERTY(QPointF end READ end WRITE setEnd NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)

public:
    explicit GradientBox(QQuickItem *parent = nullptr);
    ~GradientBox() override;

    void paint(QPainter *painter) override;

    [[nodiscard]] QColor startColor() const { return m_startColor; }
    [[nodiscard]] QColor middleColor() const { return m_middleColor; }
    [[nodiscard]] qreal middleStop() const { return m_middleStop; }
    [[nodiscard]] QColor endColor() const { return m_endColor; }
    [[nodiscard]] QPointF start() const { return m_start; }
    [[nodiscard]] QPointF end() const { return m_end; }
    [[nodiscard]] qreal radius() const { return m_radius; }

    void setStartColor(const QColor &color);
    void setMiddleColor(const QColor &color);
    void setMiddleStop(qreal stop);
    void setEndColor(const QColor &color);
    void setStart(const QPointF &point);
    void setEnd(const QPointF &point);
    void setRadius(qreal radius);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(GradientBox)

    template<typename T>
    void set(T &field, const T &value);

    QColor m_startColor = Qt::black;
    QColor m_middleColor = Qt::black;
    qreal m_middleStop = -1;
    QColor m_endColor = Qt::black;
    QPointF m_start{-1, -1};
    QPointF m_end{1, 1};
    qreal m_radius = 0;
};

} // namespace orvia
