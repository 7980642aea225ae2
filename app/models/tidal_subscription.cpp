#include "models/tidal_subscription.h"

#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The text of `key` in the first of the two objects that has it (present and not null).
QString tidalFirstPresentText(const Json &first, const Json &second, std::string_view key)
{
    const Json *found = presentMember(first, key);
    if (!found)
        found = presentMember(second, key);
    return found ? lenientTextForm(*found) : QString();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

TidalSubscription TidalSubscription::fromJson(const Json &map)
{
    const Json *found = member(map, "subscription");
    static const Json noSubscription = Json::object();
    const Json &nested = found && found->is_object() ? *found : noSubscription;

    TidalSubscription subscription;
    subscription.validUntil = tidalFirstPresentText(map, nested, "validUntil").section(u'T', 0, 0);
    subscription.highestSoundQuality
        = firstNonBlankMemberText(map, {"highestSoundQuality", "highest_sound_quality"});
    if (subscription.highestSoundQuality.isEmpty())
        subscription.highestSoundQuality
            = firstNonBlankMemberText(nested, {"highestSoundQuality", "highest_sound_quality"});
    subscription.type = tidalFirstPresentText(nested, map, "type");
    subscription.status = tidalFirstPresentText(map, nested, "status");
    return subscription;
}

bool TidalSyncState::isRunning() const
{
    return !syncingName.isEmpty() && syncingName.toUpper() != u"NONE"_s;
}

TidalSyncState TidalSyncState::fromJson(const Json &map)
{
    const bool nameOnTop = member(map, "syncingName") || member(map, "syncing_name");
    const Json &source = nameOnTop ? map : dataPayload(map);

    TidalSyncState state;
    state.syncType = firstPresentMemberText(source, {"syncType", "sync_type"});
    state.syncingName = firstPresentMemberText(source, {"syncingName", "syncing_name"});
    state.curPos
        = narrowToInt(integerOrIntegerText(firstPresentMember(source, {"curPos", "cur_pos"})))
              .value_or(0);
    state.totalPos
        = narrowToInt(integerOrIntegerText(firstPresentMember(source, {"totalPos", "total_pos"})))
              .value_or(0);
    return state;
}

} // namespace orvia
