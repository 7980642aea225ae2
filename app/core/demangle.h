#pragma once

#include <QString>

#include <typeinfo>

namespace orvia {

// The readable C++ name of a type ("orvia::PlayerBloc"), for messages about types.
[[nodiscard]] QString demangledTypeName(const std::type_info &type);

} // namespace orvia
