#pragma once

#include "core/event_controller.h"
#include "core/lifetime.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace orvia {

class Clock;
class DeepLinkSource;
class OrviaPreferences;

// Gathers the links that open the program: the start link and each one a later start hands
// over. Drops the sharing plug-in's own redirects and a link seen again within 800 ms (the start
// link often arrives twice: as the start link and on the stream). The last accepted link is kept
// in "share.lastProcessed" ({"raw", "at"}), so the check holds across a quick restart.
class ShareIntentController
{
public:
    using OnRaw = std::function<QCoro::Task<>(QString raw)>;

    // All three must outlive the controller; `deepLinks` may be null (no source).
    ShareIntentController(DeepLinkSource *deepLinks, OrviaPreferences &preferences, Clock &clock);
    ~ShareIntentController();

    // Connects the source once; later calls do nothing until dispose(). Never fails.
    QCoro::Task<> start(OnRaw onRaw);
    void dispose();

    [[nodiscard]] static bool isSharePluginRedirect(const QString &raw);

private:
    Q_DISABLE_COPY_MOVE(ShareIntentController)

    QCoro::Task<> handleRaw(QString raw, OnRaw onRaw);
    [[nodiscard]] QCoro::Task<bool> alreadyProcessed(QString raw);
    QCoro::Task<> markProcessed(QString raw);

    QPointer<DeepLinkSource> m_deepLinks;
    OrviaPreferences &m_preferences;
    Clock &m_clock;
    bool m_started = false;
    QMetaObject::Connection m_linkSubscription;
    Lifetime m_lifetime;
};

} // namespace orvia
