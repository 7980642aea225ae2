#include "ui_kit/long_press_feedback.h"

#include <QPointer>
#include <QQuickItem>

namespace orvia {

namespace {
namespace ORVIA_UNIT {
LongPressFeedbackHandler &feedbackHandler()
{
    static LongPressFeedbackHandler handler;
    return handler;
}
} // namespace ORVIA_UNIT
} // namespace

VoidCallback wrapLongPressFeedback(QQuickItem *context, VoidCallback callback)
{
    if (!callback)
        return {};
    return [context = QPointer<QQuickItem>(context), callback = std::move(callback)] {
        if (const auto &handler = ORVIA_UNIT::feedbackHandler())
            handler(context.data());
        callback();
    };
}

void setLongPressFeedbackHandler(LongPressFeedbackHandler handler)
{
    ORVIA_UNIT::feedbackHandler() = std::move(handler);
}

} // namespace orvia
