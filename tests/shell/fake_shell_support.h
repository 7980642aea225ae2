#pragma once

// The app's side of the desktop shell in the tests: what its shortcuts, its header's search
// and its leaves ask, answered as the test sets it and written down in a log.

#include "core/clock.h"
#include "orvia_one/app_state/analytics/orvia_screen_view.h"
#include "orvia_one/features/shell/bloc/shell_support.h"

#include <QList>
#include <QStringList>

#include <chrono>

namespace orvia::test {

inline QCoro::Task<bool> answerWith(bool value)
{
    co_return value;
}

// Tabs, back and Escape's close written down ("cycle", "cycle back", "back", "close top");
// the branch as the test sets it.
class FakeShortcutNavigation final : public ShortcutNavigation
{
public:
    explicit FakeShortcutNavigation(QStringList &log) : m_log(log) { }

    void cycleTab(bool reverse) override
    {
        m_log.append(reverse ? QStringLiteral("cycle back") : QStringLiteral("cycle"));
    }
    void back() override { m_log.append(QStringLiteral("back")); }
    bool closeTopmost() override
    {
        m_log.append(QStringLiteral("close top"));
        return true;
    }
    [[nodiscard]] int currentBranch() const override { return branch; }

    int branch = 0;

private:
    QStringList &m_log;
};

// The player's keys written down ("play/pause", "next", "previous"), a streamer there while
// `connected`.
class FakeShortcutPlayback final : public ShortcutPlayback
{
public:
    explicit FakeShortcutPlayback(QStringList &log) : m_log(log) { }

    [[nodiscard]] bool isStreamerConnected() const override { return connected; }
    void playPause() override { m_log.append(QStringLiteral("play/pause")); }
    void nextTrack() override { m_log.append(QStringLiteral("next")); }
    void previousTrack() override { m_log.append(QStringLiteral("previous")); }

    bool connected = true;

private:
    QStringList &m_log;
};

// The volume keys written down ("mute", "mute shown", "amp mute", "amp step 1", "volume 41",
// and "fixed level toast" for a refused touch), over the target, level and answers the test
// sets.
class FakeShortcutVolume final : public ShortcutVolume
{
public:
    explicit FakeShortcutVolume(QStringList &log) : m_log(log) { }

    QCoro::Task<bool> sendMute() override
    {
        m_log.append(QStringLiteral("mute"));
        return answerWith(muteTaken);
    }
    void showMuteToggled() override { m_log.append(QStringLiteral("mute shown")); }
    [[nodiscard]] bool isAmpTarget() const override { return ampTarget; }
    void toggleAmpMute() override { m_log.append(QStringLiteral("amp mute")); }
    void stepAmpVolume(int direction) override
    {
        m_log.append(QStringLiteral("amp step %1").arg(direction));
    }
    [[nodiscard]] std::optional<int> volume() const override { return level; }
    void setVolume(int volume) override { m_log.append(QStringLiteral("volume %1").arg(volume)); }
    bool allowVolumeTouch() override
    {
        if (!touchAllowed)
            m_log.append(QStringLiteral("fixed level toast"));
        return touchAllowed;
    }

    bool muteTaken = true;
    bool ampTarget = false;
    bool touchAllowed = true;
    std::optional<int> level = 40;

private:
    QStringList &m_log;
};

// The header's search: suggestions "<text> one" and "<text> two" after `answerDelay` on
// `clock` (the texts asked written down in `asked`), the path and open search page as the test
// sets them, and the searches written down ("update ab", "submit jazz", "open tidal jazz").
class FakeHeaderSearch final : public PcHeaderSearch
{
public:
    explicit FakeHeaderSearch(Clock &clock) : m_clock(clock) { }

    QCoro::Task<QStringList> suggestions(QString text) override
    {
        asked.append(text);
        co_await m_clock.delay(answerDelay);
        co_return QStringList{text + QStringLiteral(" one"), text + QStringLiteral(" two")};
    }
    [[nodiscard]] QString currentPath() const override { return path; }
    [[nodiscard]] bool isGlobalSearchOpen() const override { return searchOpen; }
    void updateOpenSearch(const QString &text) override
    {
        searches.append(QStringLiteral("update ") + text);
    }
    void submitToOpenSearch(const QString &query) override
    {
        searches.append(QStringLiteral("submit ") + query);
    }
    void showGlobalSearch(const QString &service, const QString &query) override
    {
        searches.append(QStringLiteral("open %1 %2").arg(service, query));
    }

    QStringList asked;
    QStringList searches;
    QString path = QStringLiteral("/home");
    bool searchOpen = false;
    std::chrono::milliseconds answerDelay{0};

private:
    Clock &m_clock;
};

// Leaves confirmed unless `refusingLeave`, nothing after a branch switch, and the back refused
// while `refusing`.
class FakeShellLeaveGuards final : public ShellLeaveGuards
{
public:
    QCoro::Task<bool> confirmLeave() override { return answerWith(!refusingLeave); }
    void afterBranchSwitch() override { }
    [[nodiscard]] bool refusesBack() const override { return refusing; }

    bool refusing = false;
    bool refusingLeave = false;
};

// The screen views the shell reported, in order.
class FakeShellScreenViews final : public ShellScreenViews
{
public:
    void reportScreen(const OrviaScreenView &view) override { views.append(view); }

    QList<OrviaScreenView> views;
};

} // namespace orvia::test
