#pragma once

#include "core/clock.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <chrono>

namespace orvia {

// The artwork size to ask the cloud for: "PC" above 900 logical pixels, else "MOBILE".
[[nodiscard]] QString orviaHomeBannerResolution(qreal width);
// width ÷ 2.88 when narrow, else ÷ 6.543333333333333, rounded halves away, at least 1.
[[nodiscard]] int orviaRerovoveBannerHeight(bool narrow, qreal width);
// 200 for no width; else the banner height with narrow = width ≤ 900.
[[nodiscard]] int orviaHomeBannerCarouselHeight(qreal width);

// The rules of the home banner carousel (QML: OrviaHomeBannerCarousel): which banner shows,
// the rotation every 5 s while there is more than one, and the jump by a page dot, after
// which the next rotation comes a full period later. A new list of another length starts at
// the first banner again; one of the same length keeps the index.
class HomeBannerCarouselController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QStringList imageUrls READ imageUrls WRITE setImageUrls NOTIFY imageUrlsChanged)
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
    Q_PROPERTY(bool rotating READ isRotating NOTIFY currentChanged)

public:
    static constexpr std::chrono::milliseconds RotationInterval{5000};

    // For QML: the clock installed on the engine that makes it (AppClock).
    explicit HomeBannerCarouselController(QObject *parent = nullptr);
    explicit HomeBannerCarouselController(Clock &clock, QObject *parent = nullptr);
    ~HomeBannerCarouselController() override;

    QStringList imageUrls() const { return m_imageUrls; }
    void setImageUrls(const QStringList &urls);
    int current() const { return m_current; }
    bool isRotating() const { return m_rotation.isActive(); }

    Q_INVOKABLE void goTo(int index);

    Q_INVOKABLE QString resolution(qreal width) const { return orviaHomeBannerResolution(width); }

Q_SIGNALS:
    void imageUrlsChanged();
    void currentChanged();

private:
    Q_DISABLE_COPY_MOVE(HomeBannerCarouselController)

    void scheduleRotate();
    void setCurrent(int index);

    // The clock it was made with, else its QML engine's (see clock()).
    [[nodiscard]] Clock &clock();

    Clock *m_clock = nullptr;
    QStringList m_imageUrls;
    int m_current = 0;
    TimerHandle m_rotation;
};

} // namespace orvia
