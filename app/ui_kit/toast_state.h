#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace orvia {

namespace toast {
Q_NAMESPACE
QML_NAMED_ELEMENT(ToastPosition)

// Where the toast overlay places a toast; the overlay owns what each one means.
enum class ToastPosition { Top, Center, Bottom, DeviceConnectBottom, BackToExit };
Q_ENUM_NS(ToastPosition)
} // namespace toast

using toast::ToastPosition;

// The one toast of the app. An empty message means no toast is showing. `sequence` counts
// the accepted shows, so two equal shows are still two states.
struct ToastState
{
    QString message;
    ToastPosition position = ToastPosition::Bottom;
    std::optional<QColor> backgroundColor; // the overlay's default when absent
    std::optional<QColor> textColor; // the overlay's default when absent
    int durationMs = 2000;
    int sequence = 0;

    friend bool operator==(const ToastState &, const ToastState &) = default;
};

struct ToastShowEvent
{
    QString message;
    ToastPosition position = ToastPosition::Bottom;
    std::optional<QColor> backgroundColor = {};
    std::optional<QColor> textColor = {};
    int durationMs = 2000;
};

struct ToastHideEvent
{
};

} // namespace orvia
