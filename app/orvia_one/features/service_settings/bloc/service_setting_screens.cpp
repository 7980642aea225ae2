/*
 * Builds panes and download controllers on request, each as a child of the QML item passed in, so
 * it goes away with that item. A pane is put together from the service's sign-in, a new state
 * holder and the shared inputs. The sync store is a member handed to the holder of each pane, so
 * this object has to outlive them.
 */
#include "orvia_one/features/service_settings/bloc/service_setting_screens.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The store is built from the member, since the parameter has been moved from by then; the
// preferences must not be null.
ServiceSettingScreens::ServiceSettingScreens(ServiceSettingScreenInputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_syncStore(*m_inputs.preferences)
{ }

ServiceSettingScreens::~ServiceSettingScreens() = default;

QHash<QString, UrlRouter::ScreenPage> ServiceSettingScreens::screenPages()
{
    return {{u"QobuzDownloadScreen"_s,
        {u"qrc:/Orvia/Features/ServiceSettings/QobuzDownloadScreen.qml"_s,
            {{u"serviceSettingScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

ServiceSettingPane *ServiceSettingScreens::createPane(QObject *view, const QString &service)
{
    std::optional<SettingService> kind;
    if (service == "tidal"_L1)
        kind = SettingService::Tidal;
    else if (service == "qobuz"_L1)
        kind = SettingService::Qobuz;
    else if (service == "bugs"_L1)
        kind = SettingService::Bugs;
    else if (service == "appleMusic"_L1)
        kind = SettingService::AppleMusic;
    // An unknown name, such as "Tidal" with a capital, ends here with null.
    if (!kind || !m_inputs.services)
        return nullptr;
    // Asked before anything is allocated, so a service without a sign-in leaves nothing to clean
    // up.
    std::optional<ServiceSettingSignIn> signIn = m_inputs.services->signInOf(*kind);
    if (!signIn)
        return nullptr;
    // Has no parent yet; the pane's constructor takes it over.
    auto *bloc = new ServiceSettingBloc(ServiceSettingProfile::of(*kind),
        m_inputs.services->callsOf(*kind), m_syncStore, *m_inputs.clock);
    return new ServiceSettingPane({.bloc = bloc,
                                      .signIn = std::move(*signIn),
                                      .context = m_inputs.context.get(),
                                      .toasts = m_inputs.toasts,
                                      .dialogs = m_inputs.dialogs},
        view);
}

QobuzDownloadController *ServiceSettingScreens::createDownloads(QObject *page)
{
    std::function<std::optional<QString>()> controlApiBase;
    if (m_inputs.context) {
        // Holds its own share of the context, so the context lives as long as the function does.
        // Without a context the function stays empty.
        controlApiBase = [context = m_inputs.context] { return context->controlApiBase(); };
    }
    return new QobuzDownloadController(
        m_inputs.downloads, std::move(controlApiBase), *m_inputs.clock, page);
}

} // namespace orvia

#include "moc_service_setting_screens.cpp"
