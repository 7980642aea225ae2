#pragma once

#include "core/device_connection.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The streamer keeps every streaming-service login, and it may have been signed in or out there
// (or from another controller) while the app showed something else. So whenever a streaming
// service's screen comes into view, that service's sign-in state holder reads the login from
// the streamer again, without anyone waiting for the answer.
namespace orvia {

// The service root a route path belongs to: "/tidal", "/qobuz", "/bugs", "/apple_music" or
// "/kugou", tried in that order. A root R matches the path R, a path below "R/", the path
// "/services" + R and a path below it; none for anything else (a path that only continues the
// root's letters, or holds it further in, does not match).
[[nodiscard]] std::optional<QString> streamingServiceRootFromPath(const QString &path);

// The service tag ("TIDAL", "QOBUZ", "BUGS", "APPLE_MUSIC", "KUGOU") of a streaming service's
// shell branch (3, 4, 5, 6, 12) or of its service root; none for anything else.
[[nodiscard]] std::optional<QString> streamingServiceOfBranch(int branch);
[[nodiscard]] std::optional<QString> streamingServiceOfRoot(const QString &root);

// The app-wide re-sync: the shell tells it which branch and location are shown, the services
// hub which service it opens, and it asks for the reloads.
class ServiceAuthSync
{
public:
    struct Inputs
    {
        // Reads the login of service `serviceTag` from the streamer again: adds the service's
        // load-from-device event to its sign-in state holder, which goes on on its own. The
        // one place the sign-in state holders are reached from; empty: nothing is reloaded.
        std::function<void(QString serviceTag)> reloadLogin = {};
        // The connected streamer; without a control API base nothing is reloaded.
        std::function<DeviceConnection()> connection = {};
        // Whether the service screens live in the services hub's stack (the minimised tab
        // bar), read at each step; empty: never.
        std::function<bool()> serviceHubMode = {};
    };

    explicit ServiceAuthSync(Inputs inputs);

    [[nodiscard]] bool isServiceHubMode() const;

    // A new branch is shown at `path`: its service, when the branch is a streaming service's,
    // else the service of the path's root (the services hub showing a service's page).
    void syncForVisibleRoute(int branch, const QString &path);
    // Reloads the service of a service root; any other text does nothing.
    void syncForServiceRoot(const QString &root);
    // Reloads the service of a streaming service's branch; any other branch does nothing.
    void syncForBranch(int branch);
    // What the shell shows changed (branch `branch` at `path`; the first report counts as a
    // change of branch): a new branch syncs as syncForVisibleRoute; within one branch, in the
    // services hub's mode, a move to another service's root reloads that service. Moves within
    // one service's pages reload nothing.
    void followShell(int branch, const QString &path);

private:
    void reload(const QString &serviceTag);

    Inputs m_inputs;
    std::optional<int> m_lastBranch;
    std::optional<QString> m_lastRoot;
};

// The re-sync of one streaming-service screen that lives in the services hub's stack: once after
// its first frame, then each time it comes back into view from behind another route or an
// inactive branch. Outside the services hub's mode it does nothing (the shell's branch changes
// cover the screens then). Lives with its screen.
class ServiceScreenAuthSync : public QObject
{
    Q_OBJECT

public:
    // Completes once the next frame is on screen.
    using FrameWait = std::function<QCoro::Task<>()>;

    // `sync` must outlive the screen's sync.
    ServiceScreenAuthSync(
        ServiceAuthSync &sync, QString serviceRoot, FrameWait frameWait, QObject *parent = nullptr);
    ~ServiceScreenAuthSync() override;

    // The screen started: after the next frame (at once without a frame wait), if the screen is
    // still there, its service is reloaded.
    void started();
    // The screen's surroundings changed; `tickersEnabled` false while it is hidden. Only a return
    // from hidden to shown reloads, so the first report after the start does not.
    void dependenciesChanged(bool tickersEnabled);

private:
    Q_DISABLE_COPY_MOVE(ServiceScreenAuthSync)

    static QCoro::Task<> reloadAfterFrame(
        QPointer<ServiceScreenAuthSync> self, FrameWait frameWait);

    ServiceAuthSync &m_sync;
    const QString m_root;
    FrameWait m_frameWait;
    std::optional<bool> m_tickersEnabled;
};

} // namespace orvia
