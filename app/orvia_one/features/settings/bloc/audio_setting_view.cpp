/*
 * Drives the audio pane: the play type row, the equaliser rows and the way to their pages. The
 * play type is loaded by a bloc the view owns, and a choice from the dialog goes back to it as an
 * event whose completer delivers the result. Which rows appear is derived from the connection type
 * handed in at construction. The equaliser page opens only after the visibility check, if there is
 * one, has not refused it; navigation goes through push(), which does nothing without a router.
 */
#include "orvia_one/features/settings/bloc/audio_setting_view.h"

#include "core/capped_text.h"
#include "core/detach.h"
#include "models/orvia_device_model.h"
#include "orvia_one/features/settings/bloc/music_play_type_bloc.h"
#include "orvia_one/router/url_router.h"
#include "services/records/equalizer_records.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/equalizer_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QUrl DescriptionContent(
    u"qrc:/Orvia/Features/Settings/MusicPlayTypeDescriptionContent.qml"_s);

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// `inputs` is moved from first, so the bloc has to be built from m_inputs. This relies on m_inputs
// being declared before m_bloc in the class.
AudioSettingView::AudioSettingView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_bloc(new MusicPlayTypeBloc(m_inputs.playType, m_inputs.events, this))
{
    // Connected before the load is asked for, so that no state change of the loading is missed.
    connect(m_bloc, &BlocBase::stateChanged, this, &AudioSettingView::changed);
    m_bloc->add(MusicPlayTypeLoadEvent{});
}

AudioSettingView::~AudioSettingView()
{
    // Done while the view is still whole; as a child the bloc is deleted only later, in the
    // QObject destructor.
    m_bloc->close();
}

QString AudioSettingView::playTypeKey() const
{
    return m_bloc->state().isLoading ? QString() : musicPlayTypeLabelKey(m_bloc->state().current);
}

bool AudioSettingView::showsHardwareEqualizer() const
{
    // The connection is never changed after construction, which is what allows these row
    // properties to be CONSTANT.
    return hasHardwareEqualizer(orviaDeviceModelFromConnectionType(m_inputs.connection.type));
}

bool AudioSettingView::showsEqualizer() const
{
    const std::optional<OrviaDeviceModel> model
        = orviaDeviceModelFromConnectionType(m_inputs.connection.type);
    // A model with the hardware equaliser is excluded, so the pane never shows both kinds of row
    // for one device.
    return hasEqualizer(model) && !hasHardwareEqualizer(model);
}

bool AudioSettingView::showsSourceVolume() const
{
    return hasSourceVolumeSettings(orviaDeviceModelFromConnectionType(m_inputs.connection.type));
}

QCoro::Task<bool> AudioSettingView::blocToSetType(int code)
{
    // The event takes a copy of the completer and the caller gets its future, so whoever handles
    // the event answers the caller through that copy.
    const Completer<bool> reply;
    m_bloc->add(MusicPlayTypeSetEvent{.code = code, .completer = reply});
    return reply.future();
}

void AudioSettingView::openPlayTypeSelect()
{
    detach(selectFlow(), u"settings.playTypeSelect"_s);
}

QCoro::Task<> AudioSettingView::selectFlow()
{
    if (!m_inputs.dialogs)
        co_return;
    QPointer self(this);
    QList<VuruzIridoPickerOption<int>> options;
    for (const MusicPlayTypeOption &option : musicPlayTypeOptions())
        options.append({.value = option.code, .label = qtTrId(option.labelKey)});
    // Copied before the dialog opens: it is both the preselected row and what the pick is compared
    // with, even if the state changes meanwhile.
    const int current = m_bloc->state().current;
    QCoro::Task<std::optional<int>> shown = m_inputs.dialogs->showVuruzIridoPickerDialog<int>(
        qtTrId("cancel"), qtTrId("confirm"), current, options, qtTrId("music_play_type"));
    const std::optional<int> picked = co_await std::move(shown);
    // Confirming the type already set sends nothing to the streamer: with current 2, a pick of 2
    // ends here.
    if (!self || !picked || *picked == current)
        co_return;
    QCoro::Task<bool> setting = blocToSetType(*picked);
    co_await std::move(setting);
}

void AudioSettingView::openPlayTypeDescription()
{
    if (!m_inputs.dialogs)
        return;
    // Two parallel lists filled in one loop: entry i of one belongs to entry i of the other, so
    // both must be appended together.
    QStringList labels;
    QStringList descriptions;
    for (const MusicPlayTypeOption &option : musicPlayTypeOptions()) {
        labels.append(qtTrId(option.labelKey));
        descriptions.append(qtTrId(option.descriptionKey));
    }
    detach(m_inputs.dialogs->showOrviaDialog({.title = qtTrId("music_play_type"),
               .content = DescriptionContent,
               .contentProperties = {{u"labels"_s, labels}, {u"descriptions"_s, descriptions}},
               .confirmText = qtTrId("confirm")}),
        u"settings.playTypeDescription"_s);
}

void AudioSettingView::openEqualizer()
{
    detach(equalizerFlow(), u"settings.equalizer"_s);
}

QCoro::Task<> AudioSettingView::equalizerFlow()
{
    // Stays empty when there is nobody to ask and also when the fetch brings nothing. Both count
    // as permission below; only an explicit isVisible of false keeps the page shut.
    std::optional<EqualizerVisibilityData> visibility;
    QPointer self(this);
    if (m_inputs.equalizer) {
        QCoro::Task<std::optional<EqualizerVisibilityData>> reading
            = m_inputs.equalizer->fetchVisibility();
        visibility = co_await std::move(reading);
        // The streamer may take its time to answer, and the router and toasts below are reached
        // through the view.
        if (!self)
            co_return;
    }
    if (!visibility || visibility->isVisible) {
        push(u"/setting/equalizer"_s);
        co_return;
    }
    if (!m_inputs.toasts)
        co_return;
    // The streamer's reason, cut to a name's length; a refusal without one still says why.
    const QString reason = cappedText(visibility->msg).trimmed();
    if (reason.isEmpty())
        m_inputs.toasts->showKey(u"equalizer_unavailable"_s);
    else
        m_inputs.toasts->show(reason);
}

void AudioSettingView::openHardwareEqualizer(bool dspPage)
{
    // The DSP page is the same route with a query, so both rows lead to one screen.
    push(dspPage ? u"/setting/hw_equalizer?dsp=1"_s : u"/setting/hw_equalizer"_s);
}

void AudioSettingView::openSourceVolume()
{
    push(u"/setting/source_volume"_s);
}

void AudioSettingView::push(const QString &location)
{
    // Detached because the callers are plain functions that do not wait for the navigation to end.
    if (m_inputs.router)
        detach(m_inputs.router->push(location), u"settings.audioPush"_s);
}

} // namespace orvia

#include "moc_audio_setting_view.cpp"
