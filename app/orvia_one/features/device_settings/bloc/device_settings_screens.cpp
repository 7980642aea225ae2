#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"

#include "orvia_one/features/device_settings/bloc/equalizer_detail_view.h"
#include "orvia_one/features/device_settings/bloc/equalizer_view.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DeviceSettingsScreens::DeviceSettingsScreens(QObject *parent) : QObject(parent)
{ }

DeviceSettingsScreens::~DeviceSettingsScreens() = default;

QHash<QString, UrlRouter::ScreenPage> DeviceSettingsScreens::screenPages()
{
    const QVariantMap properties
        = {{u"deviceSettingsScreens"_s, QVariant::fromValue<QObject *>(this)}};
    return {
        {u"EqualizerScreen"_s,
            {u"qrc:/Orvia/Features/DeviceSettings/EqualizerScreen.qml"_s, properties}},
        {u"EqualizerDetailScreen"_s,
            {u"qrc:/Orvia/Features/DeviceSettings/EqualizerDetailScreen.qml"_s, properties}},
    };
}

bool DeviceSettingsScreens::hasEqualizer() const
{
    return m_inputs.equalizer && m_inputs.equalizerStore && m_inputs.clock;
}

EqualizerView *DeviceSettingsScreens::createEqualizerView(QObject *page)
{
    if (!hasEqualizer() || !page)
        return nullptr;
    auto *bloc = new EqualizerBloc(
        {.interceptor = *m_inputs.equalizer, .store = *m_inputs.equalizerStore, .clock = *m_inputs.clock});
    auto *view = new EqualizerView(
        {.bloc = bloc, .toasts = m_inputs.toasts, .router = m_inputs.router}, page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    bloc->add(EqualizerLoadEvent{});
    return view;
}

EqualizerDetailView *DeviceSettingsScreens::createEqualizerDetailView(QObject *page, int pageKey)
{
    if (!hasEqualizer() || !page)
        return nullptr;
    auto *bloc = new EqualizerDetailBloc(
        {.interceptor = *m_inputs.equalizer, .store = *m_inputs.equalizerStore});
    auto *view = new EqualizerDetailView({.bloc = bloc,
                                             .dialogs = m_inputs.dialogs,
                                             .router = m_inputs.router,
                                             .pageKey = pageKey},
        page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    bloc->add(EqualizerDetailLoadEvent{});
    return view;
}

} // namespace orvia

#include "moc_device_settings_screens.cpp"
