#pragma once

#include <functional>

namespace orvia {

using VoidCallback = std::function<void()>;

// Makes a long-press callback also ask for the platform's long-press feedback. No callback
// gives no callback (the caller then registers no long press at all); otherwise the result
// calls `feedback` first and then `callback`, once per long press.
[[nodiscard]] VoidCallback wrapLongPressFeedback(VoidCallback feedback, VoidCallback callback);

} // namespace orvia
