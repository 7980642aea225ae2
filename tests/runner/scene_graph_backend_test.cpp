/*
 * Tests the choice of renderer in two halves. Hand-built RendererProbe values go to
 * chooseSceneGraphBackend, which checks the order of precedence without touching the machine;
 * readRendererProbe is then run against a temporary device folder, set environment variables and a
 * private Xvfb, and single fields of its result are compared. The last tests cover the switch for
 * the web engine's sandbox and the probe for user namespaces. The environment is shared by the
 * whole process, so tests that change it do so through ScopedEnvironment objects, which have to
 * live until the last check that depends on them.
 */
#include "runner/scene_graph_backend.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using runner::RendererProbe;
using runner::SceneGraphBackend;

namespace {
namespace ORVIA_UNIT {

// Sets an environment variable for the scope of a test, and puts back what was there.
class ScopedEnvironment
{
public:
    // The old state is read in the initializer list, before the body changes the variable. A null
    // `value` unsets the variable, while an empty but non-null one such as ""_ba sets it to the
    // empty string; the tests rely on that difference.
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        // Without the flag, a variable that was set but empty would be treated like one that was
        // never set.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // A copy would put the old value back a second time, possibly over a later change.
    Q_DISABLE_COPY_MOVE(ScopedEnvironment)

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// Makes an empty regular file that stands in for a device node. Its folder must exist already.
void touch(const QString &path, QFileDevice::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The mode is set last: an ordinary user could not open an existing file for writing once its
    // mode is read-only.
    QVERIFY(file.setPermissions(permissions));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs each slot ending in _data first and then calls the slot of the same name once for
// every row. A column's type and name must match the QFETCH that reads it.
class SceneGraphBackendTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Taken together, the rows fix the precedence: a known override first, then a backend asked
    // for through Qt's own settings, then software GL, the hardware node and the X server's
    // answer.
    void choosesByOverrideThenQtThenHardware_data()
    {
        QTest::addColumn<QByteArray>("requested");
        QTest::addColumn<QByteArray>("quickBackend");
        QTest::addColumn<QByteArray>("rhiBackend");
        QTest::addColumn<bool>("softwareGl");
        QTest::addColumn<bool>("node");
        // Three states in one int: -1 means the X server gave no answer, 0 that it does not render
        // directly, 1 that it does.
        QTest::addColumn<int>("direct");
        QTest::addColumn<SceneGraphBackend>("backend");

        const auto gl = SceneGraphBackend::OpenGL;
        const auto sw = SceneGraphBackend::Software;
        const auto asked = SceneGraphBackend::AsAsked;
        QTest::addRow("render node, nothing asked") << ""_ba
                                                    << ""_ba
                                                    << ""_ba << false << true << -1 << gl;
        QTest::addRow("no render node") << ""_ba
                                        << ""_ba
                                        << ""_ba << false << false << -1 << sw;
        // The node alone is not enough: forced software GL outweighs it.
        QTest::addRow("render node but software GL forced") << ""_ba
                                                            << ""_ba
                                                            << ""_ba << true << true << -1 << sw;
        QTest::addRow("no node, software GL forced") << ""_ba
                                                     << ""_ba
                                                     << ""_ba << true << false << -1 << sw;
        QTest::addRow("override opengl without a node") << "opengl"_ba
                                                        << ""_ba
                                                        << ""_ba << false << false << -1 << gl;
        // Two reasons speak for software here, no node and forced software GL, and the override
        // still wins over both.
        QTest::addRow("override opengl with software GL forced")
            << "opengl"_ba
            << ""_ba
            << ""_ba << true << false << -1 << gl;
        QTest::addRow("override software with a node") << "software"_ba
                                                       << ""_ba
                                                       << ""_ba << false << true << -1 << sw;
        // The override is matched without regard to case or surrounding spaces. As the node is
        // present, ignoring " Software " would give OpenGL and fail the row.
        QTest::addRow("override in capitals and spaces") << " Software "_ba
                                                         << ""_ba
                                                         << ""_ba << false << true << -1 << sw;
        // "auto" counts as no override, so the missing node leads to software.
        QTest::addRow("override auto chooses by the machine")
            << "auto"_ba
            << ""_ba
            << ""_ba << false << false << -1 << sw;
        // An unknown word neither fails nor selects anything; the node then decides, as in the
        // first row.
        QTest::addRow("unknown override is ignored") << "vulkan"_ba
                                                     << ""_ba
                                                     << ""_ba << false << true << -1 << gl;
        QTest::addRow("override beats Qt's own variable") << "opengl"_ba
                                                          << "software"_ba
                                                          << ""_ba << false << false << -1 << gl;
        QTest::addRow("node, X server renders directly") << ""_ba
                                                         << ""_ba
                                                         << ""_ba << false << true << 1 << gl;
        // Differs from the row before only in `direct`, so the answer false is what turns OpenGL
        // into software. No answer at all, as in the first row, leaves OpenGL in place.
        QTest::addRow("node, X server without direct rendering")
            << ""_ba
            << ""_ba
            << ""_ba << false << true << 0 << sw;
        QTest::addRow("override opengl on an X server without direct rendering")
            << "opengl"_ba
            << ""_ba
            << ""_ba << false << true << 0 << gl;
        // AsAsked rather than Software: a choice made through Qt's own variable is reported as
        // such, not translated into one of the other two values.
        QTest::addRow("Qt asked for software, node present")
            << ""_ba
            << "software"_ba
            << ""_ba << false << true << -1 << asked;
        // Without a node the machine alone would give software, so this row shows that Qt's
        // setting is looked at before the hardware.
        QTest::addRow("Qt asked for an RHI backend, no node")
            << ""_ba
            << ""_ba
            << "vulkan"_ba << false << false << -1 << asked;
    }

    void choosesByOverrideThenQtThenHardware()
    {
        QFETCH(QByteArray, requested);
        QFETCH(QByteArray, quickBackend);
        QFETCH(QByteArray, rhiBackend);
        QFETCH(bool, softwareGl);
        QFETCH(bool, node);
        QFETCH(int, direct);
        QFETCH(SceneGraphBackend, backend);

        // A direct value of -1 becomes an empty optional, 0 becomes false and 1 becomes true.
        // Designated initializers must keep the order in which the struct declares its fields.
        const RendererProbe probe{.requested = requested,
            .quickBackend = quickBackend,
            .rhiBackend = rhiBackend,
            .softwareGlForced = softwareGl,
            .hardwareNode = node,
            .displayRendersDirectly = direct < 0 ? std::nullopt : std::optional<bool>(direct == 1)};
        QCOMPARE(runner::chooseSceneGraphBackend(probe), backend);
    }

    // The device folder as a driver finds it: which nodes count as a hardware renderer.
    void findsAHardwareNode_data()
    {
        // Paths are relative to the temporary folder that takes the place of the device folder.
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<bool>("openable");
        QTest::addColumn<bool>("hardware");

        QTest::addRow("no dri folder") << QStringList{} << true << false;
        QTest::addRow("a render node")
            << QStringList{u"dri/card0"_s, u"dri/renderD128"_s} << true << true;
        QTest::addRow("a card node only (display, no rendering)")
            << QStringList{u"dri/card0"_s} << true << false;
        QTest::addRow("the NVIDIA control node") << QStringList{u"nvidiactl"_s} << true << true;
        // The file is readable but not writable here, and that must not count as a usable
        // renderer.
        QTest::addRow("a render node this user may not open")
            << QStringList{u"dri/renderD128"_s} << false << false;
    }

    void findsAHardwareNode()
    {
        QFETCH(QStringList, nodes);
        QFETCH(bool, openable);
        QFETCH(bool, hardware);

        // The superuser passes permission checks, so the read-only mode could not produce the
        // refusal this row expects.
        if (!openable && ::geteuid() == 0)
            QSKIP("root opens every node whatever its mode");
        QTemporaryDir devices;
        for (const QString &node : std::as_const(nodes)) {
            // Creates the parent folder of the node: "dri/card0" needs "dri", while "nvidiactl"
            // gives ".", which exists already. With an empty list the loop does nothing and the
            // device folder stays empty.
            QVERIFY(QDir(devices.path()).mkpath(QFileInfo(node).path()));
            touch(devices.filePath(node),
                openable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                         : QFileDevice::ReadOwner);
        }
        // Only this field is compared, because other fields depend on the environment the test is
        // run in.
        QCOMPARE(runner::readRendererProbe(devices.path()).hardwareNode, hardware);
    }

    // The session's variables as the probe reads them.
    void readsTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("libglSoftware");
        QTest::addColumn<QByteArray>("gallium");
        QTest::addColumn<bool>("forced");

        // QByteArray() leaves the variable unset, whereas ""_ba further down sets it to nothing;
        // both must read as not forced.
        QTest::addRow("nothing set") << QByteArray() << QByteArray() << false;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE=1") << "1"_ba << QByteArray() << true;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE=true") << "true"_ba << QByteArray() << true;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE=0") << "0"_ba << QByteArray() << false;
        QTest::addRow("LIBGL_ALWAYS_SOFTWARE empty") << ""_ba << QByteArray() << false;
        // The driver's name matters, not merely that the variable is set: llvmpipe renders on the
        // CPU, radeonsi on a GPU.
        QTest::addRow("GALLIUM_DRIVER=llvmpipe") << QByteArray() << "llvmpipe"_ba << true;
        QTest::addRow("GALLIUM_DRIVER of a GPU") << QByteArray() << "radeonsi"_ba << false;
    }

    void readsTheEnvironment()
    {
        QFETCH(QByteArray, libglSoftware);
        QFETCH(QByteArray, gallium);
        QFETCH(bool, forced);

        const ScopedEnvironment libgl("LIBGL_ALWAYS_SOFTWARE", libglSoftware);
        const ScopedEnvironment driver("GALLIUM_DRIVER", gallium);
        // A software override also keeps the probe from asking an X server, so the result does not
        // depend on the display of the session running the tests.
        const ScopedEnvironment requested("ORVIA_RENDERER", "software"_ba);
        // A folder that does not exist has to read as having no hardware node, not as an error.
        const RendererProbe probe = runner::readRendererProbe(u"/nonexistent"_s);
        QCOMPARE(probe.softwareGlForced, forced);
        QCOMPARE(probe.requested, "software"_ba);
        QVERIFY(!probe.hardwareNode);
    }

    // The X server is asked only where the rest leaves OpenGL the choice, and Xvfb, which has
    // no direct rendering, makes it software although a render node is there.
    void asksTheXServer_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("requested");
        QTest::addColumn<int>("direct");

        // Expected values are 0 for asked and answered no, and -1 for not asked. There is no row
        // with 1, since Xvfb cannot give that answer.
        QTest::addRow("on xcb") << "xcb"_ba << QByteArray() << 0;
        QTest::addRow("platform left to Qt") << QByteArray() << QByteArray() << 0;
        QTest::addRow("offscreen: not asked") << "offscreen"_ba << QByteArray() << -1;
        QTest::addRow("Wayland: not asked") << "wayland"_ba << QByteArray() << -1;
        QTest::addRow("override given: not asked") << "xcb"_ba
                                                   << "opengl"_ba << -1;
    }

    void asksTheXServer()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, requested);
        QFETCH(int, direct);

        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty())
            QSKIP("Xvfb is not installed");
        QProcess server;
        // Xvfb picks a free display and writes its number; it listens on its local socket only.
        server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s});
        QVERIFY(server.waitForStarted());
        // Declared after `server`, so it runs first on every way out of the test and stops the
        // process while the QProcess object still exists.
        const auto stop = qScopeGuard([&server] {
            server.terminate();
            server.waitForFinished();
        });
        QByteArray number;
        // The number may arrive in pieces, so reading goes on until the newline. Xvfb writes it
        // when it is ready for connections, so no further wait is needed. The loop also ends when
        // a read times out or the server exits, and the check below then catches empty output.
        while (!number.endsWith('\n') && server.waitForReadyRead(scaledMs(10'000)))
            number += server.readAllStandardOutput();
        QVERIFY2(!number.trimmed().isEmpty(), "Xvfb named no display");

        QTemporaryDir devices;
        QVERIFY(QDir(devices.path()).mkpath(u"dri"_s));
        touch(devices.filePath(u"dri/renderD128"_s),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Output of "99\n" becomes the display ":99".
        const ScopedEnvironment display("DISPLAY", ":" + number.trimmed());
        const ScopedEnvironment qpa("QT_QPA_PLATFORM", platform);
        const ScopedEnvironment asked("ORVIA_RENDERER", requested);
        const ScopedEnvironment session("XDG_SESSION_TYPE", "x11"_ba);
        // These three are unset because each could settle the renderer before the X server is
        // asked, and the value then would be missing for the wrong reason.
        const ScopedEnvironment libgl("LIBGL_ALWAYS_SOFTWARE", QByteArray());
        const ScopedEnvironment quick("QT_QUICK_BACKEND", QByteArray());
        const ScopedEnvironment rhi("QSG_RHI_BACKEND", QByteArray());
        const RendererProbe probe = runner::readRendererProbe(devices.path());
        // Makes sure that a missing answer below is not simply due to the node not being found.
        QVERIFY(probe.hardwareNode);
        // Whether there is an answer is checked first, since the optional may be dereferenced only
        // when it holds a value.
        QCOMPARE(probe.displayRendersDirectly.has_value(), direct >= 0);
        if (direct >= 0)
            QCOMPARE(*probe.displayRendersDirectly, direct == 1);
    }

    void warnsOfAnUnknownOverride()
    {
        const ScopedEnvironment requested("ORVIA_RENDERER", "gles"_ba);
        // Has to be registered before the call that warns. The test fails if the expected message
        // never comes.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(u"ORVIA_RENDERER.*gles.*none of auto, opengl, software"_s));
        // The probe reports the unknown word unchanged; setting it aside is left to
        // chooseSceneGraphBackend.
        QCOMPARE(runner::readRendererProbe(u"/nonexistent"_s).requested, "gles"_ba);
    }

    // The web engine ends the process when its sandbox cannot start: the superuser, or a user
    // who may make no user namespace, gets the engine without it, with one warning; a user who
    // may keeps it, and a choice already in the environment stays, without asking the system.
    void theWebEngineSandboxIsOffOnlyWhereItCannotStart_data()
    {
        QTest::addColumn<uid_t>("user");
        QTest::addColumn<bool>("namespaces");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // How often the namespace check may be called: 0 where the user or an existing value
        // already settles the matter.
        QTest::addColumn<int>("asked");

        // Namespaces are available here and the switch is still set, with no question asked: being
        // root is enough.
        QTest::addRow("root") << uid_t(0) << true << QByteArray() << "1"_ba << 0;
        QTest::addRow("a user with namespaces")
            << uid_t(1000) << true << QByteArray() << QByteArray() << 1;
        QTest::addRow("a user without namespaces")
            << uid_t(1000) << false << QByteArray() << "1"_ba << 1;
        QTest::addRow("root, already chosen") << uid_t(0) << true << "yes"_ba
                                              << "yes"_ba << 0;
        QTest::addRow("a user who chose it") << uid_t(1000) << false << "1"_ba
                                             << "1"_ba << 0;
    }

    void theWebEngineSandboxIsOffOnlyWhereItCannotStart()
    {
        QFETCH(uid_t, user);
        QFETCH(bool, namespaces);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, asked);
        // Also undoes what keepWebEngineStartable itself sets, so no row leaves the switch behind
        // for the next.
        const ScopedEnvironment sandbox("QTWEBENGINE_DISABLE_SANDBOX", before);
        int asks = 0;
        const auto usable = [&] {
            ++asks;
            return namespaces;
        };
        // True only where the call itself has to set the switch. A row that starts with "1" ends
        // with "1" too, but nothing was switched, so false is expected.
        const bool switches = before.isNull() && after == "1"_ba;
        const QRegularExpression warning(u"without the web engine's sandbox"_s);
        if (switches)
            QTest::ignoreMessage(QtWarningMsg, warning);
        // ignoreMessage above lets one such warning through; a second one, or one in a row that
        // expects none, fails the test.
        QTest::failOnWarning(warning);
        QCOMPARE(runner::keepWebEngineStartable(user, usable), switches);
        QCOMPARE(asks, asked);
        // An unset variable and an empty one compare equal as byte arrays, so being set is checked
        // separately.
        QCOMPARE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), !after.isNull());
        QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), after.isNull() ? QByteArray() : after);
        // Once: a second call finds the switch set and says nothing.
        if (switches) {
            QCOMPARE(runner::keepWebEngineStartable(user, usable), false);
            QCOMPARE(asks, asked);
        }
    }

    // The probe answers as util-linux's unshare does when it maps the user into a new user
    // namespace, on whichever kind of machine the test runs; this process keeps its user.
    void theNamespaceProbeAgreesWithUnshare()
    {
        const QString unshare = QStandardPaths::findExecutable(u"unshare"_s);
        if (unshare.isEmpty())
            QSKIP("no unshare program here");
        QProcess tool;
        tool.start(unshare, {u"--user"_s, u"--map-current-user"_s, u"true"_s});
        QVERIFY(tool.waitForFinished(scaledMs(30000)));
        // Both are needed: a crashed tool has no meaningful exit code, and a refused namespace
        // shows as a nonzero one.
        const bool toolCould = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
        const uid_t before = ::geteuid();
        QCOMPARE(runner::userNamespacesUsable(), toolCould);
        // Had the probe moved this very process into a new user namespace without a mapping, the
        // user ID seen here would have changed.
        QCOMPARE(::geteuid(), before);
    }
};

} // namespace orvia::test

using orvia::test::SceneGraphBackendTest;
ORVIA_TEST(SceneGraphBackendTest)
#include "scene_graph_backend_test.moc"
