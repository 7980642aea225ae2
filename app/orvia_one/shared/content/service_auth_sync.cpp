/*
 * Turns what the shell shows into requests to read one service's login again. A table ties each
 * service's root path, shell branch and tag together; the lookups go through it, and the sync
 * calls end in reload(), which asks for the read without waiting for it. followShell() remembers
 * the last branch and root to tell a move from a repeat, while a screen's own sync object covers
 * its first frame and its return into view.
 */
#include "orvia_one/shared/content/service_auth_sync.h"

#include "core/detach.h"
#include "orvia_one/router/shell_branches.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

struct ServiceRoot
{
    QLatin1StringView root;
    int branch;
    QLatin1StringView serviceTag;
};

// In the order the roots are matched.
constexpr std::array<ServiceRoot, 5> ServiceRoots{{
    {"/tidal"_L1, ShellBranchIndex::Tidal, "TIDAL"_L1},
    {"/qobuz"_L1, ShellBranchIndex::Qobuz, "QOBUZ"_L1},
    {"/bugs"_L1, ShellBranchIndex::Bugs, "BUGS"_L1},
    {"/apple_music"_L1, ShellBranchIndex::AppleMusic, "APPLE_MUSIC"_L1},
    {"/kugou"_L1, ShellBranchIndex::Kugou, "KUGOU"_L1},
}};

bool isAtOrBelow(const QString &path, const QString &root)
{
    // The added slash keeps the match to whole segments: "/bugs/new" starts with "/bugs/",
    // "/bugsy" does not.
    return path == root || path.startsWith(root + u'/');
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<QString> streamingServiceRootFromPath(const QString &path)
{
    for (const ServiceRoot &service : ServiceRoots) {
        const QString root = service.root;
        // Both spellings give the bare root: "/services/qobuz/x" yields "/qobuz", the form
        // streamingServiceOfRoot() compares with.
        if (isAtOrBelow(path, root) || isAtOrBelow(path, u"/services"_s + root))
            return root;
    }
    return std::nullopt;
}

std::optional<QString> streamingServiceOfBranch(int branch)
{
    for (const ServiceRoot &service : ServiceRoots) {
        if (service.branch == branch)
            return QString(service.serviceTag);
    }
    return std::nullopt;
}

std::optional<QString> streamingServiceOfRoot(const QString &root)
{
    for (const ServiceRoot &service : ServiceRoots) {
        if (service.root == root)
            return QString(service.serviceTag);
    }
    return std::nullopt;
}

ServiceAuthSync::ServiceAuthSync(Inputs inputs) : m_inputs(std::move(inputs))
{ }

bool ServiceAuthSync::isServiceHubMode() const
{
    return m_inputs.serviceHubMode && m_inputs.serviceHubMode();
}

void ServiceAuthSync::syncForVisibleRoute(int branch, const QString &path)
{
    // A streaming branch settles the service, so the path is not read and one call makes at most
    // one reload.
    if (const std::optional<QString> service = streamingServiceOfBranch(branch)) {
        reload(*service);
        return;
    }
    if (const std::optional<QString> root = streamingServiceRootFromPath(path))
        syncForServiceRoot(*root);
}

void ServiceAuthSync::syncForServiceRoot(const QString &root)
{
    if (const std::optional<QString> service = streamingServiceOfRoot(root))
        reload(*service);
}

void ServiceAuthSync::syncForBranch(int branch)
{
    if (const std::optional<QString> service = streamingServiceOfBranch(branch))
        reload(*service);
}

void ServiceAuthSync::followShell(int branch, const QString &path)
{
    const std::optional<QString> root = streamingServiceRootFromPath(path);
    // An empty optional differs from every int, which makes the first report a move.
    const bool branchMoved = branch != m_lastBranch;
    const bool rootMoved = root != m_lastRoot;
    // Remembered even when nothing is reloaded. In hub mode on one branch, "/services/tidal" to
    // "/services/tidal/x" keeps the root "/tidal" and reloads nothing; going to "/services" stores
    // no root, so coming back to "/services/tidal" reloads.
    m_lastBranch = branch;
    m_lastRoot = root;
    if (branchMoved)
        syncForVisibleRoute(branch, path);
    else if (rootMoved && root && isServiceHubMode())
        syncForServiceRoot(*root);
}

void ServiceAuthSync::reload(const QString &serviceTag)
{
    // Asked for on each reload, so the streamer connected at that moment counts.
    const DeviceConnection connection
        = m_inputs.connection ? m_inputs.connection() : DeviceConnection();
    const std::optional<QString> base = connection.controlApiBase();
    if (!base || base->isEmpty() || !m_inputs.reloadLogin)
        return;
    m_inputs.reloadLogin(serviceTag);
}

ServiceScreenAuthSync::ServiceScreenAuthSync(
    ServiceAuthSync &sync, QString serviceRoot, FrameWait frameWait, QObject *parent)
    : QObject(parent)
    , m_sync(sync)
    , m_root(std::move(serviceRoot))
    , m_frameWait(std::move(frameWait))
{ }

ServiceScreenAuthSync::~ServiceScreenAuthSync() = default;

void ServiceScreenAuthSync::started()
{
    if (!m_sync.isServiceHubMode())
        return;
    if (!m_frameWait) {
        m_sync.syncForServiceRoot(m_root);
        return;
    }
    detach(reloadAfterFrame(QPointer(this), m_frameWait), u"serviceAuthSync.firstFrame"_s);
}

// Static, with its arguments by value: the screen may be destroyed during the wait, and the
// coroutine must not depend on `this`.
QCoro::Task<> ServiceScreenAuthSync::reloadAfterFrame(
    QPointer<ServiceScreenAuthSync> self, FrameWait frameWait)
{
    QCoro::Task<> frame = frameWait();
    co_await std::move(frame);
    if (!self)
        co_return;
    self->m_sync.syncForServiceRoot(self->m_root);
}

void ServiceScreenAuthSync::dependenciesChanged(bool tickersEnabled)
{
    if (!m_sync.isServiceHubMode())
        return;
    // An empty m_tickersEnabled is not equal to false. The reports true, false, true reload once,
    // at the last.
    if (tickersEnabled && m_tickersEnabled == false)
        m_sync.syncForServiceRoot(m_root);
    m_tickersEnabled = tickersEnabled;
}

} // namespace orvia

#include "moc_service_auth_sync.cpp"
