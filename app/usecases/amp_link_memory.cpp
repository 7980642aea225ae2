/*
 * Keeps one amplifier link in two places: in m_linked for quick answers and in the preferences so
 * that it outlives the process. remember and forget change both together, while linkFor prefers
 * the copy in memory and fills it from the stored JSON when there is none. The streamer's address
 * is stored beside the record, and linkFor compares it with the streamer it is asked about before
 * handing the record out.
 */
#include "usecases/amp_link_memory.h"

#include "core/orvia_preferences.h"
#include "core/preference_keys.h"
#include "usecases/amp_use_cases_p.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AmpLinkMemory::AmpLinkMemory(OrviaPreferences &preferences) : m_preferences(preferences)
{ }

void AmpLinkMemory::remember(const std::optional<AmpConnectData> &record, const QString &streamer)
{
    // Forgetting here means no record is written without a streamer to compare it with later.
    if (!record || !record->isTbAmp() || streamer.isEmpty()) {
        forget();
        return;
    }
    m_linked = record;
    amp_detail::persist(
        m_preferences.setString(PreferenceKeys::DeviceAmpConnect, toJsonText(record->toJson())));
    amp_detail::persist(m_preferences.setString(PreferenceKeys::DeviceAmpConnectOrviaIp, streamer));
}

void AmpLinkMemory::forget()
{
    m_linked.reset();
    amp_detail::persist(m_preferences.remove(PreferenceKeys::DeviceAmpConnect));
    amp_detail::persist(m_preferences.remove(PreferenceKeys::DeviceAmpConnectOrviaIp));
    amp_detail::persist(m_preferences.remove(PreferenceKeys::DeviceAmpConnectError));
}

std::optional<AmpConnectData> AmpLinkMemory::linkFor(const QString &streamer)
{
    // The streamer's address on its own access point (while it is set up): a link saved or read
    // there belongs to no other streamer.
    static const QString softAp = u"0.0.0.0"_s;
    if (streamer.isEmpty())
        return m_linked;
    const QString savedFor
        = m_preferences.getString(PreferenceKeys::DeviceAmpConnectOrviaIp).value_or(QString());
    // An empty savedFor counts as a match. Saved for A and asked for B, only the copy in memory
    // goes; asking for A afterwards reads the record back from the preferences.
    if (!savedFor.isEmpty() && savedFor != streamer && savedFor != softAp && streamer != softAp) {
        // Linked to another streamer: not this one's, though it stays stored for that one.
        m_linked.reset();
        return std::nullopt;
    }
    if (m_linked && m_linked->isTbAmp())
        return m_linked;
    const QString text
        = m_preferences.getString(PreferenceKeys::DeviceAmpConnect).value_or(QString());
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<Json> stored = parseJson(text);
    if (!stored || !stored->is_object())
        return std::nullopt;
    std::optional<AmpConnectData> record = AmpConnectData::fromJson(*stored);
    // A stored record must pass the same test as a new one before it reaches m_linked.
    if (!record || !record->isTbAmp())
        return std::nullopt;
    m_linked = record;
    return record;
}

void AmpLinkMemory::markConnectError(bool flag)
{
    // The mark has its own key: remember leaves it alone, forget removes it.
    amp_detail::persist(m_preferences.setBool(PreferenceKeys::DeviceAmpConnectError, flag));
}

bool AmpLinkMemory::connectError() const
{
    return m_preferences.getBool(PreferenceKeys::DeviceAmpConnectError);
}

} // namespace orvia
