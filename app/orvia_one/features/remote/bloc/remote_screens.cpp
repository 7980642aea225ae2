/*
 * Maps the remote feature's route names to their QML pages and builds the C++ controller each page
 * asks for. Pages receive this object as the "remoteScreens" property and call the matching create
 * method with themselves as the argument. The inputs must have been set by then, otherwise the
 * page gets null.
 */
#include "orvia_one/features/remote/bloc/remote_screens.h"

#include "orvia_one/router/stack_view_follower.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RemoteScreens::RemoteScreens(QObject *parent) : QObject(parent)
{ }

RemoteScreens::~RemoteScreens() = default;

QHash<QString, UrlRouter::ScreenPage> RemoteScreens::screenPages()
{
    // Stored as a plain QObject pointer, not an owning one, so this object must outlive the pages
    // that use it.
    const QVariantMap properties = {{u"remoteScreens"_s, QVariant::fromValue<QObject *>(this)}};
    // The state the settings page read goes with the status page, so it is drawn at once and
    // the amplifier is asked again at the address it was read from.
    QVariantMap status = properties;
    status.insert(QString::fromLatin1(ScreenRouteArgumentsKey),
        QStringList{u"modelCode"_s, u"ampAddress"_s, u"ampAllData"_s});
    return {
        {u"RemoteControlScreen"_s,
            {u"qrc:/Orvia/Features/Remote/RemoteControlScreen.qml"_s, properties}},
        {u"AmpSettingScreen"_s, {u"qrc:/Orvia/Features/Remote/AmpSettingScreen.qml"_s, properties}},
        {u"AmpCurrentStatusScreen"_s,
            {u"qrc:/Orvia/Features/Remote/AmpCurrentStatusScreen.qml"_s, status}},
    };
}

RemoteControlScreen *RemoteScreens::createRemoteControlScreen(QObject *page)
{
    // These three are needed by the screen without a null test, so it is not built lacking one.
    // The page is required because it becomes the parent that deletes the screen.
    if (!m_inputs.remote || !m_inputs.amp || !m_inputs.clock || !page)
        return nullptr;
    // The inputs are copied into the screen, so a later setInputs reaches only screens made
    // afterwards.
    auto *screen = new RemoteControlScreen(m_inputs, page);
    // Keeps QML's garbage collector from deleting an object that its parent page already owns.
    QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    return screen;
}

AmpSettingView *RemoteScreens::createAmpSettingView(QObject *page)
{
    if (!m_ampInputs.makeBloc || !m_ampInputs.remoteAmp || !page)
        return nullptr;
    auto *view = new AmpSettingView(m_ampInputs, page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

AmpCurrentStatusView *RemoteScreens::createAmpCurrentStatusView(
    QObject *page, const QString &model, const QString &ip, const QVariant &ampAll)
{
    // The router is not required here and is passed on even when null; only the amplifier and the
    // page are.
    if (!m_ampInputs.amp || !page)
        return nullptr;
    auto *view = new AmpCurrentStatusView({.amp = m_ampInputs.amp,
                                              .router = m_ampInputs.router,
                                              .model = model,
                                              .ip = ip,
                                              .ampAll = ampAll},
        page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

} // namespace orvia

#include "moc_remote_screens.cpp"
