#pragma once

#include "core/clock.h"

#include <QObject>
#include <QQmlEngine>

#include <chrono>

namespace orvia {

// The Kugou banner carousel's turning (QML: KugouBannerCarousel). The page view reports its
// scroll position and page width; the page in the centre is the current index. With more than
// one banner, every 4.5 s the view is asked to turn to the next page (turnRequested, to
// `turnPage`, wrapping to the first); the tick does not change the index itself, the view's
// movement does. A swipe does not restart the period. A new count restarts it (the index
// stays, even past the new count); the same count does not. Nothing turns while the view has
// no width.
class KugouBannerCarouselController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(qreal position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(qreal pageWidth READ pageWidth WRITE setPageWidth NOTIFY positionChanged)
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
    Q_PROPERTY(int turnPage READ turnPage NOTIFY turnPageChanged)
    Q_PROPERTY(bool turning READ isTurning NOTIFY countChanged)

public:
    static constexpr std::chrono::milliseconds TurnInterval{4500};

    // For QML: the clock installed on the engine that makes it (AppClock).
    explicit KugouBannerCarouselController(QObject *parent = nullptr);
    explicit KugouBannerCarouselController(Clock &clock, QObject *parent = nullptr);
    ~KugouBannerCarouselController() override;

    [[nodiscard]] int count() const { return m_count; }
    void setCount(int count);
    [[nodiscard]] qreal position() const { return m_position; }
    void setPosition(qreal position);
    [[nodiscard]] qreal pageWidth() const { return m_pageWidth; }
    void setPageWidth(qreal width);
    [[nodiscard]] int current() const { return m_current; }
    [[nodiscard]] int turnPage() const { return m_turnPage; }
    [[nodiscard]] bool isTurning() const { return m_timer.isActive(); }

Q_SIGNALS:
    void countChanged();
    void positionChanged();
    void currentChanged();
    // turnPageChanged comes first, so an animation bound to the page has it when it is asked
    // to start.
    void turnPageChanged();
    void turnRequested();

private:
    Q_DISABLE_COPY_MOVE(KugouBannerCarouselController)

    void restartTimer();
    void tick();
    void updateCurrent();
    [[nodiscard]] Clock &clock();

    Clock *m_clock = nullptr;
    int m_count = 0;
    bool m_started = false;
    qreal m_position = 0;
    qreal m_pageWidth = 0;
    int m_current = 0;
    int m_turnPage = 0;
    TimerHandle m_timer;
};

} // namespace orvia
