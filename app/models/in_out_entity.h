#pragma once

namespace orvia {

// The side of the in/out settings that an icon, gate or setting row belongs to.
enum class InOutEntity { input, output };

} // namespace orvia
