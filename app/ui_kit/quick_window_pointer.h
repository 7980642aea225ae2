#pragma once

#include <QPointer>
#include <QQuickWindow>

namespace orvia {

// A guarded pointer to a Quick window that may be read while the window is torn down. Once
// ~QQuickWindow has run, ~QWindow still hides the window and sends it its last events, and
// what watches the window (its event filters, its visibility) asks for it then: a
// QPointer<QQuickWindow> would cast an object that is by then only a QWindow down to a Quick
// window. This one casts only what still is one, and reads null from then on.
class QuickWindowPointer
{
public:
    QuickWindowPointer() = default;
    QuickWindowPointer(QQuickWindow *window) : m_object(window) { }
    QuickWindowPointer &operator=(QQuickWindow *window)
    {
        m_object = window;
        return *this;
    }

    [[nodiscard]] QQuickWindow *get() const
    {
        return qobject_cast<QQuickWindow *>(m_object.data());
    }
    operator QQuickWindow *() const { return get(); }
    QQuickWindow *operator->() const { return get(); }
    void clear() { m_object.clear(); }

private:
    QPointer<QObject> m_object;
};

} // namespace orvia
