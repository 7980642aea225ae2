/*
 * Reads and sets the brightness of the screen and of the AOD, in a bloc and the view that puts it
 * before QML. The view asks for a load at once, then turns slider positions into whole values and
 * sends an event only when the value differs from the state. The bloc emits a changed value before
 * it awaits the call that sets it, so the slider does not wait for the device.
 */
#include "orvia_one/features/settings/bloc/brightness_setting_bloc.h"

#include "services/streamer/orvia_display_setting_dio_service.h"
#include "usecases/setting_use_cases.h"

#include <QtMath>

#include <algorithm>

namespace orvia {

BrightnessSettingBloc::BrightnessSettingBloc(DisplaySettingUseCases &interceptor, QObject *parent)
    : Bloc({}, parent), m_interceptor(interceptor)
{
    on(&BrightnessSettingBloc::onLoad);
    on(&BrightnessSettingBloc::onChangeScreen);
    on(&BrightnessSettingBloc::onChangeAod);
}

BrightnessSettingBloc::~BrightnessSettingBloc() = default;

QCoro::Task<> BrightnessSettingBloc::onLoad(BrightnessSettingLoadEvent, Emitter emitter)
{
    // A copy of the present state, so the old values stay readable while the flag is up.
    BrightnessSettingState loading = state();
    loading.isLoading = true;
    emitter(loading);
    const std::optional<DisplayBrightnessData> data = co_await m_interceptor.fetchBrightness();
    // The bloc may have finished during the fetch; nothing may be emitted after that.
    if (emitter.isDone())
        co_return;
    // Read again after the await, since `loading` may be out of date by now. When no data came,
    // only the flag is cleared and the values held at this point stay.
    BrightnessSettingState next = state();
    next.isLoading = false;
    if (data) {
        next.brightness = data->brightness;
        next.aodBrightness = data->aodBrightness;
    }
    emitter(next);
}

QCoro::Task<> BrightnessSettingBloc::onChangeScreen(
    BrightnessSettingChangeScreenEvent event, Emitter emitter)
{
    BrightnessSettingState next = state();
    next.brightness = event.brightness;
    emitter(next);
    // The flag says which of the two is meant: false goes with the screen value in the last
    // argument, true with the AOD value in the middle one, and the other is left empty.
    co_await m_interceptor.setBrightness(false, std::nullopt, event.brightness);
}

QCoro::Task<> BrightnessSettingBloc::onChangeAod(
    BrightnessSettingChangeAodEvent event, Emitter emitter)
{
    BrightnessSettingState next = state();
    next.aodBrightness = event.aodBrightness;
    emitter(next);
    co_await m_interceptor.setBrightness(true, event.aodBrightness, std::nullopt);
}

BrightnessSettingView::BrightnessSettingView(DisplaySettingUseCases &interceptor, QObject *parent)
    : QObject(parent), m_bloc(new BrightnessSettingBloc(interceptor, this))
{
    connect(m_bloc, &BlocBase::stateChanged, this, &BrightnessSettingView::changed);
    // Comes after the connect, so the pane hears of the loading state too.
    m_bloc->add(BrightnessSettingLoadEvent{});
}

BrightnessSettingView::~BrightnessSettingView() = default;

bool BrightnessSettingView::loading() const
{
    return m_bloc->state().isLoading;
}

int BrightnessSettingView::brightness() const
{
    return m_bloc->state().brightness;
}

int BrightnessSettingView::aodBrightness() const
{
    return m_bloc->state().aodBrightness;
}

int BrightnessSettingView::brightnessPosition() const
{
    // The state may hold a value outside the slider's range, as fetched data is taken over
    // unchecked; brightness() returns it as it is, while the handle stays on the track.
    return std::clamp(m_bloc->state().brightness, 0, MaxBrightness);
}

int BrightnessSettingView::aodPosition() const
{
    return std::clamp(m_bloc->state().aodBrightness, 0, MaxBrightness);
}

void BrightnessSettingView::moveScreen(qreal position)
{
    // Rounded first, then limited: 41.6 gives 42, and -0.7 rounds to -1 and ends as 0.
    const int value = std::clamp(qRound(position), 0, MaxBrightness);
    // A drag reports many positions that round to the same number; those equal to the state add no
    // event and so cause no call to the device.
    if (value != m_bloc->state().brightness)
        m_bloc->add(BrightnessSettingChangeScreenEvent{.brightness = value});
}

void BrightnessSettingView::moveAod(qreal position)
{
    const int value = std::clamp(qRound(position), 0, MaxBrightness);
    // Compared with the AOD value alone, so the two sliders move independently.
    if (value != m_bloc->state().aodBrightness)
        m_bloc->add(BrightnessSettingChangeAodEvent{.aodBrightness = value});
}

} // namespace orvia

#include "moc_brightness_setting_bloc.cpp"
