/*
 * Builds the view or controller behind each device settings page when the page asks for it. A
 * factory first checks the inputs it cannot do without and returns null if one is missing, so
 * callers must expect null. It then creates the object as a child of the page, keeps it under C++
 * ownership and, for all but the hardware equalizer, starts the first load. Callbacks handed out
 * hold weak pointers to the player, router and volume controller, because they may run after those
 * are gone.
 */
#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"

#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/device_settings/bloc/equalizer_detail_view.h"
#include "orvia_one/features/device_settings/bloc/equalizer_view.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_view.h"
#include "orvia_one/features/device_settings/bloc/in_out_common_view.h"
#include "orvia_one/features/device_settings/bloc/in_out_sub_setting_args.h"
#include "orvia_one/features/device_settings/bloc/input_sub_setting_controller.h"
#include "orvia_one/features/device_settings/bloc/output_sub_setting_controller.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"

#include "core/detach.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DeviceSettingsScreens::DeviceSettingsScreens(QObject *parent) : QObject(parent)
{ }

DeviceSettingsScreens::~DeviceSettingsScreens() = default;

QHash<QString, UrlRouter::ScreenPage> DeviceSettingsScreens::screenPages()
{
    // Every page receives this object under the same property name. The variant holds a bare
    // pointer, so this object must outlive the pages made from the table.
    const QVariantMap properties
        = {{u"deviceSettingsScreens"_s, QVariant::fromValue<QObject *>(this)}};
    return {
        {u"EqualizerScreen"_s,
            {u"qrc:/Orvia/Features/DeviceSettings/EqualizerScreen.qml"_s, properties}},
        {u"EqualizerDetailScreen"_s,
            {u"qrc:/Orvia/Features/DeviceSettings/EqualizerDetailScreen.qml"_s, properties}},
        {u"HwEqualizerScreen"_s,
            {u"qrc:/Orvia/Features/DeviceSettings/HwEqualizerScreen.qml"_s, properties}},
        {u"InOutCommonScreen"_s,
            {u"qrc:/Orvia/Features/DeviceSettings/InOutCommonScreen.qml"_s, properties}},
        {u"InputSubSettingScreen"_s,
            {u"qrc:/Orvia/Features/DeviceSettings/InputSubSettingScreen.qml"_s, properties}},
        {u"OutputSubSettingScreen"_s,
            {u"qrc:/Orvia/Features/DeviceSettings/OutputSubSettingScreen.qml"_s, properties}},
    };
}

bool DeviceSettingsScreens::hasEqualizer() const
{
    // Guards both equalizer factories, which dereference these pointers. The detail view uses no
    // clock but is refused without one all the same.
    return m_inputs.equalizer && m_inputs.equalizerStore && m_inputs.clock;
}

EqualizerView *DeviceSettingsScreens::createEqualizerView(QObject *page)
{
    if (!hasEqualizer() || !page)
        return nullptr;
    auto *bloc = new EqualizerBloc({.interceptor = *m_inputs.equalizer,
        .store = *m_inputs.equalizerStore,
        .clock = *m_inputs.clock});
    auto *view = new EqualizerView(
        {.bloc = bloc, .toasts = m_inputs.toasts, .router = m_inputs.router}, page);
    // The view lives as long as its parent `page`; explicit C++ ownership keeps the QML engine's
    // garbage collector from deleting it as well.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    // Added last, so the view already exists when the load begins.
    bloc->add(EqualizerLoadEvent{});
    return view;
}

EqualizerDetailView *DeviceSettingsScreens::createEqualizerDetailView(QObject *page, int pageKey)
{
    if (!hasEqualizer() || !page)
        return nullptr;
    auto *bloc = new EqualizerDetailBloc(
        {.interceptor = *m_inputs.equalizer, .store = *m_inputs.equalizerStore});
    auto *view = new EqualizerDetailView(
        {.bloc = bloc, .dialogs = m_inputs.dialogs, .router = m_inputs.router, .pageKey = pageKey},
        page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    bloc->add(EqualizerDetailLoadEvent{});
    return view;
}

HwEqualizerView *DeviceSettingsScreens::createHwEqualizerView(
    QObject *page, int pageKey, const QString &location)
{
    if (!m_inputs.hwEqualizer || !page)
        return nullptr;
    // The route's own reading of the location, when the page is on one of the router's stacks.
    std::optional<bool> routed;
    // Without a router, or with a key on none of its stacks, there is no navigator and `routed`
    // stays empty.
    if (PageStackNavigator *navigator
        = m_inputs.router ? m_inputs.router->navigatorOf(pageKey) : nullptr) {
        for (const RoutePage &shown : navigator->pages()) {
            // An argument that is present decides even when it is false; only a missing one leaves
            // the choice to the location.
            if (shown.key == pageKey && shown.screen.arguments.contains(u"dsp"_s))
                routed = shown.screen.arguments.value(u"dsp"_s).toBool();
        }
    }
    // The fallback accepts exactly "1": a location ending in "?dsp=1" opens the DSP page, while
    // "?dsp=true" or no query does not.
    const bool dsp
        = routed.value_or(QUrlQuery(QUrl(location).query()).queryItemValue(u"dsp"_s) == u"1"_s);
    // The bloc and the view get the same `dsp` value, so they cannot disagree about which page
    // this is. No load event is added here, unlike in the other view factories.
    auto *view = new HwEqualizerView({.bloc = new HwEqualizerBloc(*m_inputs.hwEqualizer, dsp),
                                         .dspPage = dsp,
                                         .toasts = m_inputs.toasts,
                                         .dialogs = m_inputs.dialogs,
                                         .router = m_inputs.router,
                                         .pageKey = pageKey,
                                         .guard = m_inputs.leaveGuard},
        page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

InOutCommonView *DeviceSettingsScreens::createInOutCommonView(QObject *page)
{
    // Only these are required. Dialogs, toasts, router and volume are passed on as they are, null
    // included.
    if (!m_inputs.inOutSetting || !m_inputs.events || !m_inputs.clock || !page)
        return nullptr;
    // The callback below may outlive the player; the pointer then turns null and the answer is
    // "not playing".
    QPointer<const AbstractPlayerBloc> player(m_inputs.player);
    auto *bloc = new InOutCommonBloc({.interceptor = m_inputs.inOutSetting,
        .events = m_inputs.events,
        .clock = m_inputs.clock,
        .isPlaying = [player] { return player && player->state().playback.isPlaying; },
        .volume = m_inputs.volume});
    auto *view = new InOutCommonView({.bloc = bloc,
                                         .interceptor = m_inputs.inOutSetting,
                                         .dialogs = m_inputs.dialogs,
                                         .toasts = m_inputs.toasts,
                                         .router = m_inputs.router,
                                         .events = m_inputs.events},
        page);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    bloc->add(InOutCommonLoadEvent{.showLoading = true});
    return view;
}

std::function<void()> DeviceSettingsScreens::popper(int pageKey) const
{
    // The callback captures the router weakly and the key by value, not this object, so it can
    // still be called after either object is gone.
    QPointer<UrlRouter> router(m_inputs.router);
    return [router, pageKey] {
        if (!router)
            return;
        if (PageStackNavigator *navigator = router->navigatorOf(pageKey)) {
            // Pops only while the page is still on top. A late close, after the user has left or
            // another page has opened above it, would otherwise remove the wrong page.
            if (navigator->top() && navigator->top()->key == pageKey)
                navigator->pop();
        }
    };
}

InputSubSettingController *DeviceSettingsScreens::createInputSubSettingController(
    QObject *page, const QVariant &args, int pageKey)
{
    // The variant must hold exactly this type. An empty or merely convertible one gives null,
    // where value() would quietly hand back default arguments.
    if (!m_inputs.inOutSetting || !page
        || args.metaType() != QMetaType::fromType<InputSubSettingArgs>())
        return nullptr;
    auto *controller = new InputSubSettingController(
        {.interceptor = m_inputs.inOutSetting,
            .modelCode = args.value<InputSubSettingArgs>().modelCode,
            .events = m_inputs.events,
            .toasts = m_inputs.toasts,
            .close = popper(pageKey)},
        page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    controller->reload(false);
    return controller;
}

OutputSubSettingController *DeviceSettingsScreens::createOutputSubSettingController(
    QObject *page, const QVariant &args, int pageKey)
{
    if (!m_inputs.inOutSetting || !page
        || args.metaType() != QMetaType::fromType<OutputSubSettingArgs>())
        return nullptr;
    const OutputSubSettingArgs read = args.value<OutputSubSettingArgs>();
    // Shared by the three volume callbacks below; each does nothing when there is no volume
    // controller or it has been destroyed.
    QPointer<VolumeHardwareController> volume(m_inputs.volume);
    auto *controller = new OutputSubSettingController(
        {.interceptor = m_inputs.inOutSetting,
            .deviceCode = read.modelCode,
            .subType = read.subType,
            .events = m_inputs.events,
            .dialogs = m_inputs.dialogs,
            .toasts = m_inputs.toasts,
            .close = popper(pageKey),
            .applyFromDigitalVolume =
                [volume](int mode) {
                    if (volume)
                        volume->applyFromDigitalVolume(mode);
                },
            .applyPreoutBlocked =
                [volume](bool blocked) {
                    if (volume)
                        volume->applyPreoutBlocked(blocked);
                },
            .refreshVolumeMeta =
                [volume] {
                    // The callback returns nothing and cannot await the task, so the refresh is
                    // detached and runs on by itself.
                    if (volume)
                        detach(volume->refreshVolumeMeta(), u"in/out volume refresh"_s);
                }},
        page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    // The first read starts once the controller is fully set up, its close and volume callbacks
    // included.
    controller->reload(false);
    return controller;
}

} // namespace orvia

#include "moc_device_settings_screens.cpp"
