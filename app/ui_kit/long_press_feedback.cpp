#include "ui_kit/long_press_feedback.h"

#include <QPointer>
#include <QQuickItem>

namespace orvia {

namespace long_press_detail {
LongPressFeedbackHandler &feedbackHandler()
{
    static LongPressFeedbackHandler handler;
    return handler;
}
} // namespace long_press_detail

VoidCallback wrapLongPressFeedback(QQuickItem *context, VoidCallback callback)
{
    if (!callback)
        return {};
    return [context = QPointer<QQuickItem>(context), callback = std::move(callback)] {
        if (const auto &handler = long_press_detail::feedbackHandler())
            handler(context.data());
        callback();
    };
}

void setLongPressFeedbackHandler(LongPressFeedbackHandler handler)
{
    long_press_detail::feedbackHandler() = std::move(handler);
}

} // namespace orvia
