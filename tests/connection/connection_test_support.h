#pragma once

#include "core/completer.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "temp_preferences.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <deque>
#include <optional>

namespace orvia::test::connection_test {

// A device-info lookup whose answers the test gives by hand, one per call, in call order.
class ScriptedLookup
{
public:
    [[nodiscard]] DeviceInfoLookup function()
    {
        return [this](QString address) {
            asked.append(address);
            if (immediate)
                return answerNow(*immediate);
            Completer<std::optional<DeviceInfoRecord>> answer;
            pending.push_back(answer);
            return answer.future();
        };
    }

    // Answers the oldest call still waiting.
    void answer(std::optional<DeviceInfoRecord> record)
    {
        const auto next = pending.front();
        pending.pop_front();
        next.complete(std::move(record));
    }

    // Set: every call is answered at once with this.
    std::optional<std::optional<DeviceInfoRecord>> immediate;
    QStringList asked;
    std::deque<Completer<std::optional<DeviceInfoRecord>>> pending;

private:
    static QCoro::Task<std::optional<DeviceInfoRecord>> answerNow(
        std::optional<DeviceInfoRecord> record)
    {
        co_return record;
    }
};

// Makes every later save of `prefs` fail: a folder stands where the settings file goes.
inline bool breakSettingsFile(TempPreferences &prefs)
{
    prefs.flush();
    const QString path = prefs.preferenceFilePath();
    QFile::remove(path);
    return QDir().mkpath(path);
}

// Runs the event loop until `task` is done (real file writes, no real timers).
template<typename T>
T finish(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace orvia::test::connection_test
