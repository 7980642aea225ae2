#pragma once

#include "core/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QQuickWindow;

namespace orvia {

// The keys through which full-screen pages announce that they are up, so that global overlays
// stay off them. Keys in use: "device_error", "search", "amp_search", "intro", "network_test",
// "login", "find_account", "signup", "location_handoff", "cd_play_dialog", "get_track_dialog".
//
// One app-wide instance, created at start-up before the composition root and registered in the
// service locator; it lives until the process ends:
//
//     auto registry = std::make_unique<OverlaySuppressionRegistry>(clock);
//     registry->setFrameWindow(window); // once the window exists
//     locator().registerSingleton(std::move(registry));
//
// changed() is deferred until after the next frame the window draws and merged: any number of
// key or counter changes before that frame give one notification, so a page that adds and
// removes keys while it is being built never makes the overlays rebuild during that build.
// Main thread only.
class OverlaySuppressionRegistry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide, from the service locator")

    // True while the busy overlay must stay hidden (read the rule at hidesBusyOverlay()).
    Q_PROPERTY(bool hidesBusyOverlay READ hidesBusyOverlay NOTIFY changed)
    // True while "device_error" is registered: global overlays draw nothing then.
    Q_PROPERTY(bool hidesGlobalOverlays READ hidesGlobalOverlays NOTIFY changed)

public:
    // `clock` paces the notification while no window is set; it must outlive the registry.
    explicit OverlaySuppressionRegistry(Clock &clock, QObject *parent = nullptr);
    ~OverlaySuppressionRegistry() override;

    // The window whose drawn frames pace the notifications. Without one (or while it draws
    // nothing) a notification goes out on the next turn of the event loop.
    void setFrameWindow(QQuickWindow *window);

    // Adding a present key or removing an absent one changes nothing and notifies nobody.
    Q_INVOKABLE void add(const QString &key);
    Q_INVOKABLE void remove(const QString &key);
    Q_INVOKABLE bool contains(const QString &key) const;

    [[nodiscard]] QSet<QString> keys() const { return m_keys; }
    [[nodiscard]] int allowBusyCount() const { return m_allowBusy; }

    // False while allowBusyWhile() runs. Otherwise true for "location_handoff",
    // "cd_play_dialog" or "get_track_dialog", and for "device_error" unless "search" or
    // "amp_search" is up too (the search screens show their own connecting progress over
    // the error page).
    [[nodiscard]] bool hidesBusyOverlay() const;
    [[nodiscard]] bool hidesGlobalOverlays() const;

    // Lets the busy overlay show while `action()` (a callable returning QCoro::Task<T>) runs,
    // whatever the keys: device work that must show progress even over the device error page.
    // Returns what the action returns; a failure of the action is passed on, and the counter
    // is restored either way. Nested calls stack.
    template<typename Action>
    auto allowBusyWhile(Action action) -> std::invoke_result_t<Action &>
    {
        using Task = std::invoke_result_t<Action &>;
        // The action (and whatever its lambda captures) lives until its task is done. Only
        // the task goes into the coroutine frame: a lambda type there trips GCC's linkage
        // warnings in every caller.
        auto kept = std::make_shared<Action>(std::move(action));
        enterAllowBusy();
        std::optional<Task> task;
        try {
            task.emplace(std::invoke(*kept));
        } catch (...) {
            leaveAllowBusy();
            throw;
        }
        return guardAllowBusy(std::move(*task), std::shared_ptr<void>(std::move(kept)));
    }

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(OverlaySuppressionRegistry)

    template<typename T>
    QCoro::Task<T> guardAllowBusy(QCoro::Task<T> task, std::shared_ptr<void> keepAlive)
    {
        QPointer<OverlaySuppressionRegistry> self(this);
        std::exception_ptr failure;
        if constexpr (std::is_void_v<T>) {
            try {
                co_await std::move(task);
            } catch (...) {
                failure = std::current_exception();
            }
            keepAlive.reset();
            if (self)
                self->leaveAllowBusy();
            if (failure)
                std::rethrow_exception(failure);
        } else {
            std::optional<T> result;
            try {
                result.emplace(co_await std::move(task));
            } catch (...) {
                failure = std::current_exception();
            }
            keepAlive.reset();
            if (self)
                self->leaveAllowBusy();
            if (failure)
                std::rethrow_exception(failure);
            co_return std::move(*result);
        }
    }

    void enterAllowBusy();
    void leaveAllowBusy();
    void scheduleNotification();
    QCoro::Task<> notifyAfterFrame();

    Clock &m_clock;
    QPointer<QQuickWindow> m_window;
    QSet<QString> m_keys;
    int m_allowBusy = 0;
    bool m_notificationScheduled = false;
};

} // namespace orvia
