#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>

namespace orvia {

class EventController;

enum class AppLifecycleState { Resumed, Inactive, Hidden, Paused, Detached };

// The lifecycle states a window change leads through from `current`. On a desktop only a
// minimised or hidden window is away: it passes hidden on the way to paused. A window that is on
// screen again goes straight back to resumed, whether or not it has the focus; losing or
// gaining the focus alone changes nothing.
[[nodiscard]] QList<AppLifecycleState> lifecycleStepsTo(
    AppLifecycleState current, QWindow::Visibility visibility);

// Announces a new lifecycle state on the bus: resumed → AppResumedEvent, hidden →
// AppHiddenEvent, paused → AppPausedEvent; inactive and detached announce nothing. True when
// an event went out.
bool publishLifecycleEvent(EventController &events, AppLifecycleState state);

// Follows a window's visibility and reports each lifecycle step. It starts resumed and watches
// only once the window has been on screen, so the hidden window before the first frame does
// not read as a pause.
class AppLifecycleWatcher : public QObject
{
    Q_OBJECT

public:
    explicit AppLifecycleWatcher(QWindow *window, QObject *parent = nullptr);
    ~AppLifecycleWatcher() override;

    [[nodiscard]] AppLifecycleState state() const { return m_state; }

Q_SIGNALS:
    void stateChanged(orvia::AppLifecycleState state);

private:
    Q_DISABLE_COPY_MOVE(AppLifecycleWatcher)

    void follow(QWindow::Visibility visibility);

    QPointer<QWindow> m_window;
    AppLifecycleState m_state = AppLifecycleState::Resumed;
    bool m_seenOnScreen = false;
};

} // namespace orvia
