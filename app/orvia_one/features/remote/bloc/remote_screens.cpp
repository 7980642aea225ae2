#include "orvia_one/features/remote/bloc/remote_screens.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RemoteScreens::RemoteScreens(QObject *parent) : QObject(parent)
{ }

RemoteScreens::~RemoteScreens() = default;

QHash<QString, UrlRouter::ScreenPage> RemoteScreens::screenPages()
{
    const QVariantMap properties = {{u"remoteScreens"_s, QVariant::fromValue<QObject *>(this)}};
    return {
        {u"RemoteControlScreen"_s,
            {u"qrc:/Orvia/Features/Remote/RemoteControlScreen.qml"_s, properties}},
    };
}

RemoteControlScreen *RemoteScreens::createRemoteControlScreen(QObject *page)
{
    if (!m_inputs.remote || !m_inputs.amp || !m_inputs.clock || !page)
        return nullptr;
    auto *screen = new RemoteControlScreen(m_inputs, page);
    QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    return screen;
}

} // namespace orvia

#include "moc_remote_screens.cpp"
