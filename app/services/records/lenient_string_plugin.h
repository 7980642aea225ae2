#pragma once

#include "services/records/serializers.h"

namespace orvia {

// The converters' leniency: where a record expects text and the answer holds a number or a
// boolean, the value is read as its text form (lenientTextForm: "12", "0.5", "1.0", "true"). Every
// other value passes unchanged, so an object or a list where text is expected still fails the
// answer.
//
// No registry holds it; each converter adds it after the JSON plugin to its own reading copy.
class LenientStringPlugin final : public SerializerPlugin
{
public:
    [[nodiscard]] std::optional<Json> beforeRead(
        const Json &value, const FullType &specifiedType) const override;
    [[nodiscard]] bool leavesListsAlone() const override { return true; }

    [[nodiscard]] static const Serializers::PluginPtr &instance();
};

} // namespace orvia
