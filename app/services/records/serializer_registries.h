#pragma once

#include "services/records/serializers.h"

namespace orvia {

// The process-wide registries, built on first use and immutable afterwards.
//
// baseResponseSerializers: every response record's reader and the list factories they need.
// responseSerializers:     the same with the JSON plugin.
// baseModelSerializers:    the readers of the shared model records.
// modelSerializers:        the same with the JSON plugin.
// responseMergedSerializers: the readers and factories of both, without plugins. The HTTP
//   client hands it to its converters, which each read through a copy that adds the JSON
//   plugin and then LenientStringPlugin (see converterReadingSerializers()).
[[nodiscard]] const Serializers &baseResponseSerializers();
[[nodiscard]] const Serializers &responseSerializers();
[[nodiscard]] const Serializers &baseModelSerializers();
[[nodiscard]] const Serializers &modelSerializers();
[[nodiscard]] const Serializers &responseMergedSerializers();

// `registry` with the JSON plugin and then LenientStringPlugin added: what a converter reads
// bodies with.
[[nodiscard]] Serializers converterReadingSerializers(const Serializers &registry);

} // namespace orvia
