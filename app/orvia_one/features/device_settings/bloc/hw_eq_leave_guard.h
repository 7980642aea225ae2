#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

namespace orvia {

class PageStackNavigator;
struct RoutePage;

// Whether the user may leave the hardware equaliser now. One guard for the app, made by the
// composition root and handed to every hardware-equaliser view: the view shown last registers
// its leave handler (which asks about unsaved bands), and the shell asks the guard before it
// switches branches or steps back from a branch's root.
class HwEqLeaveGuard : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<QCoro::Task<bool>()>;

    explicit HwEqLeaveGuard(QObject *parent = nullptr);
    ~HwEqLeaveGuard() override;

    // Replaces any handler registered before; answers the registration's id.
    int registerHandler(Handler handler);
    // Removes the handler of `id` when it is still the registered one; a newer one stays.
    void unregisterHandler(int id);
    [[nodiscard]] bool hasHandler() const { return bool(m_handler); }
    [[nodiscard]] bool isConfirming() const { return m_confirming; }

    // True at once without a handler; false at once while an earlier question is still open;
    // else the handler's answer. A handler that fails answers false (the user stays) and is
    // logged; nothing is thrown.
    QCoro::Task<bool> confirm();

    // A page of the hardware equaliser: its page name is the route's or holds "hw_equalizer".
    [[nodiscard]] static bool isRoute(const RoutePage &page);
    // Pops hardware-equaliser pages off the top of `navigator`, never its first page.
    static void popFrom(PageStackNavigator *navigator);

private:
    Q_DISABLE_COPY_MOVE(HwEqLeaveGuard)

    Handler m_handler;
    int m_handlerId = 0;
    int m_lastId = 0;
    bool m_confirming = false;
};

} // namespace orvia
