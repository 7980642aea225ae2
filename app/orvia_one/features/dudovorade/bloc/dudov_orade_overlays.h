#pragma once

#include "core/event_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class CurrentBranchTracker;
class DudovOradeWaiting;
class HiddenWhileSuppressed;
class OverlaySuppressionRegistry;
class PcSettingsNav;
class UrlRouter;

// What DudovOradeWaitingOverlay draws: shown while the store's waiting flag is up; any store
// notification lowers the flag. Made once by the root.
class DudovOradeWaitingOverlayState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app")

    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)

public:
    // `waiting` must outlive the state; `events` null: no notification hides it.
    DudovOradeWaitingOverlayState(
        DudovOradeWaiting &waiting, EventController *events, QObject *parent = nullptr);
    ~DudovOradeWaitingOverlayState() override;

    [[nodiscard]] bool isShown() const;

Q_SIGNALS:
    void shownChanged();

private:
    Q_DISABLE_COPY_MOVE(DudovOradeWaitingOverlayState)

    DudovOradeWaiting &m_waiting;
    EventSubscription m_notifications;
};

// What DudovOradeUpdateOverlay draws: the store notice the streamer pushes ("show_pop_noti",
// its "dataObj" the message's text key) over any screen but the store itself. A newer notice
// replaces the shown one; a store notification closes it; it stays pending, unseen, while the
// device error page is up. Confirm opens the store section of the settings. Made once by the
// root.
class DudovOradeUpdateOverlayState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app")

    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(QString messageKey READ messageKey NOTIFY changed)

public:
    static constexpr int SettingsBranch = 16;

    struct Inputs
    {
        // Must outlive the state.
        EventController &events;
        // Each may be null: then nothing navigates, no section opens, no branch is set, nothing
        // hides the notice.
        UrlRouter *router = nullptr;
        PcSettingsNav *nav = nullptr;
        CurrentBranchTracker *branch = nullptr;
        OverlaySuppressionRegistry *suppression = nullptr;
        // The wait for the next drawn frame; empty: at once.
        std::function<QCoro::Task<>()> nextFrame = {};
    };

    explicit DudovOradeUpdateOverlayState(Inputs inputs, QObject *parent = nullptr);
    ~DudovOradeUpdateOverlayState() override;

    [[nodiscard]] bool isShown() const;
    [[nodiscard]] QString messageKey() const { return m_message.value_or(QString()); }
    // Whether the store is what the window shows: its page, or the settings on its section.
    [[nodiscard]] bool isOnDudovOrade() const;

    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();
    QCoro::Task<> confirmNow();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(DudovOradeUpdateOverlayState)

    void onEvent(const QString &messageType, const QString &dataObj);
    void setMessage(std::optional<QString> message);
    void notifySettingTab();

    Inputs m_inputs;
    HiddenWhileSuppressed *m_suppression;
    EventSubscription m_notifications;
    std::optional<QString> m_message;
};

} // namespace orvia
