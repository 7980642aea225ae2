/*
 * Converts a step to the raw volume before sending it, and gives the step back so that the caller
 * can then store it; sending alone stores nothing. A stored step goes to two preferences and one
 * memory slot, and reading tries them from the most specific to the least. The user's mark is
 * separate from all three and is judged by the monotonic clock.
 */
#include "usecases/amp_use_cases.h"

#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/orvia_preferences.h"
#include "core/preference_keys.h"
#include "usecases/amp_use_cases_p.h"
#include "usecases/amp_volume_scales.h"

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

// The volume side of the amplifier use case: steps on the model's scale, the remembered step
// and the guard against a read-back that contradicts the user's own step.
namespace orvia {

namespace {
namespace ORVIA_UNIT {

// How long a step the user set outweighs the amplifier's read-back.
constexpr std::chrono::milliseconds UserMarkLife = 5s;

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<std::optional<int>> AmpUseCases::setAmpVolumeUi(QString ampIp, int maxOutputIndex,
    std::optional<QString> model, int ui, std::optional<int> volMax, std::optional<int> volMin)
{
    const int raw = amp_volume::uiToAmpRawVolume(ui, model, maxOutputIndex, volMax, volMin);
    QCoro::Task<ResultValue<bool>> sentCall = m_repository.setAmpVolume(std::move(ampIp), raw);
    const ResultValue<bool> sent = co_await std::move(sentCall);
    // No answer and an answer of false both differ from true, so either gives none.
    if (sent.data != true)
        co_return std::nullopt;
    co_return ui;
}

QCoro::Task<bool> AmpUseCases::setAmpVolumeStep(QString ampIp, int dir)
{
    return amp_detail::tookIt(m_repository.setAmpVolumeStep(std::move(ampIp), dir));
}

void AmpUseCases::writeCachedAmpUiVolume(const QString &ampIp, const QString &model, int ui)
{
    // Negative steps are kept out because the reader takes them for "nothing stored".
    if (ampIp.isEmpty() || ui < 0)
        return;
    const QString amp = ampIp + u':' + model;
    // There is one slot, so a write for another amplifier or model replaces it.
    m_uiVolume = UiVolumeMemory{.key = amp, .ui = ui};
    OrviaPreferences &preferences = m_inputs.preferences;
    amp_detail::persist(preferences.setInt(PreferenceKeys::ampUiVolumeLast(amp), ui));
    const QString streamer = streamerKey();
    if (!streamer.isEmpty())
        amp_detail::persist(
            preferences.setInt(PreferenceKeys::ampUiVolume(streamer + u':' + amp), ui));
}

std::optional<int> AmpUseCases::readCachedAmpUiVolume(
    const QString &ampIp, const QString &model) const
{
    if (ampIp.isEmpty())
        return std::nullopt;
    const QString amp = ampIp + u':' + model;
    const OrviaPreferences &preferences = m_inputs.preferences;
    // A missing key, a number too large for int and a negative one all count as not stored, so the
    // search moves on.
    const auto stored = [&preferences](const IntPreferenceKey &key) -> std::optional<int> {
        if (!preferences.containsKey(key))
            return std::nullopt;
        const std::optional<int> ui = narrowToInt(preferences.getInt(key, -1));
        return ui && *ui >= 0 ? ui : std::nullopt;
    };
    // The streamer's own key goes first, since the other is overwritten under any streamer. After
    // 30 under one streamer and 45 under a second, the first still reads 30.
    const QString streamer = streamerKey();
    if (!streamer.isEmpty()) {
        if (const auto ui = stored(PreferenceKeys::ampUiVolume(streamer + u':' + amp)))
            return ui;
    }
    if (const auto ui = stored(PreferenceKeys::ampUiVolumeLast(amp)))
        return ui;
    if (m_uiVolume && m_uiVolume->key == amp)
        return m_uiVolume->ui;
    return std::nullopt;
}

void AmpUseCases::markUserAmpUiVolume(int ui)
{
    m_userMark = UserMark{.ui = ui, .at = m_inputs.clock.monotonicNow()};
}

bool AmpUseCases::shouldIgnoreServerAmpUiVolume(int ui)
{
    if (!m_userMark)
        return false;
    if (m_inputs.clock.monotonicNow() - m_userMark->at > ORVIA_UNIT::UserMarkLife)
        return false;
    // With a mark of 30, a read-back of 28 is ignored and the mark stays. 29 to 31 is accepted and
    // ends the guard, so a later 20 passes even within the 5 s.
    if (std::abs(ui - m_userMark->ui) > 1)
        return true;
    m_userMark.reset();
    return false;
}

int AmpUseCases::readMaxOutputIndex(const AmpConnectData &amp)
{
    const int stored = narrowToInt(amp.maxOutputValue).value_or(0);
    return amp_volume::ampMaxOutputStoredToUi(amp.model, stored);
}

QCoro::Task<> AmpUseCases::saveMaxOutputValue(int index)
{
    const std::optional<AmpConnectData> linked = cachedConnectAmp();
    // Without a streamer remembering the link would forget it instead, and there is nobody
    // to tell: keep the link as it is.
    const std::optional<QString> base = controlBase();
    if (!linked || !base)
        co_return;
    const AmpConnectData updated = linked->copyWith(
        {.maxOutputValue = amp_volume::ampMaxOutputUiToStored(linked->model, index)});
    // Remembered before the send, whose result is not looked at: the new maximum stays in memory
    // even if the streamer refuses it.
    m_link.remember(updated, streamerKey());
    QCoro::Task<ResultValue<bool>> sending = m_repository.setConnectAmp(*base, updated);
    co_await std::move(sending);
}

} // namespace orvia
