/*
 * Connects the FM bloc, the tuning wheel, the preset labels and the dialogs into one object for
 * the screen. User actions start coroutines that send requests through the inherited bloc helpers;
 * the bloc's state change comes back through stateChanged, which derives m_display, the copy the
 * getters, the presets and the wheel read. A timer polls the tuner while the page is active and
 * its window shown. Flows that wait guard themselves with a QPointer, because the screen can be
 * destroyed before they resume.
 */
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_screen.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/orvia_fm_use_cases.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<bool> neverSkip()
{
    co_return false;
}

bool succeeded(const ResultValue<bool> &reply)
{
    // An empty result does not equal true, so a request that failed or was not sent counts as not
    // succeeded.
    return reply.data == true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The inputs are copied into the delegated call, not moved, because the bloc argument beside them
// reads them too and the evaluation order is not fixed.
OrviaFmScreen::OrviaFmScreen(Inputs inputs, QObject *parent)
    : OrviaFmScreen(inputs,
        std::make_unique<OrviaFmBloc>(
            OrviaFmBloc::Inputs{.fm = inputs.fm, .events = inputs.events, .clock = inputs.clock}),
        parent)
{ }

OrviaFmScreen::OrviaFmScreen(Inputs inputs, std::unique_ptr<OrviaFmBloc> bloc, QObject *parent)
    : QObject(parent)
    , OrviaFmWithBloc(*bloc)
    , m_inputs(std::move(inputs))
    , m_layout(new OrviaFmLayout(this))
    , m_presets(new OrviaFmPresetModel(this))
{
    // The base class keeps just a reference, so ownership passes to the QObject tree here. As a
    // child, the bloc is still alive while the destructor body runs and can be closed there.
    bloc.release()->setParent(this);
    m_display = fmBloc().state();
    m_previous = fmBloc().state();
    // The wheel reads m_display through a callback, so that is filled first. Its drag sign is 1 on
    // a tablet and -1 elsewhere.
    m_wheel = new OrviaFmTuneWheel(
        {.clock = m_inputs.clock,
            .state = [this]() -> const OrviaFmState & { return m_display; },
            .dragSign = m_inputs.tablet ? 1 : -1,
            .playIndex = [this](int position) { blocToPlayIndex(position); },
            .setHz = [this](double hz) { detach(blocToSetHz(hz), u"fm.setHz"_s); },
            .frameTicks = m_inputs.frameTicks},
        this);
    connect(&fmBloc(), &BlocBase::stateChanged, this, &OrviaFmScreen::stateChanged);
    connect(m_wheel, &OrviaFmTuneWheel::changed, this, &OrviaFmScreen::changed);

    std::function<QCoro::Task<bool>()> shouldSkip = m_inputs.shouldSkipBackgroundRefresh;
    // Without a hook from outside, a resume refresh is never skipped; the callback passed on is
    // thus never empty.
    if (!shouldSkip)
        shouldSkip = neverSkip;
    m_resume = new AppResumeRefresh(
        {.events = m_inputs.events,
            .isActive = [this] { return m_active; },
            .shouldSkip = std::move(shouldSkip),
            .onAppResumed = [this] { detach(blocToFetch(), u"fm.resumeFetch"_s); }},
        this);
    // The window shown again polls; minimised or hidden it does not. Focus plays no part.
    m_lifecycle.push_back(m_inputs.events.subscribe<AppResumedEvent>(
        this, [this](const AppResumedEvent &) { setWindowShown(true); }));
    m_lifecycle.push_back(m_inputs.events.subscribe<AppPausedEvent>(
        this, [this](const AppPausedEvent &) { setWindowShown(false); }));
    m_lifecycle.push_back(m_inputs.events.subscribe<AppHiddenEvent>(
        this, [this](const AppHiddenEvent &) { setWindowShown(false); }));
    followPolling();
    detach(loadInitial(), u"fm.loadInitial"_s);
}

OrviaFmScreen::~OrviaFmScreen()
{
    // Order matters: dropping the subscriptions first keeps a lifecycle event from starting the
    // poll again, and the wheel and timer, whose callbacks reach the bloc, stop before it is
    // closed.
    m_lifecycle.clear();
    m_wheel->stop();
    stopPolling();
    fmBloc().close();
}

bool OrviaFmScreen::isLoaded() const
{
    return fmBloc().state().status == OrviaFmStatus::Loaded;
}

bool OrviaFmScreen::isTuningLit() const
{
    // Uses the wheel's effective frequency, as the text, title and needle do, so that they agree
    // with each other.
    return m_display.powerOn && m_display.tunedAt(m_wheel->effectiveHz());
}

bool OrviaFmScreen::isStereoLit() const
{
    return isTuningLit() && m_display.isStereo;
}

QString OrviaFmScreen::frequencyText() const
{
    if (!m_display.powerOn)
        return u"-"_s;
    return QString::number(m_wheel->effectiveHz(), 'f', 1);
}

QString OrviaFmScreen::channelTitle() const
{
    if (!m_display.powerOn)
        return {};
    return m_display.displayChannelTitle(m_wheel->effectiveHz()).value_or(QString());
}

QString OrviaFmScreen::countryText() const
{
    if (!m_display.powerOn)
        return u"-"_s;
    return m_display.countryName().value_or(u"-"_s);
}

double OrviaFmScreen::scaleFraction() const
{
    // A linear fit to the scale: 88 gives 0.222, 98 about 0.5 and 108 about 0.778. Unlike
    // needleProgress it is neither clamped nor tied to the tuner's band.
    return 0.222 + 0.02782 * (m_wheel->effectiveHz() - 88);
}

double OrviaFmScreen::needleProgress() const
{
    const double span = m_display.bandMax - m_display.bandMin;
    // An empty or reversed band would divide by zero or turn the needle round. With a band of 88
    // to 108, 98 gives 0.5.
    if (span <= 0)
        return 0;
    return std::clamp((m_wheel->effectiveHz() - m_display.bandMin) / span, 0.0, 1.0);
}

QString OrviaFmScreen::tabletScaleImage() const
{
    return m_display.countryId == 3 ? u"assets/images/png/fm_fre_jp.png"_s
                                    : u"assets/images/png/fm_fre_kr.png"_s;
}

void OrviaFmScreen::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // Polling follows before the signal, so a listener to activeChanged finds it already switched.
    followPolling();
    Q_EMIT activeChanged();
}

void OrviaFmScreen::setWindowShown(bool shown)
{
    m_windowShown = shown;
    followPolling();
}

// The shell keeps the pages of branches the user left alive, hidden: only the page on display
// in a shown window asks the tuner.
void OrviaFmScreen::followPolling()
{
    if (m_active && m_windowShown)
        startPolling();
    else
        stopPolling();
}

void OrviaFmScreen::stateChanged()
{
    const OrviaFmState &next = fmBloc().state();
    // Keeps the state before this change for the comparisons below, which look for transitions and
    // not for the state as such.
    const OrviaFmState previous = std::exchange(m_previous, next);
    m_display = next;
    // Unless loaded, the screen shows the tuner as off: the getters fall back to "-" or an empty
    // title, and the presets to their slot names. The bloc's own state is untouched.
    if (next.status != OrviaFmStatus::Loaded) {
        m_display.powerOn = false;
        m_display.isStereo = false;
    }
    m_presets->setState(m_display);
    // Shown on entering the error status, so repeated failures in a row give one toast.
    if (next.status == OrviaFmStatus::Error && previous.status != OrviaFmStatus::Error)
        toast(u"data_load_failed"_s);
    // Both states must be loaded, so the first load does not count as a country change;
    // loadInitial shows its own toast.
    if (previous.status == OrviaFmStatus::Loaded && next.status == OrviaFmStatus::Loaded
        && next.powerOn && next.countryId != previous.countryId)
        showReloadToast();
    // Comes after m_display is updated, as the wheel reads it through its callback.
    m_wheel->stateChanged();
    Q_EMIT changed();
}

void OrviaFmScreen::startPolling()
{
    // A second call must not restart the period; this also lets followPolling run on every event
    // without tracking what changed.
    if (m_poll.isActive())
        return;
    m_poll = m_inputs.clock.periodic(PollInterval, this, [this] { pollTick(); });
    Q_EMIT pollingChanged();
}

void OrviaFmScreen::stopPolling()
{
    if (!m_poll.isActive())
        return;
    m_poll.cancel();
    m_poll = TimerHandle();
    Q_EMIT pollingChanged();
}

void OrviaFmScreen::pollTick()
{
    // A tick that falls in a drag or in the wheel's quiet time is dropped, not postponed: the
    // timer runs on and the next tick checks again.
    if (m_wheel->holdsDragPosition() || m_inputs.clock.monotonicNow() < m_wheel->pollQuietUntil())
        return;
    blocToPoll();
}

void OrviaFmScreen::toast(const QString &key) const
{
    if (m_inputs.toasts)
        m_inputs.toasts->showKey(key);
}

void OrviaFmScreen::showReloadToast() const
{
    toast(u"orvia_fm_reload"_s);
}

QCoro::Task<ResultValue<bool>> OrviaFmScreen::underBusy(
    std::function<QCoro::Task<ResultValue<bool>>()> operation)
{
    // The busy controller is optional; without it the operation runs directly and the reply is the
    // same.
    if (!m_inputs.busy)
        return operation();
    return m_inputs.busy->run(std::move(operation));
}

QCoro::Task<> OrviaFmScreen::loadInitial()
{
    QPointer self(this);
    QCoro::Task<ResultValue<bool>> fetching = underBusy([this] { return blocToFetch(); });
    co_await std::move(fetching);
    // Looks at the tuner's power, not the reply: a tuner that is off gives no toast here, whereas
    // refreshFlow shows it after any successful fetch.
    if (self && fmBloc().state().powerOn)
        showReloadToast();
}

QCoro::Task<> OrviaFmScreen::refreshFlow()
{
    QPointer self(this);
    QCoro::Task<ResultValue<bool>> fetching = underBusy([this] { return blocToFetch(); });
    const ResultValue<bool> reply = co_await std::move(fetching);
    if (self && succeeded(reply))
        showReloadToast();
}

QCoro::Task<> OrviaFmScreen::powerFlow()
{
    if (!isLoaded())
        co_return;
    // Read before the wait, since the toggle changes the state. The toast is for a change from off
    // to on; a successful reply alone does not tell the direction.
    const bool wasOn = fmBloc().state().powerOn;
    QPointer self(this);
    QCoro::Task<ResultValue<bool>> toggling = blocToTogglePower();
    const ResultValue<bool> reply = co_await std::move(toggling);
    if (self && succeeded(reply) && !wasOn && fmBloc().state().powerOn)
        showReloadToast();
}

QCoro::Task<> OrviaFmScreen::countryFlow()
{
    // A copy, so the list offered stays the same while the dialog is open even if the bloc's state
    // moves on.
    const OrviaFmState opened = fmBloc().state();
    if (!isLoaded() || !m_display.powerOn || opened.countries.isEmpty() || !m_inputs.dialogs)
        co_return;
    QPointer self(this);
    DialogService *dialogs = m_inputs.dialogs;
    const OrviaFmUseCases *fm = &m_inputs.fm;
    // Preselects the tuner's country, or the first listed when it has none; the list was checked
    // to be non-empty above.
    const qint64 initial = opened.countryId ? *opened.countryId : opened.countries.first().first;
    QList<VuruzIridoPickerOption<qint64>> countries;
    for (const FmCountry &country : opened.countries)
        countries.append({country.first, country.second});
    QCoro::Task<std::optional<qint64>> picking = dialogs->showVuruzIridoPickerDialog<qint64>(
        qtTrId("cancel"), qtTrId("confirm"), initial, countries, qtTrId("fm_change_country"));
    const std::optional<qint64> chosen = co_await std::move(picking);
    if (!self || !chosen)
        co_return;
    const std::optional<int> country = narrowToInt(*chosen);
    if (!country)
        co_return;
    // Country 2 needs a region as well and goes on to a second picker; the others are set at once.
    if (*country != 2) {
        // Reads the state anew, as it may have changed behind the dialog. Choosing the country
        // already set sends nothing.
        if (fmBloc().state().countryId == *country)
            co_return;
        QCoro::Task<ResultValue<bool>> setting = blocToSetCountry(*country);
        co_await std::move(setting);
        co_return;
    }
    QCoro::Task<std::optional<QList<FmRegion>>> listing = fm->fetchRegions();
    const std::optional<QList<FmRegion>> regions = co_await std::move(listing);
    if (!self || !regions)
        co_return;
    if (regions->isEmpty()) {
        toast(u"data_load_failed"_s);
        co_return;
    }
    const OrviaFmState now = fmBloc().state();
    // The first region stands in when the tuner's own is unknown or not in the list.
    int initialRegion = regions->first().id;
    QList<VuruzIridoPickerOption<int>> options;
    for (const FmRegion &region : *regions) {
        options.append({region.id, region.name});
        if (now.regionId == region.id)
            initialRegion = region.id;
    }
    QCoro::Task<std::optional<int>> pickingRegion
        = dialogs->showVuruzIridoPickerDialog<int>(qtTrId("cancel"), qtTrId("confirm"),
            initialRegion, options, qtTrId("orvia_radio_explore_region"));
    const std::optional<int> region = co_await std::move(pickingRegion);
    if (!self || !region)
        co_return;
    const OrviaFmState current = fmBloc().state();
    // Both must match to skip the request: the same region id under another country is still a
    // change.
    if (current.countryId == 2 && current.regionId == *region)
        co_return;
    // The picker returns just the id, so the name sent along is looked up in the list that was
    // offered.
    QString name;
    for (const FmRegion &listed : *regions) {
        if (listed.id == *region)
            name = listed.name;
    }
    QCoro::Task<ResultValue<bool>> setting = blocToSetCountry(2, *region, name);
    co_await std::move(setting);
}

void OrviaFmScreen::refresh()
{
    detach(refreshFlow(), u"fm.refresh"_s);
}

void OrviaFmScreen::togglePower()
{
    detach(powerFlow(), u"fm.power"_s);
}

void OrviaFmScreen::tune(bool up)
{
    // Checked at the press, so a button used while loading or with the tuner off sends nothing;
    // presets and favourites follow the same rule.
    if (isLoaded() && m_display.powerOn)
        detach(blocToTune(up), u"fm.tune"_s);
}

void OrviaFmScreen::playPreset(int slot)
{
    if (isLoaded() && m_display.powerOn)
        detach(blocToPreset(slot), u"fm.preset"_s);
}

void OrviaFmScreen::saveFavourite(int slot)
{
    // Saves the wheel's effective frequency at the moment of the press, rounded as the preset
    // labels round it, so the stored value and its label agree.
    if (isLoaded() && m_display.powerOn)
        detach(blocToSaveFav(slot, roundToTenth(m_wheel->effectiveHz())), u"fm.saveFav"_s);
}

void OrviaFmScreen::chooseCountry()
{
    detach(countryFlow(), u"fm.country"_s);
}

void OrviaFmScreen::showHelp()
{
    if (!m_inputs.dialogs)
        return;
    detach(m_inputs.dialogs->showOrviaDialog({.title = qtTrId("help_title"),
               .message = qtTrId("orvia_fm_info_content"),
               .confirmText = qtTrId("confirm")}),
        u"fm.help"_s);
}

} // namespace orvia

#include "moc_orvia_fm_screen.cpp"
