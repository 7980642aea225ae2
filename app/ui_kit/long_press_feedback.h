#pragma once

#include <functional>

class QQuickItem;

namespace orvia {

using VoidCallback = std::function<void()>;
using LongPressFeedbackHandler = std::function<void(QQuickItem *context)>;

// Makes a long-press callback also ask for the platform's standard long-press feedback.
// No callback gives no callback (the caller then registers no long press at all); otherwise
// the result asks for the feedback for `context` first and then calls `callback`, once per
// long press.
[[nodiscard]] VoidCallback wrapLongPressFeedback(QQuickItem *context, VoidCallback callback);

// The platform's long-press feedback. A desktop has none, so the default does nothing;
// tests install a recorder. An empty handler restores the default.
void setLongPressFeedbackHandler(LongPressFeedbackHandler handler);

} // namespace orvia
