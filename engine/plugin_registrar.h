#pragma once

#include <QString>

namespace orvia::engine {

class EngineHost;
class Messenger;

// What a plug-in registers itself with: its name, the runner's end of the method channels and
// the engine host. A plug-in that has nothing to offer on this platform registers and installs
// no handler, so calls on its channels answer not-implemented and the app uses its own way.
class PluginRegistrar
{
public:
    PluginRegistrar(QString name, EngineHost &host);

    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] Messenger &messenger() const;
    [[nodiscard]] EngineHost &host() const { return *m_host; }

private:
    QString m_name;
    EngineHost *m_host;
};

} // namespace orvia::engine
