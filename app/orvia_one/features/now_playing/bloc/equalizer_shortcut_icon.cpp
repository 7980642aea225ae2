/*
 * Turns the streamer's equaliser flag into an icon path and a tap into a route or a toast. Both
 * start from model(), which picks the hardware or the other equaliser by the connection at that
 * moment. Asking the streamer takes time, so refresh() and openDeviceEqualizer() are coroutines
 * that hold a guarded pointer to the controller and test it on resuming, before they touch a
 * member again.
 */
#include "orvia_one/features/now_playing/bloc/equalizer_shortcut_icon.h"

#include "core/detach.h"
#include "orvia_one/router/url_router.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/equalizer_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

EqualizerShortcutIconController::EqualizerShortcutIconController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_enable(m_inputs.savedEnable && m_inputs.savedEnable())
{
    detach(refresh(), u"player.equalizerIcon"_s);
}

std::optional<OrviaDeviceModel> EqualizerShortcutIconController::model() const
{
    return orviaDeviceModelFromConnectionType(
        m_inputs.connection ? m_inputs.connection().type : std::nullopt);
}

QString EqualizerShortcutIconController::icon() const
{
    return m_enable ? u"assets/images/png/eq_ico2.png"_s : u"assets/images/png/ico_eq.png"_s;
}

QCoro::Task<> EqualizerShortcutIconController::refresh()
{
    // Taken before the first wait: the controller may be destroyed while the streamer is being
    // asked, and only this pointer then tells.
    QPointer self(this);
    std::optional<bool> enable;
    if (hasHardwareEqualizer(model())) {
        QCoro::Task<std::optional<bool>> reading = m_inputs.hwEqualizer.fetchEnable();
        enable = co_await std::move(reading);
    } else {
        QCoro::Task<std::optional<EqualizerToggleData>> reading = m_inputs.equalizer.fetchToggle();
        const std::optional<EqualizerToggleData> toggle = co_await std::move(reading);
        if (toggle)
            enable = toggle->enable;
    }
    // The pointer is tested first because m_enable may be read only while the controller lives. An
    // answer equal to the saved flag emits nothing.
    if (!self || !enable || *enable == m_enable)
        co_return;
    m_enable = *enable;
    Q_EMIT changed();
}

void EqualizerShortcutIconController::tap()
{
    if (hasHardwareEqualizer(model()))
        open(u"/setting/hw_equalizer"_s);
    else
        detach(openDeviceEqualizer(), u"player.equalizerOpen"_s);
}

QCoro::Task<> EqualizerShortcutIconController::openDeviceEqualizer()
{
    QPointer self(this);
    QCoro::Task<std::optional<EqualizerVisibilityData>> asking
        = m_inputs.equalizer.fetchVisibility();
    const std::optional<EqualizerVisibilityData> visibility = co_await std::move(asking);
    if (!self)
        co_return;
    // A missing answer counts as usable, so only an explicit refusal gets past here to the toast.
    if (!visibility || visibility->isVisible) {
        open(u"/setting/equalizer"_s);
        co_return;
    }
    if (m_inputs.toasts)
        m_inputs.toasts->show(visibility->msg);
}

void EqualizerShortcutIconController::open(const QString &route)
{
    if (m_inputs.router)
        detach(m_inputs.router->push(route), u"player.equalizerRoute"_s);
}

} // namespace orvia

#include "moc_equalizer_shortcut_icon.cpp"
