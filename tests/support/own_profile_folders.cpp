/*
 * Points the XDG variables at folders under one temporary root and puts the environment back on
 * destruction; it is the whole process's, so nested holders must end in reverse order.
 */
#include "own_profile_folders.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace orvia::test {

OwnProfileFolders::OwnProfileFolders()
{
    if (!m_root.isValid())
        qFatal("OwnProfileFolders: cannot create a temporary folder");
    for (std::size_t i = 0; i < Names.size(); ++i) {
        const char *name = Names[i];
        // A variable set to an empty value is kept as such, apart from one not set, which the
        // destructor unsets again.
        if (qEnvironmentVariableIsSet(name))
            m_former[i] = qgetenv(name);
        const QString folder = m_root.filePath(QString::fromLatin1(name).toLower());
        // The base folders are private to their owner.
        if (!QDir().mkpath(folder)
            || !QFile::setPermissions(
                folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qFatal("OwnProfileFolders: cannot create %s", qPrintable(folder));
        qputenv(name, QFile::encodeName(folder));
    }
}

OwnProfileFolders::~OwnProfileFolders()
{
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (m_former[i])
            qputenv(Names[i], *m_former[i]);
        else
            qunsetenv(Names[i]);
    }
}

} // namespace orvia::test
