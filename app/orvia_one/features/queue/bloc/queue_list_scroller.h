#pragma once

#include "orvia_one/features/queue/bloc/queue_auto_scroll_controller.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <vector>

namespace orvia {

class ListViewScrollSurface;

// Puts a queue tab's ListView under a QueueAutoScrollController: the list is the controller's
// surface, its scrolling reaches the controller, and "after the next frame" means after the
// next frame of the list's window (waits asked for before the list is in a window run with
// that window's first frame).
class QueueListScroller : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        Clock &clock;
        std::function<bool()> canShowMoveButton;
        std::function<void(bool)> onMoveButtonVisibilityChanged;
        int waitTries = 20;
    };

    explicit QueueListScroller(Inputs inputs, QObject *parent = nullptr);
    ~QueueListScroller() override;

    // The ListView (any Flickable); null detaches.
    void setList(QQuickItem *list);
    [[nodiscard]] QQuickItem *list() const { return m_list; }

    [[nodiscard]] QueueAutoScrollController &autoScroll() { return *m_autoScroll; }
    // The list's scroll offset from its origin; 0 while it is not laid out.
    [[nodiscard]] double offset() const;
    void afterFrame(std::function<void()> run);

private:
    Q_DISABLE_COPY_MOVE(QueueListScroller)

    Q_SLOT void onListScrolled();
    void onListWindowChanged();

    QPointer<QQuickItem> m_list;
    std::unique_ptr<ListViewScrollSurface> m_surface;
    std::unique_ptr<QueueAutoScrollController> m_autoScroll;
    std::vector<std::function<void()>> m_parked;
};

} // namespace orvia
