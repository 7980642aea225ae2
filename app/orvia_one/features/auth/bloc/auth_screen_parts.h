#pragma once

#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace orvia {

class AuthBloc;
class BusyController;
class ToastBloc;
class DialogService;

// What every account screen's holder is made with; all pointers must outlive the holder and
// may be null (nothing is then shown, suppressed or kept busy).
struct AuthScreenParts
{
    AuthBloc *auth = nullptr;
    BusyController *busy = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    // The connected streamer's device token (orviaToken); empty without a streamer.
    std::function<QString()> deviceToken = {};
};

// The id the cloud knows a streamer by in the account forms: its device token without the
// last four characters; nothing when there is no token or it is no longer than four.
[[nodiscard]] std::optional<QString> accountDeviceIdOf(const QString &deviceToken);

// The answer of `call`, or `fallback` when it fails: an account holder closed before it answered
// leaves its reply abandoned, which a page reads as a failed call.
template<typename T>
QCoro::Task<T> answerOr(QCoro::Task<T> call, T fallback)
{
    try {
        T answer = co_await std::move(call);
        co_return answer;
    } catch (const std::exception &) {
        co_return fallback;
    }
}

// Registers an overlay-suppression key for as long as it lives.
class SuppressionKey
{
public:
    SuppressionKey(OverlaySuppressionRegistry *registry, QString key);
    ~SuppressionKey();
    SuppressionKey(const SuppressionKey &) = delete;
    SuppressionKey &operator=(const SuppressionKey &) = delete;

private:
    QPointer<OverlaySuppressionRegistry> m_registry;
    QString m_key;
};

} // namespace orvia
