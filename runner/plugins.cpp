/*
 * Asks the engine host for a registrar under each plug-in name and gives one of them, the
 * deep-link plug-in's, a method channel. That channel works both ways: the app pulls the first
 * link with a call, and later links are pushed to it. Pushing works only between registerWith and
 * unregister, because the channel exists only then.
 */
#include "runner/plugins.h"

#include "engine/engine_host.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

namespace plugins_detail {

const QString DeepLinkPluginName = u"DeepLinkPlugin"_s;

} // namespace plugins_detail

using namespace plugins_detail;

const QStringList &pluginRegistrationNames()
{
    static const QStringList names{
        DeepLinkPluginName,
        u"MdnsBrowserPlugin"_s,
        u"ConnectivityPlugin"_s,
        u"SecondaryWindowPlugin"_s,
        u"FileSelectorPlugin"_s,
        u"AppInitializationKitPlugin"_s,
        u"PermissionPlugin"_s,
        u"SharePlugin"_s,
        u"UrlLauncherPlugin"_s,
        u"WebViewPlugin"_s,
    };
    return names;
}

DeepLinkPlugin::DeepLinkPlugin(QByteArray initialLink) : m_initialLink(std::move(initialLink))
{ }

void DeepLinkPlugin::unregister()
{
    if (m_channel)
        m_channel->setMethodCallHandler({});
    m_channel.reset();
}

void DeepLinkPlugin::registerWith(engine::PluginRegistrar &registrar)
{
    m_channel.emplace(registrar.messenger(), QString::fromLatin1(DeepLinkChannelName));
    // The handler holds its own copy of the link, so it does not reach back into the plug-in, and
    // asking twice gives the same answer.
    m_channel->setMethodCallHandler([initial = m_initialLink](const engine::MethodCall &call,
                                        const engine::MethodResponder &responder) {
        if (call.method != u"getInitialLink"_s) {
            responder.notImplemented();
            return;
        }
        responder.success(initial.isEmpty() ? QVariant() : QVariant(QString::fromUtf8(initial)));
    });
}

void DeepLinkPlugin::deliverLink(const QByteArray &link)
{
    // A link that comes before registration or after unregister is dropped, not queued.
    if (m_channel && !link.isEmpty())
        m_channel->invokeMethod(u"onLink"_s, QString::fromUtf8(link));
}

void registerPlugins(engine::EngineHost &host, DeepLinkPlugin &deepLink)
{
    for (const QString &name : pluginRegistrationNames()) {
        engine::PluginRegistrar &registrar = host.registrarForPlugin(name);
        if (name == DeepLinkPluginName)
            deepLink.registerWith(registrar);
    }
}

} // namespace orvia::runner
