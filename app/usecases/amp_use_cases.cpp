/*
 * Carries out what the app asks of a linked amplifier and of the streamer it is linked to: reading
 * and changing the link, power, input, volume selection and settings. Requests go through the
 * repository, the link through m_link, the MAC search through m_macs, and remembered values into
 * the preferences, many under a "streamer:amplifier" key. Methods that use the object again after
 * a co_await check a QPointer first, since it may have been destroyed meanwhile. Reads of the
 * selection and of the full state run detached and publish through a shared result, so several
 * callers can wait for one request.
 */
#include "usecases/amp_use_cases.h"

#include "core/busy_controller.h"
#include "core/clamped_number.h"
#include "core/clock.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/orvia_preferences.h"
#include "core/preference_keys.h"
#include "services/dio_services.h"
#include "usecases/amp_link_memory.h"
#include "usecases/amp_mac_finder.h"
#include "usecases/amp_use_cases_p.h"

#include <QPointer>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Both freshness limits are compared with monotonic time, so setting the system clock does not
// stretch or cut them.
constexpr std::chrono::milliseconds SelectionFresh = 8s;
constexpr std::chrono::milliseconds FullStateFresh = 6s;
constexpr std::chrono::milliseconds SecondPowerLook = 500ms;
constexpr std::chrono::milliseconds RelinkSearch = 10s;

// A power answer's number: an integer as it is, another number cut to an integer, numeric
// text parsed; anything else none.
std::optional<qint64> powerNumber(const Json &reply, std::string_view key)
{
    const Json *value = presentMember(reply, key);
    if (!value)
        return std::nullopt;
    // Integers are tested first because is_number is true for them as well. The values 1, 1.0 and
    // "1" all come out as 1.
    if (value->is_number_integer())
        return clampedInteger(*value);
    if (value->is_number())
        return fittingInteger(value->get<double>());
    if (value->is_string())
        return parseIntegerText(fromStd(value->get<std::string>()));
    return std::nullopt;
}

// Drops the error and keeps only the data. The task is taken by value, so this coroutine owns it
// while waiting.
template<class T>
QCoro::Task<std::optional<T>> dataOf(QCoro::Task<ResultValue<T>> read)
{
    ResultValue<T> answer = co_await std::move(read);
    co_return std::move(answer.data);
}

} // namespace ORVIA_UNIT
} // namespace

namespace amp_detail {

QCoro::Task<bool> tookIt(QCoro::Task<ResultValue<bool>> write)
{
    const ResultValue<bool> answer = co_await std::move(write);
    // Absent data compares unequal to true, so an answer without data counts as refused, just like
    // an explicit false.
    co_return answer.data == true;
}

void persist(QCoro::Task<bool> write)
{
    // Nobody waits for the write: callers go on at once and do not learn whether it succeeded.
    detach(std::move(write), u"amp.preferences"_s);
}

} // namespace amp_detail

// The members after m_inputs are built from it, not from the moved-from parameter. Members are
// initialized in the order the class declares them, so m_inputs has to stay declared ahead of
// them.
AmpUseCases::AmpUseCases(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_repository(m_inputs.services.orviaAmp)
    , m_macs(m_repository, m_inputs.crypto)
    , m_link(m_inputs.preferences)
{ }

AmpUseCases::~AmpUseCases() = default;

DeviceConnection AmpUseCases::connection() const
{
    // Asked anew on each call, so the result can differ before and after a co_await. Without a
    // provider it is a default connection.
    return m_inputs.connection ? m_inputs.connection() : DeviceConnection{};
}

QString AmpUseCases::streamerKey() const
{
    // Trimmed because it is compared with stored addresses and forms the first half of preference
    // keys. Empty means that no streamer is known.
    return connection().ip.value_or(QString()).trimmed();
}

std::optional<QString> AmpUseCases::controlBase() const
{
    return connection().controlApiBase();
}

std::optional<AmpConnectData> AmpUseCases::cachedConnectAmp()
{
    return m_link.linkFor(streamerKey());
}

// Asks the streamer which amplifier it is linked to and brings the memory into line. A usable
// record is remembered, an answer without an error but with no usable record forgets the link, and
// an error leaves the memory in charge.
QCoro::Task<std::optional<AmpConnectData>> AmpUseCases::fetchConnectAmp()
{
    const std::optional<QString> base = controlBase();
    if (!base)
        co_return cachedConnectAmp();
    QPointer self(this);
    // Taken before the request so that a switch of streamer during the wait can be noticed.
    const QString streamer = streamerKey();
    QCoro::Task<ResultValue<AmpConnectData>> answerCall = m_repository.fetchConnectAmp(*base);
    const ResultValue<AmpConnectData> answer = co_await std::move(answerCall);
    if (!self)
        co_return std::nullopt;
    // An answer about the streamer before a switch says nothing about the current one.
    if (streamerKey() != streamer)
        co_return cachedConnectAmp();
    if (answer.data && answer.data->isTbAmp()) {
        m_link.remember(answer.data, streamerKey());
        co_return answer.data;
    }
    // No error and no amplifier of ours is a real answer: the streamer has no such link. A failed
    // request proves nothing and must not erase what is remembered.
    if (!answer.error) {
        m_link.forget();
        co_return std::nullopt;
    }
    co_return cachedConnectAmp();
}

QCoro::Task<bool> AmpUseCases::setConnectAmp(AmpConnectData amp)
{
    const std::optional<QString> base = controlBase();
    if (!base)
        co_return false;
    QPointer self(this);
    QCoro::Task<ResultValue<bool>> sentCall = m_repository.setConnectAmp(*base, amp);
    const ResultValue<bool> sent = co_await std::move(sentCall);
    // Memory changes only after the streamer has confirmed, so a refused or failed request leaves
    // the earlier link and its error mark in place.
    if (!self || sent.data != true)
        co_return false;
    m_link.remember(amp, streamerKey());
    markAmpConnectError(false);
    co_return true;
}

QString AmpUseCases::normalizeMac(const QString &mac)
{
    return AmpMacFinder::normalizeMac(mac);
}

QCoro::Task<std::optional<QString>> AmpUseCases::fetchAmpMac(QString ampIp)
{
    return m_macs.reportedMac(std::move(ampIp));
}

QString AmpUseCases::knownAmpMac(const AmpConnectData &amp) const
{
    // The MAC in the record wins; the preferences are read only when the record has none.
    if (!amp.mac.isEmpty())
        return amp.mac;
    return m_inputs.preferences.getString(PreferenceKeys::ampMac(streamerKey() + u':' + amp.ip))
        .value_or(QString());
}

QCoro::Task<> AmpUseCases::rememberAmpMac(AmpConnectData amp)
{
    // The key is fixed before the wait, so the MAC is filed under the streamer the amplifier was
    // asked for, even if another one is connected by the time it answers.
    const QString streamer = streamerKey();
    // Does nothing when a MAC is known already, which spares the amplifier a request.
    if (!knownAmpMac(amp).isEmpty() || streamer.isEmpty())
        co_return;
    QPointer self(this);
    QCoro::Task<std::optional<QString>> macCall = fetchAmpMac(amp.ip);
    const std::optional<QString> mac = co_await std::move(macCall);
    if (!self || !mac)
        co_return;
    amp_detail::persist(
        m_inputs.preferences.setString(PreferenceKeys::ampMac(streamer + u':' + amp.ip), *mac));
}

QCoro::Task<std::optional<AmpConnectData>> AmpUseCases::relinkAmpByMac(
    AmpConnectData amp, DeviceDiscovery &discovery)
{
    // The search expects a normalized MAC. An empty one, which also results from text without a
    // hexadecimal digit, identifies no amplifier, so no search starts.
    const QString wanted = normalizeMac(knownAmpMac(amp));
    if (wanted.isEmpty())
        co_return std::nullopt;
    QPointer self(this);
    const QString streamer = streamerKey();
    QCoro::Task<std::optional<AmpConnectData>> foundCall
        = m_macs.search(amp, wanted, streamer, ORVIA_UNIT::RelinkSearch, discovery);
    const std::optional<AmpConnectData> found = co_await std::move(foundCall);
    if (!self || !found)
        co_return std::nullopt;
    // The search took seconds: a streamer switched to meanwhile must not get this link.
    if (streamerKey() != streamer)
        co_return std::nullopt;
    // Only the address and the MAC are replaced; the remaining fields, such as the chosen input,
    // carry over from the old record.
    const AmpConnectData moved = amp.copyWith({.ip = found->ip, .mac = found->mac});
    // Goes through setConnectAmp so that the streamer learns the new address too. If it does not
    // accept it, the caller gets none and the old link stays remembered.
    QCoro::Task<bool> linkedCall = setConnectAmp(moved);
    const bool linked = co_await std::move(linkedCall);
    if (!self || !linked)
        co_return std::nullopt;
    co_return moved;
}

bool AmpUseCases::isOrviaSleeping() const
{
    // The sleep state is read from the version field; case and outer blanks do not matter, so "
    // sleep " counts.
    return connection().version.value_or(QString()).trimmed().toUpper() == u"SLEEP"_s;
}

QCoro::Task<std::optional<Json>> AmpUseCases::powerReply(QString ampIp)
{
    QCoro::Task<ResultValue<Json>> replyCall = m_repository.fetchAmpPower(std::move(ampIp));
    const ResultValue<Json> reply = co_await std::move(replyCall);
    co_return reply.data;
}

QCoro::Task<std::optional<Json>> AmpUseCases::fetchAmpPower(QString ampIp)
{
    return powerReply(std::move(ampIp));
}

QCoro::Task<bool> AmpUseCases::isAmpPowerOn(QString ampIp)
{
    QCoro::Task<ResultValue<bool>> onCall = m_repository.isAmpPowerOn(std::move(ampIp));
    const ResultValue<bool> on = co_await std::move(onCall);
    // A failed request reads as off. Callers that must tell the two apart need fetchAmpPower,
    // which gives none on missing data.
    co_return on.data == true;
}

QCoro::Task<std::optional<bool>> AmpUseCases::checkAmpConnectError(QString ampIp)
{
    QCoro::Task<ResultValue<bool>> answerCall = m_repository.checkAmpConnectError(std::move(ampIp));
    const ResultValue<bool> answer = co_await std::move(answerCall);
    // None stands for an unanswered question, so a failed request is not mistaken for either
    // answer.
    if (answer.error)
        co_return std::nullopt;
    co_return answer.data;
}

void AmpUseCases::markAmpConnectError(bool flag)
{
    m_link.markConnectError(flag);
}

bool AmpUseCases::cachedAmpConnectError() const
{
    return m_link.connectError();
}

// Shared ending for both looks at the power state. It clears the error mark and reports whether
// the amplifier was selected already; changing the selection is left to the caller.
AmpPowerReconcileResult AmpUseCases::poweredOn(bool isAmpSelected)
{
    markAmpConnectError(false);
    return isAmpSelected ? AmpPowerReconcileResult::poweredOn
                         : AmpPowerReconcileResult::restoredToAmp;
}

// Compares the amplifier's real power state with the app's selection and says what the caller
// should do. State 1 means on. For any other state the mode decides: 0 or missing is a connection
// error, anything else earns a second look. For example, state 0 with mode 2 and then state 1 ends
// in poweredOn.
QCoro::Task<AmpPowerReconcileResult> AmpUseCases::reconcileAmpPowerStatus(
    QString ampIp, bool isAmpSelected)
{
    using ORVIA_UNIT::powerNumber;
    using Result = AmpPowerReconcileResult;
    // Without a stored amplifier selection there is nothing to reconcile, and no request is sent.
    if (isOrviaSleeping() || !readCachedAmpSelect())
        co_return Result::unchanged;
    QPointer self(this);
    QCoro::Task<std::optional<Json>> firstCall = powerReply(ampIp);
    const std::optional<Json> first = co_await std::move(firstCall);
    // A missing reply changes nothing, not even the error mark; the same holds for a reply without
    // a readable state.
    if (!self || !first)
        co_return Result::unchanged;
    const std::optional<qint64> state = powerNumber(*first, "state");
    if (!state)
        co_return Result::unchanged;
    if (*state == 1)
        co_return poweredOn(isAmpSelected);
    const std::optional<qint64> mode = powerNumber(*first, "mode");
    if (!mode || *mode == 0) {
        markAmpConnectError(true);
        co_return Result::connectError;
    }
    // Standby with a power mode may be the amplifier on its way up: look once more.
    co_await m_inputs.clock.delay(ORVIA_UNIT::SecondPowerLook);
    if (!self)
        co_return Result::unchanged;
    QCoro::Task<std::optional<Json>> secondCall = powerReply(ampIp);
    const std::optional<Json> second = co_await std::move(secondCall);
    if (!self || !second)
        co_return Result::unchanged;
    const std::optional<qint64> secondState = powerNumber(*second, "state");
    const std::optional<qint64> secondMode = powerNumber(*second, "mode");
    // Comparing the optional directly covers a missing number too: it equals neither 1 nor 0.
    if (secondState == 1)
        co_return poweredOn(isAmpSelected);
    // Still off after the second look, but with a power mode set: the amplifier answers, so the
    // error mark is cleared. The caller is told to switch away only if the amplifier was selected.
    if (secondState == 0 && secondMode && *secondMode != 0) {
        markAmpConnectError(false);
        co_return isAmpSelected ? Result::switchedToSet : Result::unchanged;
    }
    // Everything else is left alone. State 0 with mode 0 on the second look ends here and, unlike
    // on the first look, sets no error mark.
    co_return Result::unchanged;
}

QCoro::Task<AmpPowerToggleOutcome> AmpUseCases::toggleAmpPower(
    QString ampIp, bool isOn, std::optional<int> powerMode)
{
    // Only switching on is blocked, and only by a known mode 0; an absent mode compares unequal to
    // 0 and lets the request through.
    if (!isOn && powerMode == 0)
        co_return AmpPowerToggleOutcome{AmpPowerToggleResult::blockedLowPowerMode, isOn};
    const AmpRepository *repository = &m_repository;
    // `isOn` is the state before the toggle, so the opposite is sent: 0 when on, 1 when off. The
    // lambda captures copies of its arguments and no reference to a local.
    QCoro::Task<ResultValue<bool>> sending = m_inputs.busy.runSend(
        [repository, ampIp, isOn] { return repository->setAmpPowerState(ampIp, isOn ? 0 : 1); });
    const ResultValue<bool> sent = co_await std::move(sending);
    // The outcome hands back the `isOn` passed in, not the new state.
    co_return AmpPowerToggleOutcome{
        sent.error ? AmpPowerToggleResult::failed : AmpPowerToggleResult::success, isOn};
}

QCoro::Task<bool> AmpUseCases::toggleAmpMute(QString ampIp, bool isMuted)
{
    const AmpRepository *repository = &m_repository;
    QCoro::Task<ResultValue<qint64>> sending = m_inputs.busy.runSend(
        [repository, ampIp, isMuted] { return repository->setAmpMute(ampIp, isMuted ? 0 : 1); });
    const ResultValue<qint64> sent = co_await std::move(sending);
    // Success means the absence of an error; the number in the answer is not looked at.
    co_return !sent.error;
}

bool AmpUseCases::readCachedAmpPowerOn(const QString &ampIp) const
{
    const QString streamer = streamerKey();
    // Both halves of the key are needed; without one the amplifier counts as off and nothing is
    // looked up.
    if (streamer.isEmpty() || ampIp.isEmpty())
        return false;
    return m_inputs.preferences.getBool(PreferenceKeys::ampPowerOn(streamer + u':' + ampIp));
}

void AmpUseCases::writeCachedAmpPowerOn(const QString &ampIp, bool on)
{
    const QString streamer = streamerKey();
    if (streamer.isEmpty() || ampIp.isEmpty())
        return;
    amp_detail::persist(
        m_inputs.preferences.setBool(PreferenceKeys::ampPowerOn(streamer + u':' + ampIp), on));
}

QCoro::Task<bool> AmpUseCases::setAmpInput(QString ampIp, int input)
{
    const AmpRepository *repository = &m_repository;
    QCoro::Task<ResultValue<bool>> sending = m_inputs.busy.runSend(
        [repository, ampIp, input] { return repository->setAmpInput(ampIp, input); });
    const ResultValue<bool> sent = co_await std::move(sending);
    co_return !sent.error;
}

std::optional<int> AmpUseCases::readCachedAmpInput(const QString &ampIp)
{
    const QString streamer = streamerKey();
    if (streamer.isEmpty() || ampIp.isEmpty())
        return std::nullopt;
    const IntPreferenceKey key = PreferenceKeys::ampInput(streamer + u':' + ampIp);
    qint64 input = 0;
    // A stored key wins even when its value is unusable: a stored 0 gives none below and does not
    // fall back to the link's record.
    if (m_inputs.preferences.containsKey(key)) {
        input = m_inputs.preferences.getInt(key);
    } else {
        const std::optional<AmpConnectData> linked = cachedConnectAmp();
        // The linked record speaks only for its own amplifier, so another address gets no input
        // from it.
        if (!linked || linked->ip != ampIp)
            return std::nullopt;
        input = linked->input;
    }
    // Inputs count from 1; zero and negative values mean that none is known.
    return input > 0 ? narrowToInt(input) : std::nullopt;
}

void AmpUseCases::writeCachedAmpInput(const QString &ampIp, int input)
{
    const QString streamer = streamerKey();
    // Without a streamer the input has no key of its own, and remembering the link then would
    // forget it instead: nothing to write.
    if (ampIp.isEmpty() || input <= 0 || streamer.isEmpty())
        return;
    amp_detail::persist(
        m_inputs.preferences.setInt(PreferenceKeys::ampInput(streamer + u':' + ampIp), input));
    // The link's record holds the input as well, so it is updated along with the key. The check
    // for a difference avoids rewriting an unchanged record.
    const std::optional<AmpConnectData> linked = cachedConnectAmp();
    if (linked && linked->ip == ampIp && linked->input != input)
        m_link.remember(linked->copyWith({.input = input}), streamer);
}

bool AmpUseCases::readCachedAmpSelect() const
{
    return m_inputs.preferences.getBool(PreferenceKeys::DeviceIsAmpVolSelect);
}

void AmpUseCases::storeSelection(bool selected)
{
    amp_detail::persist(
        m_inputs.preferences.setBool(PreferenceKeys::DeviceIsAmpVolSelect, selected));
    // Marks when the selection was stored; fetchAmpSelectData measures its age from here. The
    // callers set m_selectionIp themselves.
    m_selectionStamp = m_inputs.clock.monotonicNow();
}

QCoro::Task<std::optional<AmpSelectData>> AmpUseCases::fetchAmpSelectData()
{
    const std::optional<QString> base = controlBase();
    if (!base)
        co_return std::nullopt;
    const QString ip = connection().ip.value_or(QString());
    const bool fresh = m_selectionStamp
        && m_inputs.clock.monotonicNow() - *m_selectionStamp < ORVIA_UNIT::SelectionFresh;
    if (!ip.isEmpty() && ip == m_selectionIp && fresh)
        co_return AmpSelectData{.isAmpVolSelect = readCachedAmpSelect()};
    if (m_pendingSelect && m_pendingSelect->ip == ip) {
        // Copied out before waiting, because readSelect clears m_pendingSelect when it finishes.
        const discovery::SharedResult<std::optional<AmpSelectData>> shared
            = m_pendingSelect->result;
        co_return co_await shared.wait();
    }
    m_selectionIp = ip;
    // The id tells this read from later ones, so that its end clears only its own entry.
    const PendingSelect pending{.ip = ip, .id = m_nextReadId++, .result = {}};
    m_pendingSelect = pending;
    // Detached, so the read belongs to no single caller: it finishes and serves those who wait
    // even if the first caller is dropped.
    detach(readSelect(*base, pending.ip, pending.id, pending.result), u"amp.select"_s);
    co_return co_await pending.result.wait();
}

QCoro::Task<> AmpUseCases::readSelect(QString base, QString ip, quint64 id,
    discovery::SharedResult<std::optional<AmpSelectData>> result)
{
    QPointer self(this);
    QCoro::Task<ResultValue<AmpSelectData>> answerCall = m_repository.fetchAmpSelect(base);
    const ResultValue<AmpSelectData> answer = co_await std::move(answerCall);
    std::optional<AmpSelectData> value;
    // A failed or empty answer stores nothing, so the last selection and its stamp stay, and the
    // waiting callers get none.
    if (self && !answer.error && answer.data) {
        storeSelection(answer.data->isAmpVolSelect);
        m_selectionIp = ip;
        value = answer.data;
    }
    // A newer read may have taken the slot. If read 4 ends after read 5 has started, the ids
    // differ and callers can still join read 5.
    if (self && m_pendingSelect && m_pendingSelect->id == id)
        m_pendingSelect.reset();
    // Must run on every path, even when the object is gone, or those waiting for the result would
    // never resume.
    result.set(value);
}

QCoro::Task<std::optional<AmpSelectData>> AmpUseCases::setAmpSelect(bool selected)
{
    const std::optional<QString> base = controlBase();
    if (!base)
        co_return std::nullopt;
    QPointer self(this);
    QCoro::Task<ResultValue<AmpSelectData>> sentCall = m_repository.setAmpSelect(*base, selected);
    const ResultValue<AmpSelectData> sent = co_await std::move(sentCall);
    if (!self || sent.error)
        co_return std::nullopt;
    storeSelection(selected);
    m_selectionIp = connection().ip.value_or(QString());
    // An answer without data but also without an error counts as accepted, so the requested value
    // is returned in its place.
    co_return sent.data.value_or(AmpSelectData{.isAmpVolSelect = selected});
}

// Serves the full state from a short-lived cache, from a read already running, or from a new read,
// in that order. `force` skips the first two, and its read then takes the pending slot, where
// later unforced callers can join it.
QCoro::Task<std::optional<AmpAllData>> AmpUseCases::fetchAmpAll(QString ampIp, bool force)
{
    // One amplifier is cached at a time. A state 5.9 s old is still served; at exactly 6 s it is
    // read again.
    if (!force && m_cachedAll && ampIp == m_cachedAllIp
        && m_inputs.clock.monotonicNow() - m_cachedAllAt < ORVIA_UNIT::FullStateFresh)
        co_return std::optional<AmpAllData>(m_cachedAll);
    if (!force && m_pendingAll && m_pendingAll->ampIp == ampIp) {
        const discovery::SharedResult<std::optional<AmpAllData>> shared = m_pendingAll->result;
        co_return co_await shared.wait();
    }
    const PendingAll pending{.ampIp = ampIp, .id = m_nextReadId++, .result = {}};
    m_pendingAll = pending;
    detach(readAll(pending.ampIp, pending.id, pending.result), u"amp.all"_s);
    co_return co_await pending.result.wait();
}

QCoro::Task<> AmpUseCases::readAll(
    QString ampIp, quint64 id, discovery::SharedResult<std::optional<AmpAllData>> result)
{
    QPointer self(this);
    // The error is not looked at: a record with an error number set is still the state.
    QCoro::Task<ResultValue<AmpAllData>> answerCall = m_repository.fetchAmpAll(ampIp);
    const ResultValue<AmpAllData> answer = co_await std::move(answerCall);
    // An answer without data leaves the cached state as it was. The age counts from the arrival of
    // the answer, not from the request.
    if (self && answer.data) {
        m_cachedAll = answer.data;
        m_cachedAllIp = ampIp;
        m_cachedAllAt = m_inputs.clock.monotonicNow();
    }
    // As in readSelect, only the read that still owns the slot may clear it.
    if (self && m_pendingAll && m_pendingAll->id == id)
        m_pendingAll.reset();
    // Waiting callers get this read's own data, even when the object is gone and nothing could be
    // cached.
    result.set(answer.data);
}

// This setter and those after it skip the busy controller and demand an explicit true from the
// amplifier, whereas the input and mute setters accept any answer without an error. None of them
// touches the cached full state, so a caller that needs the new value at once has to fetch with
// `force`.
QCoro::Task<bool> AmpUseCases::setAmpFuncMode(QString ampIp, int mode)
{
    return amp_detail::tookIt(m_repository.setAmpFuncMode(std::move(ampIp), mode));
}

QCoro::Task<bool> AmpUseCases::setAmpVolSpeed(QString ampIp, int speed)
{
    return amp_detail::tookIt(m_repository.setAmpVolSpeed(std::move(ampIp), speed));
}

QCoro::Task<bool> AmpUseCases::setAmpAutoShutdown(QString ampIp, int period)
{
    return amp_detail::tookIt(m_repository.setAmpAutoShutdown(std::move(ampIp), period));
}

QCoro::Task<bool> AmpUseCases::setAmpPureLock(QString ampIp, int state)
{
    return amp_detail::tookIt(m_repository.setAmpPureLock(std::move(ampIp), state));
}

QCoro::Task<bool> AmpUseCases::setAmpPowerMode(QString ampIp, int mode)
{
    return amp_detail::tookIt(m_repository.setAmpPowerMode(std::move(ampIp), mode));
}

QCoro::Task<bool> AmpUseCases::setAmpFirmware(QString ampIp, Json firmware)
{
    return amp_detail::tookIt(m_repository.setAmpFirmware(std::move(ampIp), std::move(firmware)));
}

// Asks by product name, not by address. None covers both a failed request and an answer without
// data.
QCoro::Task<std::optional<Json>> AmpUseCases::fetchAmpFirmwareInfo(QString productName)
{
    return ORVIA_UNIT::dataOf(m_repository.fetchAmpFirmwareInfo(std::move(productName)));
}

} // namespace orvia

#include "moc_amp_use_cases.cpp"
