#pragma once

#include "engine/method_channel.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace orvia::engine {
class EngineHost;
class PluginRegistrar;
} // namespace orvia::engine

namespace orvia::runner {

// The plug-ins the runner registers on an engine, in registration order. Only the deep-link
// plug-in has a body here; the others register without channel handlers, so the app's calls to
// them answer not-implemented and the app uses its own implementations.
[[nodiscard]] const QStringList &pluginRegistrationNames();

inline constexpr char DeepLinkChannelName[] = "orvia/deep_link";

// Links that open the program. On "orvia/deep_link" the app may ask "getInitialLink": the
// first command-line argument of this process, or null when it has none. Each link that a later
// start hands over reaches the app as "onLink" with the link text, not waited for.
class DeepLinkPlugin
{
public:
    explicit DeepLinkPlugin(QByteArray initialLink);

    void registerWith(engine::PluginRegistrar &registrar);
    // Removes the channel handler; call it before the engine it was registered with stops.
    void unregister();
    // Sends `link` to the app; nothing for an empty one.
    void deliverLink(const QByteArray &link);

private:
    Q_DISABLE_COPY_MOVE(DeepLinkPlugin)

    QByteArray m_initialLink;
    std::optional<engine::MethodChannel> m_channel;
};

// Registers the plug-ins on `host` in order, the deep-link one with `deepLink`.
void registerPlugins(engine::EngineHost &host, DeepLinkPlugin &deepLink);

} // namespace orvia::runner
