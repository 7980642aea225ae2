#include "services/records/serializer_registries.h"

#include "services/records/device_health_response.h"
#include "services/records/json_plugin.h"
#include "services/records/lenient_string_plugin.h"
#include "services/records/mute_response.h"
#include "services/records/player_state_response.h"
#include "services/records/queue_checksum_response.h"
#include "services/records/queue_position_response.h"
#include "services/records/volume_response.h"

namespace orvia {

namespace {

Serializers buildBaseResponseSerializers()
{
    Serializers registry;
    registry.addRecord<PlayerStateResponse>();
    registry.addRecord<MuteResponse>();
    registry.addRecord<VolumeResponse>();
    registry.addRecord<QueueChecksumResponse>();
    registry.addRecord<QueuePositionResponse>();
    registry.addRecord<DeviceHealthResponse>();
    registry.addListOf<QString>();
    registry.addListOf<std::optional<QString>>();
    return registry;
}

Serializers buildBaseModelSerializers()
{
    Serializers registry;
    registry.addListOf<QString>();
    return registry;
}

} // namespace

const Serializers &baseResponseSerializers()
{
    static const Serializers registry = buildBaseResponseSerializers();
    return registry;
}

const Serializers &responseSerializers()
{
    static const Serializers registry = baseResponseSerializers().withPlugins({JsonPlugin::instance()});
    return registry;
}

const Serializers &baseModelSerializers()
{
    static const Serializers registry = buildBaseModelSerializers();
    return registry;
}

const Serializers &modelSerializers()
{
    static const Serializers registry = baseModelSerializers().withPlugins({JsonPlugin::instance()});
    return registry;
}

const Serializers &responseMergedSerializers()
{
    static const Serializers registry =
        Serializers::merge({&responseSerializers(), &modelSerializers()});
    return registry;
}

Serializers converterReadingSerializers(const Serializers &registry)
{
    return registry.withPlugins({JsonPlugin::instance(), LenientStringPlugin::instance()});
}

} // namespace orvia
