#pragma once

#include "core/completer.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class Clock;
class DeveloperModeController;

// Counts quick taps on one row. A tap more than 2 s after the previous one starts a new run
// (a gap of exactly 2 s keeps the run).
class DeveloperModeTapCounter
{
public:
    static constexpr int TapsNeeded = 10;
    static constexpr std::chrono::milliseconds MaxGap{2'000};

    // `clock` must outlive the counter.
    explicit DeveloperModeTapCounter(Clock &clock) : m_clock(clock) { }

    // The taps still missing after this one: 9 after the first tap of a run, 0 after the
    // tenth, below 0 after more.
    int registerTap();
    // Forgets the run.
    void reset();
    [[nodiscard]] int count() const { return m_count; }

private:
    Clock &m_clock;
    int m_count = 0;
    std::optional<std::chrono::milliseconds> m_lastTap;
};

// The developer password dialog that DeveloperModePasswordDialog.qml draws while `open`. One
// per screen that can show it; it takes no taps outside itself.
class DeveloperModePasswordPrompt : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its tap target")

    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)

public:
    // `controller` must outlive the prompt.
    explicit DeveloperModePasswordPrompt(
        DeveloperModeController &controller, QObject *parent = nullptr);
    // An open dialog's waiter fails (AbandonedCompleterError).
    ~DeveloperModePasswordPrompt() override;

    [[nodiscard]] bool isOpen() const { return m_answer.has_value(); }

    // Shows the dialog and completes with true when the right password was confirmed, false
    // when it was cancelled. Throws std::logic_error while it is already open.
    QCoro::Task<bool> ask();

    // Confirm (the button or Enter): closes with true when `text` is the password; otherwise
    // the dialog stays open and the reply is the toast key "incorrect_password".
    Q_INVOKABLE QString blocToConfirm(const QString &text);
    Q_INVOKABLE void blocToCancel();

Q_SIGNALS:
    void openChanged();

private:
    Q_DISABLE_COPY_MOVE(DeveloperModePasswordPrompt)

    void close(bool accepted);

    DeveloperModeController &m_controller;
    std::optional<Completer<bool>> m_answer;
};

// The row that unlocks developer mode: ten quick taps open the password dialog, and the
// right password unlocks. Taps do nothing while the dialog is open or once unlocked. Lives
// with its screen; its counter starts from zero each time.
class DeveloperModeTapTarget : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings screens")

    Q_PROPERTY(orvia::DeveloperModePasswordPrompt *prompt READ prompt CONSTANT)

public:
    struct Inputs
    {
        // Both must outlive the target.
        DeveloperModeController &controller;
        Clock &clock;
        // Shows a toast by its key.
        std::function<void(const QString &key)> toast = {};
    };

    explicit DeveloperModeTapTarget(Inputs inputs, QObject *parent = nullptr);
    ~DeveloperModeTapTarget() override;

    [[nodiscard]] DeveloperModePasswordPrompt *prompt() const { return m_prompt; }
    [[nodiscard]] bool isDialogOpen() const { return m_dialogOpen; }
    [[nodiscard]] const DeveloperModeTapCounter &counter() const { return m_counter; }

    Q_INVOKABLE void blocToTap();
    // blocToTap's work; completes when its dialog (if it opened one) has been answered.
    QCoro::Task<> tap();

private:
    Q_DISABLE_COPY_MOVE(DeveloperModeTapTarget)

    QCoro::Task<> askAndUnlock();

    // Clears the dialog's open mark when it goes.
    struct OpenMark
    {
        QPointer<DeveloperModeTapTarget> target;
        ~OpenMark();
    };

    Inputs m_inputs;
    DeveloperModeTapCounter m_counter;
    DeveloperModePasswordPrompt *m_prompt;
    bool m_dialogOpen = false;
};

} // namespace orvia
