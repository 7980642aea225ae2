#pragma once

#include "core/app_error.h"
#include "core/completer.h"
#include "core/error_value.h"
#include "usecases/device_health_requester.h"

#include <QCoroTask>

// Only for test areas that link the app layer.
namespace orvia::test {

using namespace Qt::Literals::StringLiterals;

// What the streamer answers to a health check: online, asleep, nothing (a failed check), or no
// answer until the test lets it go.
enum class Answer { Online, Sleep, Fail, Held };

// Health checks answered at once from a script, without sockets.
class ScriptedRequester final : public DeviceHealthRequester
{
public:
    explicit ScriptedRequester(Clock &clock) : DeviceHealthRequester({}, clock) { }

    QCoro::Task<ResultValue<DeviceHealthAnswer>> requestHealth(
        QString, QString, QString, int, QString, std::chrono::milliseconds) override
    {
        ++checks;
        return answerNow(this);
    }

    QCoro::Task<ResultValue<>> requestWake(QString, std::optional<QString>) override
    {
        return woken();
    }

    static QCoro::Task<ResultValue<DeviceHealthAnswer>> answerNow(ScriptedRequester *self)
    {
        if (self->answer == Answer::Held) {
            const Completer<> gate = self->held;
            co_await gate.future();
        }
        const DeviceHealthAnswer answer{
            .online = self->answer != Answer::Fail, .sleep = self->answer == Answer::Sleep};
        if (self->answer == Answer::Fail)
            co_return ResultValue<DeviceHealthAnswer>::fromValue(
                ErrorValue::fromException(AppError(u"check failed"_s)), answer);
        co_return ResultValue<DeviceHealthAnswer>::fromSuccess(answer);
    }

    static QCoro::Task<ResultValue<>> woken() { co_return ResultValue<>::fromSuccess(true); }

    Answer answer = Answer::Online;
    // Held checks wait for this; the rig completes it when it goes.
    Completer<> held;
    int checks = 0;
};

} // namespace orvia::test
