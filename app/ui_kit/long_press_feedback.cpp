/*
 * Combines two callbacks in one closure that owns both, so it does not depend on the caller's
 * variables.
 */
#include "ui_kit/long_press_feedback.h"

namespace orvia {

VoidCallback wrapLongPressFeedback(VoidCallback feedback, VoidCallback callback)
{
    if (!callback)
        return {};
    return [feedback = std::move(feedback), callback = std::move(callback)] {
        if (feedback)
            feedback();
        callback();
    };
}

} // namespace orvia
