#pragma once

#include "core/clock.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QQuickItem;
class QQuickWindow;

namespace orvia {

// Whether what `root` shows is a page drawn whole: a shown page stack holds a page, no shown
// page stack is moving between pages, no shown picture or loader under `root` is still loading,
// and no skeleton shows in place of content (nor the streamer check over the page). Hidden
// items do not count.
[[nodiscard]] bool isPageWhole(const QQuickItem &root);

// Waits for the window's first page to be whole (isPageWhole of `root`, checked as each frame
// is prepared), then calls `drawn` once, after that frame is on screen; at the latest after
// LongestWait, with what is there by then. The runner keeps its launch splash over the window
// until then, so the user sees no frame of a page still being built.
class FirstPageWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds LongestWait{3'000};

    FirstPageWatch(QQuickWindow &window, QQuickItem &root, Clock &clock,
        std::function<void()> drawn, QObject *parent = nullptr);
    ~FirstPageWatch() override;

    [[nodiscard]] bool hasReported() const { return !m_drawn; }

private:
    Q_DISABLE_COPY_MOVE(FirstPageWatch)

    void frameBeingMade();
    void frameShown();
    // Names what still keeps the page from counting as whole, when the wait runs out.
    void logWhatHoldsThePage() const;
    void report();

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_root;
    std::function<void()> m_drawn;
    TimerHandle m_longestWait;
    QMetaObject::Connection m_preparing;
    QMetaObject::Connection m_swapped;
    // The frame being made shows the page whole.
    bool m_wholeFrameComing = false;
};

} // namespace orvia
