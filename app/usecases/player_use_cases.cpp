/*
 * Carries out playback commands on the local engine or the connected streamer. Streamer commands
 * take their address from device() and await one repository request; the busy sends hand the busy
 * counter a lambda that starts it. Volume requests follow one another, with a single slot for the
 * value waiting. currentState() polls the streamer, mapState() turns the answer into a playback
 * state with the play type and art of the mapping before, and the volume and mute overlays then
 * replace the polled values. Methods that write members after an await first check a QPointer
 * taken before it, since the object may be gone by then.
 */
#include "usecases/player_use_cases.h"

#include "core/app_error.h"
#include "core/busy_controller.h"
#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "repositories/player_repository.h"
#include "services/dio_services.h"
#include "services/streamer/orvia_player_dio_service.h"
#include "services/streamer/orvia_queue_dio_service.h"
#include "usecases/local_playback_engine.h"
#include "usecases/player_state_mapping.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int ToggleRadioFavoriteCode = 23;

// A free coroutine rather than a capturing lambda: its parameters live in its own frame.
QCoro::Task<> sendTubeAudioTrack(const QueueRepository &queue, QString base, QString language)
{
    // Checked inside the busy send, so an empty language still passes through runSend() but makes
    // no request.
    if (language.isEmpty())
        co_return;
    QCoro::Task<> sending = queue.setTubeAudioTrack(std::move(base), std::move(language));
    co_await std::move(sending);
}

// A whole number of the volume answer: an integer as it is, another number truncated, else its
// text read as an integer.
std::optional<int> volumeNumber(const Json &reply, std::string_view key)
{
    const Json *value = presentMember(reply, key);
    if (!value)
        return std::nullopt;
    // Held as 64 bits until narrowToInt() at the end, so all three ways of reading share one
    // narrowing step. A JSON 40 gives 40, 40.7 gives 40 and the text " 40 " gives 40.
    std::optional<qint64> number;
    if (value->is_number_integer()) {
        number = clampedInteger(*value);
    } else if (value->is_number()) {
        const double real = value->get<double>();
        // An infinite or NaN value has no whole part to take; it leaves the number empty, the same
        // result as a missing key.
        if (std::isfinite(real))
            number = clampedInt(real);
    } else {
        number = parseIntegerText(lenientTextForm(*value).trimmed());
    }
    return narrowToInt(number);
}

bool volumeFlag(const Json &reply, std::string_view key)
{
    return wordFlag(presentMember(reply, key));
}

PlayerVolumeMeta readVolumeMeta(const Json &reply)
{
    // Either USB key is enough to set the flag; a number that is absent or unreadable stays empty
    // instead of becoming 0.
    return PlayerVolumeMeta{
        .maxVolume = volumeNumber(reply, "maxVolume"),
        .usbEnable = volumeFlag(reply, "isUsbEnable") || volumeFlag(reply, "usbEnable"),
        .volume = volumeNumber(reply, "volumeValue"),
        .volumeNotSupported = volumeNumber(reply, "volumeNotSupported"),
    };
}

} // namespace ORVIA_UNIT
} // namespace

// The repositories are built from m_inputs, not from the parameter that was moved from, so
// m_inputs has to stay declared before them in the class.
PlayerUseCases::PlayerUseCases(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_repository(m_inputs.services.orviaPlayer)
    , m_queue(m_inputs.services.orviaQueue)
{ }

PlayerUseCases::~PlayerUseCases() = default;

// Without a playbackTarget function playback counts as being on the streamer.
bool PlayerUseCases::isLocal() const
{
    return m_inputs.playbackTarget && m_inputs.playbackTarget() == PlaybackTarget::LocalPhone;
}

// Base and token come out of one connection value, so they belong to the same streamer even if the
// connection changes right after.
std::optional<PlayerUseCases::DeviceAddress> PlayerUseCases::device() const
{
    if (!m_inputs.connection)
        return std::nullopt;
    const DeviceConnection connection = m_inputs.connection();
    const std::optional<QString> base = connection.controlApiBase();
    if (!base)
        return std::nullopt;
    return DeviceAddress{*base, connection.orviaToken};
}

// A missing engine also answers success: the command is then simply not run.
ResultValue<bool> PlayerUseCases::runLocally(void (LocalPlaybackEngine::*command)())
{
    if (m_inputs.localEngine)
        (m_inputs.localEngine->*command)();
    return ResultValue<bool>::fromSuccess(true);
}

// The address lives in this coroutine's frame for the whole request. Without a streamer the result
// holds no data, which callers such as toggleRadioFavorite() read as not done.
QCoro::Task<ResultValue<bool>> PlayerUseCases::sendCommand(int code, std::optional<int> seek)
{
    const std::optional<DeviceAddress> address = device();
    if (!address)
        co_return ResultValue<bool>{};
    QCoro::Task<ResultValue<bool>> sending
        = m_repository.sendCommand(address->base, code, address->token, seek);
    co_return co_await std::move(sending);
}

// The target is decided once, before anything is sent; a switch of target during the request does
// not redirect it.
QCoro::Task<ResultValue<bool>> PlayerUseCases::transport(
    void (LocalPlaybackEngine::*local)(), PlayerCommandCode code)
{
    if (isLocal())
        co_return runLocally(local);
    co_return co_await sendCommand(int(code));
}

QCoro::Task<ResultValue<bool>> PlayerUseCases::playPause()
{
    return transport(&LocalPlaybackEngine::playPause, PlayerCommandCode::PlayPause);
}

QCoro::Task<ResultValue<bool>> PlayerUseCases::next()
{
    return transport(&LocalPlaybackEngine::next, PlayerCommandCode::Next);
}

QCoro::Task<ResultValue<bool>> PlayerUseCases::previous()
{
    return transport(&LocalPlaybackEngine::previous, PlayerCommandCode::Previous);
}

QCoro::Task<ResultValue<bool>> PlayerUseCases::toggleRepeat()
{
    return transport(&LocalPlaybackEngine::toggleRepeat, PlayerCommandCode::StepRepeat);
}

QCoro::Task<ResultValue<bool>> PlayerUseCases::toggleShuffle()
{
    return transport(&LocalPlaybackEngine::toggleShuffle, PlayerCommandCode::ToggleShuffle);
}

// The unit follows m_currentSourceType, which mapState() sets from each mapped answer and which
// starts as "NONE". So seek(90) sends 90000 before the first poll, and 90 once a poll has given
// "ROON".
QCoro::Task<ResultValue<bool>> PlayerUseCases::seek(int seconds)
{
    if (isLocal()) {
        if (m_inputs.localEngine)
            m_inputs.localEngine->seek(seconds);
        co_return ResultValue<bool>::fromSuccess(true);
    }
    // The streamer takes seconds while it plays from ROON (the comparison is exact).
    const int position = m_currentSourceType == u"ROON"_s ? seconds : seconds * 1000;
    co_return co_await sendCommand(int(PlayerCommandCode::Seek), position);
}

QCoro::Task<bool> PlayerUseCases::toggleRadioFavorite()
{
    if (isLocal())
        co_return m_inputs.localEngine ? m_inputs.localEngine->toggleRadioFavorite() : false;
    const ResultValue<bool> result = co_await sendCommand(ORVIA_UNIT::ToggleRadioFavoriteCode);
    // Comparing the optional with true makes a refusal (false) and an empty result (no data) both
    // answer false.
    co_return result.data == true;
}

QCoro::Task<> PlayerUseCases::setVolume(int volume, bool skipOverlay)
{
    if (isLocal()) {
        if (m_inputs.localEngine)
            m_inputs.localEngine->setVolume(volume);
        co_return;
    }
    // Tested before sendVolume() because that writes the overlay first; without a streamer no
    // value may be left there to cover later polls.
    if (!device())
        co_return;
    co_await sendVolume(volume, skipOverlay);
}

QCoro::Task<> PlayerUseCases::sendVolume(int volume, bool skipOverlay)
{
    QPointer self(this);
    const int value = std::clamp(volume, 0, 99);
    // Written before the in-flight test, so a value that has to wait is already shown while the
    // older one is still on its way.
    if (!skipOverlay)
        m_overlayVolume = value;
    // The running call picks the waiting value up when its request ends. With 30 in flight, 31 and
    // then 35 arriving leave only 35 in the slot: 31 is never sent, and both later calls return at
    // once.
    if (m_volumeSendInFlight) {
        m_pendingVolume = value;
        m_pendingSkipOverlay = skipOverlay;
        co_return;
    }
    m_volumeSendInFlight = true;
    m_pendingVolume.reset();

    // Read again here because a waiting value may be sent long after setVolume() looked; it goes
    // to the streamer connected now. Without one the flag below is still released.
    if (const std::optional<DeviceAddress> address = device()) {
        // A failure must not leave the function here: the in-flight flag would stay set, and every
        // later volume would be stored as waiting and never sent.
        try {
            QCoro::Task<ResultValue<bool>> sending
                = m_repository.setVolume(address->base, value, address->token);
            co_await std::move(sending);
        } catch (const std::exception &error) {
            Logging::caught(u"player.setVolume"_s, error);
        }
        if (!self)
            co_return;
    }

    // Lowered before the call below, which would otherwise take itself for a second request and
    // only put its value back in the slot.
    m_volumeSendInFlight = false;
    // Both parts of the slot are emptied together, so the overlay choice of one waiting value
    // cannot carry over to the next.
    const std::optional<int> pending = std::exchange(m_pendingVolume, std::nullopt);
    const bool pendingSkipOverlay = std::exchange(m_pendingSkipOverlay, false);
    // After sending 30, a waiting 30 is dropped and a waiting 35 starts another round, during
    // which newer values can wait in turn.
    if (pending && *pending != value)
        co_await sendVolume(*pending, pendingSkipOverlay);
}

// On the streamer the resulting volume is not known here, so the overlay keeps its value;
// fetchVolumeMeta() is what reads the new one into it.
QCoro::Task<> PlayerUseCases::setVolumeUpDown(bool up)
{
    if (isLocal()) {
        if (LocalPlaybackEngine *engine = m_inputs.localEngine)
            engine->setVolume(std::clamp(engine->volume() + (up ? 1 : -1), 0, 99));
        co_return;
    }
    const std::optional<DeviceAddress> address = device();
    if (!address)
        co_return;
    try {
        QCoro::Task<ResultValue<bool>> sending = m_repository.setVolumeUpDown(address->base, up);
        co_await std::move(sending);
    } catch (const std::exception &error) {
        Logging::caught(u"player.setVolumeUpDown"_s, error);
    }
}

QCoro::Task<std::optional<bool>> PlayerUseCases::refreshMuted()
{
    QPointer self(this);
    const std::optional<DeviceAddress> address = device();
    if (!address)
        co_return overlayMuted();
    std::optional<int> mute;
    try {
        QCoro::Task<ResultValue<MuteResponse>> reading
            = m_repository.fetchMute(address->base, address->token);
        const ResultValue<MuteResponse> result = co_await std::move(reading);
        if (result.data)
            mute = result.data->mute;
    } catch (const std::exception &) {
        // A mute read that fails leaves the last known state in place.
    }
    if (!self)
        co_return std::nullopt;
    // 0 means not muted, any other number muted. Without a number the overlay is left alone, so
    // the answer below may be an older value.
    if (mute)
        m_overlayMuted = *mute != 0;
    co_return overlayMuted();
}

QCoro::Task<std::optional<PlayerVolumeMeta>> PlayerUseCases::fetchVolumeMeta()
{
    if (isLocal()) {
        std::optional<int> volume;
        if (m_inputs.localEngine) {
            if (const std::optional<PlaybackState> state = m_inputs.localEngine->currentState())
                volume = state->volume;
        }
        // The local answer gives 0 for volumeNotSupported and leaves the maximum unknown; the
        // volume too is unknown without an engine or a state.
        co_return PlayerVolumeMeta{.volume = volume, .volumeNotSupported = 0};
    }
    QPointer self(this);
    const std::optional<DeviceAddress> address = device();
    if (!address)
        co_return std::nullopt;
    std::optional<PlayerVolumeMeta> meta;
    try {
        QCoro::Task<std::optional<Json>> reading
            = m_repository.fetchVolumeRaw(address->base, address->token);
        const std::optional<Json> reply = co_await std::move(reading);
        if (reply)
            meta = ORVIA_UNIT::readVolumeMeta(*reply);
    } catch (const std::exception &) {
        // Any failure on the way means the volume information is not known.
    }
    if (!self || !meta)
        co_return std::nullopt;
    // The volume just read replaces the one last set; otherwise the old overlay would go on hiding
    // it in every polled state.
    if (meta->volume)
        m_overlayVolume = meta->volume;
    co_return meta;
}

QCoro::Task<> PlayerUseCases::toggleHdmi()
{
    const std::optional<DeviceAddress> address = device();
    if (!address)
        throw AppError(u"hdmi"_s);
    QCoro::Task<ResultValue<bool>> sending = m_repository.toggleHdmi(address->base, address->token);
    const ResultValue<bool> result = co_await std::move(sending);
    // An error, a refusal and a result without data all end in the same exception.
    if (result.error || result.data != true)
        throw AppError(u"hdmi"_s);
}

QCoro::Task<> PlayerUseCases::shazamSearch()
{
    const std::optional<DeviceAddress> address = device();
    if (!address)
        co_return;
    // A missing memberToken function and a signed-out user both give no token; the request is sent
    // all the same.
    const std::optional<QString> memberToken
        = m_inputs.memberToken ? m_inputs.memberToken() : std::nullopt;
    QCoro::Task<ResultValue<bool>> sending
        = m_repository.shazamSearch(address->base, address->token, memberToken);
    co_await std::move(sending);
}

QCoro::Task<> PlayerUseCases::shazamSearchCancel()
{
    const std::optional<DeviceAddress> address = device();
    if (!address)
        co_return;
    const std::optional<QString> memberToken
        = m_inputs.memberToken ? m_inputs.memberToken() : std::nullopt;
    QCoro::Task<ResultValue<bool>> sending
        = m_repository.shazamSearchCancel(address->base, address->token, memberToken);
    co_await std::move(sending);
}

QCoro::Task<> PlayerUseCases::setFastMoveSeek(bool forward)
{
    const std::optional<DeviceAddress> address = device();
    if (!address)
        co_return;
    // The lambda points into this object and copies the base, so the use case has to be alive when
    // runSend() calls it.
    const PlayerRepository *repository = &m_repository;
    QCoro::Task<ResultValue<bool>> sending
        = m_inputs.busy.runSend([repository, base = address->base, forward] {
              return repository->setFastMoveSeek(base, forward);
          });
    co_await std::move(sending);
}

QCoro::Task<std::optional<QueueRepository::TubeAudioTrack>> PlayerUseCases::fetchTubeAudioTracks()
{
    const std::optional<DeviceAddress> address = device();
    if (!address)
        co_return std::nullopt;
    std::optional<QueueRepository::TubeAudioTrack> tracks;
    try {
        QCoro::Task<std::optional<QueueRepository::TubeAudioTrack>> reading
            = m_queue.getTubeAudioTrack(address->base, address->token);
        tracks = co_await std::move(reading);
    } catch (const std::exception &) {
        // Not known: the screen offers no language choice.
    }
    co_return tracks;
}

QCoro::Task<> PlayerUseCases::setTubeAudioTrack(QString language)
{
    const std::optional<DeviceAddress> address = device();
    if (!address)
        co_return;
    const QueueRepository *queue = &m_queue;
    QCoro::Task<> sending = m_inputs.busy.runSend([queue, base = address->base, language] {
        return ORVIA_UNIT::sendTubeAudioTrack(*queue, base, language);
    });
    co_await std::move(sending);
}

QCoro::Task<ResultValue<SignalPathData>> PlayerUseCases::fetchSignalPath()
{
    const std::optional<DeviceAddress> address = device();
    if (!address)
        co_return ResultValue<SignalPathData>{};
    QCoro::Task<ResultValue<SignalPathData>> reading = m_repository.fetchSignalPath(address->base);
    co_return co_await std::move(reading);
}

QCoro::Task<> PlayerUseCases::remoteCurrentPlayView()
{
    const std::optional<DeviceAddress> address = device();
    if (!address)
        co_return;
    const PlayerRepository *repository = &m_repository;
    QCoro::Task<ResultValue<bool>> sending = m_inputs.busy.runSend(
        [repository, base = address->base] { return repository->remoteCurrentPlayView(base); });
    co_await std::move(sending);
}

// The comparison uses a trimmed, upper-cased copy, so " cd_play " matches as well. "NONE" is also
// the starting value; the next mapState() receives it as the previous play type. Other types are
// kept.
void PlayerUseCases::clearCdPlayTypeHint()
{
    const QString type = m_currentSourceType.trimmed().toUpper();
    if (type == u"CD"_s || type == u"CD_PLAY"_s || type == u"CDPLAY"_s)
        m_currentSourceType = u"NONE"_s;
}

void PlayerUseCases::cancelStatePoll()
{
    // The member is emptied before cancel() runs, so code that cancel() sets off finds no running
    // poll, and the local handle keeps the token alive meanwhile.
    const CancelTokenPtr handle = std::exchange(m_statePollCancel, nullptr);
    if (handle && !handle->isCancelled())
        handle->cancel();
}

QCoro::Task<std::optional<PlaybackState>> PlayerUseCases::currentState()
{
    if (isLocal()) {
        if (!m_inputs.localEngine)
            co_return std::nullopt;
        co_return m_inputs.localEngine->currentState();
    }
    if (!m_inputs.connection)
        co_return std::nullopt;
    QPointer self(this);
    const DeviceConnection connection = m_inputs.connection();
    const std::optional<QString> base = connection.statePollingApiBase();
    if (!base)
        co_return std::nullopt;

    // One poll at a time: the one before this is cancelled and ends with nothing.
    cancelStatePoll();
    // The token also identifies this poll: comparing it after the await tells whether a newer poll
    // has taken its place.
    const CancelTokenPtr handle = std::make_shared<CancelToken>();
    m_statePollCancel = handle;

    ResultValue<PlayerStateResponse> result;
    std::exception_ptr failure;
    try {
        QCoro::Task<ResultValue<PlayerStateResponse>> polling
            = m_repository.fetchState(*base, handle, connection.orviaToken);
        result = co_await std::move(polling);
    } catch (...) {
        // Kept rather than passed on at once, so that the token is cleared on failure too.
        failure = std::current_exception();
    }
    // Only this poll's own token is cleared. Clearing the token of a newer poll would leave that
    // one impossible to cancel.
    if (self && m_statePollCancel == handle)
        m_statePollCancel.reset();
    if (failure)
        std::rethrow_exception(failure);
    if (!self)
        co_return std::nullopt;

    // An answer from the streamer polled before a switch must not show on the new one; the
    // overlays belonged to the old one too.
    if (m_inputs.connection().statePollingApiBase() != base) {
        // Losing the streamer counts as a switch too: the base is then absent and differs from the
        // one polled.
        m_overlayVolume.reset();
        m_overlayMuted.reset();
        co_return std::nullopt;
    }
    if (!result.data)
        co_return std::nullopt;

    // Mapping comes first and the overlays after it: with 30 in the overlay and 28 in the answer,
    // the state shows 30.
    PlaybackState state = mapState(*result.data, connection.ip.value_or(QString()).trimmed());
    if (m_overlayVolume)
        state.volume = *m_overlayVolume;
    if (m_overlayMuted)
        state.muted = *m_overlayMuted;
    co_return state;
}

// The reader needs the play type and art of the mapping before, so both members are replaced only
// after it has run; stored earlier, an answer would be compared with itself. Answers dropped by
// currentState() never get here and leave both as they were.
PlaybackState PlayerUseCases::mapState(const PlayerStateResponse &reply, const QString &deviceIp)
{
    PlaybackState state = m_stateReader.read(reply,
        PlayerStateMappingContext{.deviceIp = deviceIp,
            .previousSourceType = m_currentSourceType,
            .lastArtUrl = m_lastArtUrl});
    m_lastArtUrl = state.artUrl;
    m_currentSourceType = state.playType;
    return state;
}

} // namespace orvia

#include "moc_player_use_cases.cpp"
