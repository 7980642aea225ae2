/*
 * Runs the settings pane of one service: the blocTo calls wrap a request in an event with a reply,
 * and a handler talks to the streamer, emits new states and answers that reply. Handlers are
 * coroutines that can interleave at each co_await, so they build every emit from the state of that
 * moment. The bloc may also be destroyed during a wait, which is why they hold a QPointer to it
 * and test it before using members again. Changes the user makes show at once and are taken back
 * if the write fails.
 */
#include "orvia_one/features/service_settings/bloc/service_setting_bloc.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/detach.h"
#include "core/logging.h"
#include "core/service_sync_store.h"
#include "ui_kit/service_sync.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

ResultValue<> done()
{
    return ResultValue<>::fromSuccess(true);
}

// Events added without a reply are allowed; their result is dropped.
void answer(const std::optional<ServiceSettingReply> &reply, ResultValue<> result)
{
    if (reply)
        reply->safeComplete(std::move(result));
}

// The handler completes the copy in the event while the caller awaits the future of this one, so
// both must stand for the same result. This is no coroutine itself: the event is added during the
// call, even if the returned task is never awaited.
template<typename Event>
QCoro::Task<ResultValue<>> ask(ServiceSettingBloc *bloc, Event event)
{
    const ServiceSettingReply reply;
    event.reply = reply;
    bloc->add(std::move(event));
    return reply.future();
}

// A setting the page could not read keeps its remembered or empty value: a streamer without
// it (404) or out of reach is routine, so it is a warning, not an error.
void noteUnread(const QString &setting, const std::exception &error)
{
    Logging::w(u"serviceSetting: "_s + setting + u" not read"_s, Logging::describe(error));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceSettingProfile ServiceSettingProfile::of(SettingService service)
{
    switch (service) {
    case SettingService::Tidal:
        return {service, u"tidal"_s, u"TIDAL"_s, u"TIDAL"_s, u"tidal_logout_confirm"_s,
            u"tidal_login_required"_s, true};
    case SettingService::Qobuz:
        return {service, u"qobuz"_s, u"QOBUZ"_s, u"Qobuz"_s, u"qobuz_logout_confirm"_s,
            u"qobuz_login_required"_s, true};
    case SettingService::Bugs:
        // Bugs asks with Tidal's logout question.
        return {service, u"bugs"_s, u"BUGS"_s, u"BUGS"_s, u"tidal_logout_confirm"_s,
            u"bugs_login_required"_s, true};
    case SettingService::AppleMusic:
        return {service, u"appleMusic"_s, u"APPLE_MUSIC"_s, u"Apple Music"_s,
            u"apple_music_logout_confirm"_s, QString(), false};
    }
    // Reached only with a value outside the enumerators; the default profile has empty words.
    return {};
}

// An absent field in the patch keeps the current value. A patch therefore cannot make a loaded
// subscription absent again, while the user name can be cleared with an empty string.
ServiceSettingState ServiceSettingState::copyWith(const Patch &p) const
{
    ServiceSettingState next = *this;
    if (p.status)
        next.status = *p.status;
    if (p.subscription)
        next.subscription = *p.subscription;
    if (p.syncMode)
        next.syncMode = *p.syncMode;
    if (p.syncing)
        next.syncing = *p.syncing;
    if (p.sync)
        next.sync = *p.sync;
    if (p.soundQuality)
        next.soundQuality = *p.soundQuality;
    if (p.userName)
        next.userName = *p.userName;
    return next;
}

TidalSyncState ServiceSettingState::idleSync()
{
    return TidalSyncState{.syncType = QString(), .syncingName = u"NONE"_s};
}

QCoro::Task<TidalSubscription> ServiceSettingCalls::subscription()
{
    // Without co_await or co_return this is a plain function, so it throws at the call and not at
    // the await. Callers must make the call itself inside their try, as the handlers here do.
    throw AppError(u"error_try_again"_s);
}

QCoro::Task<int> ServiceSettingCalls::soundQuality()
{
    throw AppError(u"error_try_again"_s);
}

QCoro::Task<> ServiceSettingCalls::setSoundQuality(int)
{
    throw AppError(u"error_try_again"_s);
}

QCoro::Task<QString> ServiceSettingCalls::userName()
{
    throw AppError(u"error_try_again"_s);
}

// The base class is built first, so the remembered mode is read from the store before the profile
// is moved into its member. The first state thus shows that mode before any request is made.
ServiceSettingBloc::ServiceSettingBloc(ServiceSettingProfile profile,
    std::unique_ptr<ServiceSettingCalls> calls, ServiceSyncStore &syncStore, Clock &clock,
    QObject *parent)
    : Bloc(ServiceSettingState{.syncMode = syncStore.syncMode(profile.preferenceWord)}, parent)
    , m_profile(std::move(profile))
    , m_calls(std::move(calls))
    , m_syncStore(&syncStore)
    , m_clock(&clock)
{
    on<ServiceSettingStarted>(&ServiceSettingBloc::onStarted);
    on<ServiceSyncModeToggled>(&ServiceSettingBloc::onSyncModeToggled);
    on<ServiceSyncRequested>(&ServiceSettingBloc::onSyncRequested);
    on<QobuzSoundQualitySelected>(&ServiceSettingBloc::onSoundQualitySelected);
}

ServiceSettingBloc::~ServiceSettingBloc() = default;

QStringList ServiceSettingBloc::soundQualityLabels()
{
    // The position is the value sent to the streamer: 0 is the 192 kHz entry and 3 the MP3 one.
    // Reordering the list would change what a choice means.
    return {u"24-Bit Hi-Res / up to 192 kHz"_s, u"24-Bit Hi-Res / up to 96 kHz"_s,
        u"CD - 16-bit / 44.1 kHz"_s, u"MP3 - 320 kbps"_s};
}

QString ServiceSettingBloc::soundQualityLabel() const
{
    // value() gives an empty string for an index outside the list, such as 4 or -1.
    return soundQualityLabels().value(state().soundQuality);
}

bool ServiceSettingBloc::isBusy() const
{
    return isServiceSyncBusy(m_profile.syncType, state().sync, state().syncing);
}

QCoro::Task<TidalSyncState> ServiceSettingBloc::fetchSyncState(QString syncType) const
{
    return m_calls->fetchState(std::move(syncType));
}

QCoro::Task<ResultValue<>> ServiceSettingBloc::blocToToggleSyncMode(bool value)
{
    return ask(this, ServiceSyncModeToggled{.value = value});
}

QCoro::Task<ResultValue<>> ServiceSettingBloc::blocToSync(bool startApp)
{
    return ask(this, ServiceSyncRequested{.startApp = startApp});
}

QCoro::Task<ResultValue<>> ServiceSettingBloc::blocToSelectSoundQuality(int value)
{
    return ask(this, QobuzSoundQualitySelected{.value = value});
}

// Static and given the reply by value, so it needs no living bloc while it waits.
QCoro::Task<QString> ServiceSettingBloc::toastKeyOf(QCoro::Task<ResultValue<>> reply)
{
    try {
        const ResultValue<> result = co_await std::move(reply);
        if (result.error) {
            const QString key = result.error->message;
            co_return key;
        }
    } catch (const AbandonedCompleterError &) {
        // Closed before it took the request: nothing to tell.
    } catch (const std::exception &error) {
        Logging::caught(u"serviceSetting.reply"_s, error);
    }
    co_return QString();
}

// Reads run one after another, and their results go out in a single emit at the end. A failed read
// of mode, quality or sync leaves its optional empty, so copyWith keeps what was shown. After each
// wait the handler stops if the bloc is gone or the emitter is done.
QCoro::Task<> ServiceSettingBloc::onStarted(ServiceSettingStarted, Emitter emitter)
{
    QPointer self(this);
    ServiceSettingState::Patch loading{.status = ServiceSettingState::Status::Loading};
    // Clears the name before reading it, so a repeated load does not show the former one
    // meanwhile.
    if (m_profile.service == SettingService::AppleMusic)
        loading.userName = QString();
    emitter(state().copyWith(loading));

    // A streamer that cannot be reached leaves the remembered mode and the idle sync shown.
    std::optional<bool> mode;
    try {
        auto read = m_calls->fetchSyncMode();
        mode = co_await std::move(read);
    } catch (const std::exception &error) {
        noteUnread(u"syncMode"_s, error);
    }
    if (!self || emitter.isDone())
        co_return;
    // The preference is read from memory at once; its save to disk is not waited for.
    if (mode)
        detach(m_syncStore->setSyncMode(m_profile.preferenceWord, *mode), u"serviceSetting.mode"_s);

    std::optional<int> quality;
    if (m_calls->extras().soundQuality) {
        try {
            auto read = m_calls->soundQuality();
            quality = co_await std::move(read);
        } catch (const std::exception &error) {
            noteUnread(u"soundQuality"_s, error);
        }
        if (!self || emitter.isDone())
            co_return;
    }

    std::optional<TidalSyncState> sync;
    try {
        auto read = m_calls->fetchState(m_profile.syncType);
        sync = co_await std::move(read);
    } catch (const std::exception &error) {
        noteUnread(u"syncState"_s, error);
    }
    if (!self || emitter.isDone())
        co_return;

    ServiceSettingState::Patch loaded{.status = ServiceSettingState::Status::Loaded,
        .syncMode = mode,
        .sync = sync,
        .soundQuality = quality};
    // Only this read can turn the status into Error; the other values read are still applied, and
    // a subscription loaded before stays.
    if (m_calls->extras().subscription) {
        try {
            auto read = m_calls->subscription();
            loaded.subscription = co_await std::move(read);
        } catch (const std::exception &error) {
            noteUnread(u"subscription"_s, error);
            loaded.status = ServiceSettingState::Status::Error;
        }
        if (!self || emitter.isDone())
            co_return;
    }
    if (m_calls->extras().userName) {
        try {
            auto read = m_calls->userName();
            loaded.userName = co_await std::move(read);
        } catch (const std::exception &error) {
            noteUnread(u"userName"_s, error);
            // Unlike the other reads, a failure here shows an empty name.
            loaded.userName = QString();
        }
        if (!self || emitter.isDone())
            co_return;
    }
    // Patches the state as it is now, so a sync request begun during the reads keeps its syncing
    // flag.
    emitter(state().copyWith(loaded));
}

QCoro::Task<> ServiceSettingBloc::onSyncModeToggled(ServiceSyncModeToggled event, Emitter emitter)
{
    QPointer self(this);
    // Taken before the emit below, which overwrites it; this is the value a failed write goes back
    // to.
    const bool previous = state().syncMode;
    const QString word = m_profile.preferenceWord;
    ServiceSyncStore *store = m_syncStore;
    emitter(state().copyWith({.syncMode = event.value}));
    detach(store->setSyncMode(word, event.value), u"serviceSetting.mode"_s);
    std::optional<ErrorValue> failure;
    try {
        auto send = m_calls->setSyncMode(event.value);
        co_await std::move(send);
    } catch (const std::exception &error) {
        failure = ErrorValue::fromException(error);
    }
    // Touches no member, so the reply is answered even if the bloc went away during the write.
    if (!failure) {
        answer(event.reply, done());
        co_return;
    }
    // The streamer kept its mode: so do the pane and the preference, and the user is told. A
    // pane closed meanwhile (the app quitting) took the store with it: nothing is left to undo.
    Logging::w(u"serviceSetting.setSyncMode: "_s + failure->message);
    if (self) {
        // For a switch from false to true that failed, both the state and the preference return to
        // false.
        emitter(state().copyWith({.syncMode = previous}));
        detach(store->setSyncMode(word, previous), u"serviceSetting.mode"_s);
    }
    answer(event.reply, ResultValue<>::fromError(*failure));
}

QCoro::Task<> ServiceSettingBloc::onSyncRequested(ServiceSyncRequested event, Emitter emitter)
{
    QPointer self(this);
    // A second request while one runs gets the empty result, so this bloc never follows two syncs
    // at once. No co_await lies between this test and setting the flag, so no other request can
    // slip in between.
    if (state().syncing) {
        answer(event.reply, {});
        co_return;
    }
    emitter(state().copyWith({.syncing = true}));
    const QString type = m_profile.syncType;
    std::optional<ErrorValue> failure;
    try {
        if (event.startApp) {
            auto start = m_calls->startSync(type);
            co_await std::move(start);
        }
        // The pane may have closed while the start was awaited; then nothing is followed, and the
        // reply still gets true.
        if (self && !emitter.isDone()) {
            // The callbacks own what they use: a share of the calls, a copy of the type and a
            // guarded pointer. A fetch still under way when the bloc is destroyed thus keeps its
            // calls object alive.
            ServiceSyncPoll poll{
                .fetch = [calls = m_calls, type] { return calls->fetchState(type); },
                .shouldStop = [self, emitter] { return !self || emitter.isDone(); },
                .onState =
                    [self, emitter](const TidalSyncState &sync) {
                        if (self)
                            emitter(self->state().copyWith({.sync = sync}));
                    }};
            auto follow = pollServiceSync(std::move(poll), event.startApp, *m_clock);
            co_await std::move(follow);
        }
    } catch (const std::exception &error) {
        failure = ErrorValue::fromException(error);
        Logging::w(u"serviceSetting.sync: "_s + failure->message);
    }
    // Lowered after success and failure alike; left up, it would make the test at the top refuse
    // every later request.
    if (self && !emitter.isDone())
        emitter(state().copyWith({.syncing = false}));
    answer(event.reply, failure ? ResultValue<>::fromError(*failure) : done());
}

QCoro::Task<> ServiceSettingBloc::onSoundQualitySelected(
    QobuzSoundQualitySelected event, Emitter emitter)
{
    QPointer self(this);
    const int previous = state().soundQuality;
    // Shows the choice at once. Going from 0 to 2, the pane shows 2 during the write and returns
    // to 0 if it fails.
    emitter(state().copyWith({.soundQuality = event.value}));
    bool sent = false;
    try {
        // Where the service has no such setting, nothing is sent and the choice is taken back like
        // a failed one.
        if (m_calls->extras().soundQuality) {
            auto send = m_calls->setSoundQuality(event.value);
            co_await std::move(send);
            sent = true;
        }
    } catch (const std::exception &error) {
        Logging::caught(u"serviceSetting.setSoundQuality"_s, error);
    }
    if (sent) {
        answer(event.reply, done());
        co_return;
    }
    if (self)
        emitter(state().copyWith({.soundQuality = previous}));
    // A failure is logged but answered with the empty result, so toastKeyOf yields no key for it,
    // unlike a failed mode switch.
    answer(event.reply, {});
}

} // namespace orvia

#include "moc_service_setting_bloc.cpp"
