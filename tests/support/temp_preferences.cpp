/*
 * Builds a secret store and a preference store over one temporary folder and installs the latter
 * as the shared instance. Construction and restart both go through open, while restart and
 * destruction first flush and clear the shared pointer. Asynchronous calls are run to completion
 * with QCoro::waitFor.
 */
#include "temp_preferences.h"

#include <QCoroTask>
#include <QFile>
#include <QTest>

namespace orvia::test {

namespace temp_preferences_detail {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace temp_preferences_detail

TempPreferences::TempPreferences(Start start)
{
    if (!m_folder.isValid())
        qFatal("TempPreferences: cannot create a temporary folder");
    open(start);
}

TempPreferences::~TempPreferences()
{
    flush();
    // The shared pointer does not own the store, so it is cleared before m_preferences is
    // destroyed and would dangle.
    OrviaPreferences::setShared(nullptr);
}

QString TempPreferences::preferenceFilePath() const
{
    return m_preferences->filePath();
}

bool TempPreferences::flush()
{
    return QCoro::waitFor(m_preferences->flush());
}

void TempPreferences::init()
{
    QCoro::waitFor(m_preferences->init());
}

QByteArray TempPreferences::preferenceFileBytes() const
{
    return temp_preferences_detail::bytesOf(m_preferences->filePath());
}

QByteArray TempPreferences::secretFileBytes() const
{
    return temp_preferences_detail::bytesOf(m_secrets->dataFilePath());
}

void TempPreferences::restart(Start start)
{
    flush();
    OrviaPreferences::setShared(nullptr);
    // Both old stores are let go before open, so the new ones start from what flush left in the
    // folder.
    m_preferences.reset();
    m_secrets.reset();
    open(start);
}

void TempPreferences::open(Start start)
{
    m_secrets = std::make_shared<SecretStore>(SecretStore::Options{
        .folder = m_folder.path(),
        .backend = SecretStore::Backend::EncryptedFile,
        .clock = &m_secretClock,
    });
    m_preferences = std::make_unique<OrviaPreferences>(OrviaPreferences::Options{
        .folder = m_folder.path(),
        .secretStore = m_secrets,
    });
    OrviaPreferences::setShared(m_preferences.get());
    // With NotInitialised the store is already shared, but the test has to call init itself.
    if (start == Start::Initialised)
        init();
}

} // namespace orvia::test
