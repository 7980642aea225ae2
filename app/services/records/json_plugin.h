#pragma once

#include "services/records/serializers.h"

namespace orvia {

// Lets records be read from plain JSON objects: an object becomes the flat sequence of its
// members in the object's own order (key, value, key, value…), without the members whose value
// is null, so a null member reads exactly like a missing one. Any other value passes unchanged.
// Where a record is expected, the record is read from the object's members in place.
class JsonPlugin final : public SerializerPlugin
{
public:
    [[nodiscard]] std::optional<Json> beforeRead(
        const Json &value, const FullType &specifiedType) const override;
    [[nodiscard]] bool readsObjectsAsMembers() const override { return true; }
    [[nodiscard]] bool leavesListsAlone() const override { return true; }

    // The one instance every registry shares.
    [[nodiscard]] static const Serializers::PluginPtr &instance();
};

} // namespace orvia
