#include "services/records/json_plugin.h"

namespace orvia {

std::optional<Json> JsonPlugin::beforeRead(const Json &value, const FullType &) const
{
    if (!value.is_object())
        return std::nullopt;
    return wire_detail::memberSequence(value);
}

const Serializers::PluginPtr &JsonPlugin::instance()
{
    static const Serializers::PluginPtr plugin = std::make_shared<JsonPlugin>();
    return plugin;
}

} // namespace orvia
