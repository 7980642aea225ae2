/*
 * Gives the web engine a home folder whose NSS database trusts the tests' own CA. The CA is
 * written there as PEM, certutil runs as a child process to create the database and to import the
 * CA, and HOME changes only after both runs succeeded. The folder and the outcome live in one
 * static, so that later calls and webEngineTrustsTestCa() see the same state.
 */
#include "web_engine_trust.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char **environ; // NOLINT(readability-redundant-declaration)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace web_engine_trust_detail {

// Runs `program` with `arguments`, its output into `log`; true when it ended with status 0.
bool run(const QString &program, const QStringList &arguments, const QString &log)
{
    // argv below points into these byte arrays, so the vector is filled before the first pointer
    // is taken and must outlive the spawn.
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray logName = QFile::encodeName(log);
    posix_spawn_file_actions_addopen(
        &actions, STDOUT_FILENO, logName.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // File actions run in the order they were added: standard output is already the log when
    // standard error is made a copy of it. The log is opened for appending, so a second run keeps
    // the first one's text.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait without the child having ended; only then is it repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Trust
{
    // Removed with its contents when the static is destroyed at program exit, so HOME stays valid
    // while tests run.
    QTemporaryDir home{QDir::tempPath() + QStringLiteral("/orvia-web-engine-home-XXXXXX")};
    bool trusted = false;
};

Trust &trust()
{
    static Trust state;
    return state;
}

} // namespace web_engine_trust_detail

const TestCa &webEngineCa()
{
    static const TestCa ca(QStringLiteral("Orvia Web Engine Test Root CA"));
    return ca;
}

bool webEngineTrustsTestCa()
{
    return web_engine_trust_detail::trust().trusted;
}

bool trustTestCaInWebEngine()
{
    using namespace web_engine_trust_detail;
    Trust &state = trust();
    if (state.trusted)
        return true;
    const auto fallBack = [](const QString &why) {
        qWarning("%s: the web engine does not trust the tests' CA; its pages' certificate errors "
                 "are taken instead (install libnss3-tools, as scripts/setup does)",
            qPrintable(why));
        return false;
    };
    const QString certutil = QStandardPaths::findExecutable(QStringLiteral("certutil"));
    if (certutil.isEmpty())
        return fallBack(QStringLiteral("no certutil on the PATH"));
    if (!state.home.isValid())
        return fallBack(QStringLiteral("no temporary folder for the web engine's home"));

    const QString database = state.home.filePath(QStringLiteral(".pki/nssdb"));
    const QString pem = state.home.filePath(QStringLiteral("ca.pem"));
    const QString log = state.home.filePath(QStringLiteral("certutil.log"));
    QFile pemFile(pem);
    // The flush puts the bytes on disk before certutil, another process, opens the file.
    if (!QDir().mkpath(database) || !pemFile.open(QIODevice::WriteOnly)
        || pemFile.write(webEngineCa().certificate().toPem()) < 0 || !pemFile.flush())
        return fallBack(u"cannot write the CA's files in "_s + state.home.path());
    pemFile.close();
    const QString where = u"sql:"_s + database;
    // The import runs only if the database was created. "C,," trusts the CA for issuing TLS server
    // certificates and for nothing else.
    const bool made = run(certutil, {u"-d"_s, where, u"-N"_s, u"--empty-password"_s}, log)
        && run(certutil,
            {u"-d"_s, where, u"-A"_s, u"-n"_s, u"Orvia web engine test CA"_s, u"-t"_s, u"C,,"_s,
                u"-i"_s, pem},
            log);
    if (!made) {
        QFile output(log);
        const QByteArray said = output.open(QIODevice::ReadOnly) ? output.readAll() : QByteArray();
        return fallBack(u"certutil failed: "_s + QString::fromLocal8Bit(said).trimmed());
    }
    // The engine finds the database from HOME when it starts.
    qputenv("HOME", QFile::encodeName(state.home.path()));
    // Set last, so after a failed attempt a further call tries again, while after success it
    // returns at once.
    state.trusted = true;
    return true;
}

} // namespace orvia::test
