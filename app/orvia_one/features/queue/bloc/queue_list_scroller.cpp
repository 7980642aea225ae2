/*
 * Connects a Qt Quick list to the auto-scroll controller. An adapter turns the list's properties
 * into offsets, jumps and animations, while the scroller forwards scroll signals and runs the
 * controller's callbacks after a rendered frame. Callbacks that arrive while the list has no
 * window are parked and scheduled once it gets one.
 */
#include "orvia_one/features/queue/bloc/queue_list_scroller.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QQuickWindow>

#include <algorithm>

namespace orvia {

// A ListView (or any Flickable) seen as the auto-scroll controller's surface: the offset is
// measured from the list's origin, so a header does not count as scrolled content.
class ListViewScrollSurface final : public QueueScrollSurface
{
public:
    explicit ListViewScrollSurface(QQuickItem *list) : m_list(list) { }

    bool isReady() const override
    {
        return m_list && m_list->window() && m_list->height() > 0
            && m_list->property("contentHeight").toReal() >= 0;
    }
    // With a header of 50 the list may start at originY -50; contentY -50 is then offset 0. jumpTo
    // and animateTo add the origin back.
    double offset() const override { return contentY() - originY(); }
    double viewportHeight() const override { return m_list ? m_list->height() : 0; }
    double maxExtent() const override
    {
        // Content shorter than the viewport gives 0 instead of a negative extent.
        return m_list ? std::max(0.0, m_list->property("contentHeight").toReal() - m_list->height())
                      : 0;
    }
    bool isHeld() const override { return m_list && m_list->property("dragging").toBool(); }
    void jumpTo(double offset) override
    {
        // A running animation would go on writing contentY and override the jump.
        stopAnimation();
        if (m_list)
            m_list->setProperty("contentY", offset + originY());
    }
    void animateTo(double offset, int ms, std::function<void()> done) override
    {
        stopAnimation();
        if (!m_list)
            return;
        m_animation = new QPropertyAnimation(m_list, "contentY", m_list);
        m_animation->setDuration(ms);
        m_animation->setEasingCurve(QEasingCurve::OutCubic);
        m_animation->setEndValue(offset + originY());
        // The list is the context object, so `done` is not called once the list is gone. An
        // animation stopped midway does not emit finished, so `done` is skipped then too.
        QObject::connect(m_animation, &QAbstractAnimation::finished, m_list, std::move(done));
        m_animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

private:
    [[nodiscard]] double contentY() const
    {
        return m_list ? m_list->property("contentY").toReal() : 0;
    }
    [[nodiscard]] double originY() const
    {
        return m_list ? m_list->property("originY").toReal() : 0;
    }
    void stopAnimation()
    {
        if (m_animation)
            m_animation->stop();
    }

    QPointer<QQuickItem> m_list;
    // DeleteWhenStopped frees the animation by itself; the QPointer turns null then, which keeps
    // stopAnimation from touching a deleted object.
    QPointer<QPropertyAnimation> m_animation;
};

QueueListScroller::QueueListScroller(Inputs inputs, QObject *parent) : QObject(parent)
{
    QPointer self(this);
    m_autoScroll = std::make_unique<QueueAutoScrollController>(
        QueueAutoScrollController::Inputs{.clock = inputs.clock,
            .afterFrame =
                [self](std::function<void()> run) {
                    if (self)
                        self->afterFrame(std::move(run));
                },
            .canShowMoveButton = std::move(inputs.canShowMoveButton),
            .onMoveButtonVisibilityChanged = std::move(inputs.onMoveButtonVisibilityChanged),
            .waitTries = inputs.waitTries});
}

QueueListScroller::~QueueListScroller()
{
    // Done in the destructor body, while the surface and the other members still exist.
    m_autoScroll->dispose();
}

void QueueListScroller::setList(QQuickItem *list)
{
    if (m_list == list)
        return;
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_surface = list ? std::make_unique<ListViewScrollSurface>(list) : nullptr;
    m_autoScroll->setSurface(m_surface.get());
    if (!m_list)
        return;
    // Connected by name because m_list is a plain QQuickItem, whose class does not declare
    // contentYChanged.
    connect(m_list, SIGNAL(contentYChanged()), this, SLOT(onListScrolled()));
    connect(m_list, &QQuickItem::windowChanged, this, &QueueListScroller::onListWindowChanged);
    // Called by hand since a list that already has a window sends no windowChanged; this also
    // releases callbacks parked earlier.
    onListWindowChanged();
}

double QueueListScroller::offset() const
{
    return m_surface && m_surface->isReady() ? m_surface->offset() : 0;
}

void QueueListScroller::afterFrame(std::function<void()> run)
{
    QQuickWindow *window = m_list ? m_list->window() : nullptr;
    if (!window) {
        m_parked.push_back(std::move(run));
        return;
    }
    // A threaded render loop reports its frames from the render thread: they queue up here, and
    // more than one may arrive before the first disconnects.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window, &QQuickWindow::frameSwapped, this, [connection, run] {
        if (!*connection)
            return;
        // Disconnecting and clearing come before run(), so a further queued frame finds an empty
        // connection and the callback runs once.
        disconnect(*connection);
        *connection = {};
        run();
    });
    // Requests a frame; an idle scene might not swap one, and the callback would keep waiting.
    window->update();
}

void QueueListScroller::onListScrolled()
{
    m_autoScroll->onScroll();
}

void QueueListScroller::onListWindowChanged()
{
    // The list is emptied first because afterFrame parks a callback again when there is still no
    // window, which would otherwise grow the vector during the loop.
    std::vector<std::function<void()>> parked = std::exchange(m_parked, {});
    for (auto &run : parked)
        afterFrame(std::move(run));
}

} // namespace orvia

#include "moc_queue_list_scroller.cpp"
