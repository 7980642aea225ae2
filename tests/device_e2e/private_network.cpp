/*
 * Calls unshare() during static initialisation and keeps its outcome in s_entered. The first call
 * of privateNetworkProblem() turns that outcome into a reason or, when it is 0, brings the
 * loopback up; the answer is stored, so later calls run no tool again.
 */
#include "private_network.h"
#include "test_time_scale.h"

#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace private_network_detail {

// errno values are positive and success is 0, so a negative mark keeps the three outcomes apart in
// one int.
constexpr int NotRoot = -1;

// 0 once in a namespace of its own, NotRoot, or the errno of unshare().
int enterPrivateNetwork()
{
    if (::geteuid() != 0)
        return NotRoot;
    return ::unshare(CLONE_NEWNET) == 0 ? 0 : errno;
}

// Before main(): threads started later inherit the namespace, threads started earlier would not.
const int s_entered = enterPrivateNetwork();

QString bringLoopbackUp()
{
    if (QStandardPaths::findExecutable(u"ip"_s).isEmpty())
        return u"the ip tool (iproute2) is not installed"_s;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(u"ip"_s, {u"link"_s, u"set"_s, u"lo"_s, u"up"_s});
    if (!process.waitForFinished(scaledMs(10'000)) || process.exitCode() != 0)
        return u"cannot bring the loopback up: "_s + QString::fromLocal8Bit(process.readAll());
    return {};
}

} // namespace private_network_detail

QString privateNetworkProblem()
{
    using namespace private_network_detail;
    static const QString problem = []() -> QString {
        if (s_entered == NotRoot)
            return u"the end-to-end lab needs root (network namespaces); run the tests as root"_s;
        if (s_entered != 0) {
            return u"no network namespace of its own: "_s
                + QString::fromLocal8Bit(std::strerror(s_entered));
        }
        return bringLoopbackUp();
    }();
    return problem;
}

} // namespace orvia::test
