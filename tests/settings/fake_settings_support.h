#pragma once

// Fakes of what the settings panes ask of the app, shared by the settings tests: the test's own
// streamer and language, and a desktop that writes down what it was handed.

#include "orvia_one/features/settings/bloc/settings_support.h"

#include <QList>

namespace orvia::test {

// The streamer and the interface language, read from the test's own fields as they are now.
class FakeSettingsContext final : public SettingsContext
{
public:
    FakeSettingsContext(const DeviceConnection &connection, const QString &language)
        : m_connection(connection), m_language(language)
    { }

    DeviceConnection connection() const override { return m_connection; }
    QString languageCode() const override { return m_language; }

private:
    const DeviceConnection &m_connection;
    const QString &m_language;
};

// Writes down the files revealed and the addresses opened (each opens); a link has an
// application when its scheme is one of `schemesWithApps`.
class FakeSettingsDesktop final : public SettingsDesktop
{
public:
    QStringList revealed = {};
    QList<QUrl> opened = {};
    QStringList schemesWithApps = {};

    void revealFiles(const QStringList &paths) override { revealed.append(paths); }

    bool openExternally(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }

    bool canOpenLink(const QUrl &url) const override
    {
        return schemesWithApps.contains(url.scheme());
    }
};

} // namespace orvia::test
