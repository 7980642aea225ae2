#include "services/records/json_plugin.h"

namespace orvia {

std::optional<Json> JsonPlugin::beforeRead(const Json &value, const FullType &) const
{
    if (!value.is_object())
        return std::nullopt;
    Json sequence = Json::array();
    for (const auto &[key, member] : value.items()) {
        if (member.is_null())
            continue;
        sequence.push_back(key);
        sequence.push_back(member);
    }
    return sequence;
}

const Serializers::PluginPtr &JsonPlugin::instance()
{
    static const Serializers::PluginPtr plugin = std::make_shared<JsonPlugin>();
    return plugin;
}

} // namespace orvia
