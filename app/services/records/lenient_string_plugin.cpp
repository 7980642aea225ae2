#include "services/records/lenient_string_plugin.h"

#include "core/lenient_json.h"

namespace orvia {

std::optional<Json> LenientStringPlugin::beforeRead(
    const Json &value, const FullType &specifiedType) const
{
    if (!specifiedType.isText() || !(value.is_number() || value.is_boolean()))
        return std::nullopt;
    return Json(lenientTextForm(value).toStdString());
}

const Serializers::PluginPtr &LenientStringPlugin::instance()
{
    static const Serializers::PluginPtr plugin = std::make_shared<LenientStringPlugin>();
    return plugin;
}

} // namespace orvia
