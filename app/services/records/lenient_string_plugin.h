#pragma once

#include "services/records/serializers.h"

namespace orvia {

// The converters' leniency: where a record expects text and the answer holds a number or a
// boolean, the value is read as its text form ("12", "0.5", "1.0", "true"). Every other value
// passes unchanged, so an object or a list where text is expected still fails the answer.
//
// No registry holds it; each converter adds it after the JSON plugin to its own reading copy.
class LenientStringPlugin final : public SerializerPlugin
{
public:
    [[nodiscard]] std::optional<Json> beforeRead(const Json &value,
                                                 const FullType &specifiedType) const override;

    [[nodiscard]] static const Serializers::PluginPtr &instance();
};

// The text form of a JSON value as the streamer's peers write it: text as it stands, an
// integer as its digits, a real number as the shortest decimal that reads back to the same
// value and always with a decimal point ("1.0"; exponent form from 1e21 up and below 1e-6, as
// "1e+21" and "1e-7"), booleans as "true"/"false", null as "null", objects and lists as their
// compact JSON.
[[nodiscard]] QString jsonTextForm(const Json &value);

} // namespace orvia
