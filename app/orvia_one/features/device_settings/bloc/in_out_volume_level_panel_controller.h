#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// The volume range panel's own state: where the two thumbs stand (0..99), the mode dot (0
// Normal, 1 Low, 2 High, 3 User) and whether a thumb is being dragged. New levels from the
// page move the thumbs only outside a drag; every drag step and preset pick reports both levels.
class InOutVolumeLevelPanelController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double minSlider READ minSlider NOTIFY changed)
    Q_PROPERTY(double maxSlider READ maxSlider NOTIFY changed)
    Q_PROPERTY(int modeIndex READ modeIndex NOTIFY changed)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
    Q_PROPERTY(QString minDbLabel READ minDbLabel NOTIFY changed)
    Q_PROPERTY(QString maxDbLabel READ maxDbLabel NOTIFY changed)
    // The bar's width, which the thumbs' places follow.
    Q_PROPERTY(double barWidth READ barWidth WRITE setBarWidth NOTIFY changed)
    Q_PROPERTY(double minThumbLeft READ minThumbLeft NOTIFY changed)
    Q_PROPERTY(double maxThumbLeft READ maxThumbLeft NOTIFY changed)
    // The thumbs' centres: the coloured band runs between them.
    Q_PROPERTY(double minCentre READ minCentre NOTIFY changed)
    Q_PROPERTY(double maxCentre READ maxCentre NOTIFY changed)

public:
    explicit InOutVolumeLevelPanelController(QObject *parent = nullptr);

    [[nodiscard]] double minSlider() const { return m_minSlider; }
    [[nodiscard]] double maxSlider() const { return m_maxSlider; }
    [[nodiscard]] int modeIndex() const { return m_modeIndex; }
    [[nodiscard]] bool dragging() const { return m_dragging; }
    [[nodiscard]] QString minDbLabel() const;
    [[nodiscard]] QString maxDbLabel() const;
    [[nodiscard]] double barWidth() const { return m_barWidth; }
    void setBarWidth(double width);
    [[nodiscard]] double minThumbLeft() const { return thumbLeft(false, m_barWidth); }
    [[nodiscard]] double maxThumbLeft() const { return thumbLeft(true, m_barWidth); }
    [[nodiscard]] double minCentre() const;
    [[nodiscard]] double maxCentre() const;

    // The page's levels; the first call always takes them, later ones only when they differ
    // from the last ones given and no thumb is dragged.
    Q_INVOKABLE void sync(int minLevel, int maxLevel);
    Q_INVOKABLE void dragStart();
    // A drag of one thumb to bar-local `x`; nothing while the bar has no size.
    Q_INVOKABLE void dragTo(bool maxThumb, double x);
    Q_INVOKABLE void dragEnd();
    Q_INVOKABLE void selectMode(int index);
    // A thumb's left edge and its centre in a bar `width` wide.
    Q_INVOKABLE double thumbLeft(bool maxThumb, double width) const;

Q_SIGNALS:
    void changed();
    // Both levels after a drag step or a preset pick.
    void levelsChanged(int minLevel, int maxLevel);

private:
    Q_DISABLE_COPY_MOVE(InOutVolumeLevelPanelController)

    double m_minSlider = 0;
    double m_maxSlider = 0;
    int m_modeIndex = 0;
    bool m_dragging = false;
    double m_barWidth = 0;
    bool m_synced = false;
    int m_lastMin = 0;
    int m_lastMax = 0;
};

} // namespace orvia
