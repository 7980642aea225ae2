#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWindow>

#include <functional>

class QScreen;

namespace orvia {

// What the share sheet is handed.
struct ShareRequest
{
    QString text;
    QString subject; // empty: no subject
    QRect origin; // where the sheet points from, in screen coordinates

    friend bool operator==(const ShareRequest &, const ShareRequest &) = default;
};

// Sharing a link through the system's share sheet. A desktop has no share sheet of its own,
// so the default sheet puts the outgoing text on the clipboard; whoever shares may hand
// another one.
struct OrviaShare
{
    using ShareSheet = std::function<QCoro::Task<>(ShareRequest request)>;
    // Turns a maker link into its public share form; the default keeps the link as it is.
    using LinkFormatter = std::function<QString(const QString &link)>;

    static constexpr auto Subject = "[Orvia One Lite]";

    // Empty: the default.
    ShareSheet sheet = {};
    LinkFormatter formatter = {};

    // The outgoing form of `link` through the formatter.
    [[nodiscard]] QString formatOutgoingLink(const QString &link) const;
    // The sheet, else the clipboard one.
    [[nodiscard]] ShareSheet shareSheet() const;
};

// Shares `link` (trimmed) with the subject "[Orvia One Lite]": a blank link only logs
// "[share] orviaShare abort empty"; otherwise the outgoing text goes to the share sheet of
// `share` with the origin rectangle of `context`'s screen. Never throws.
QCoro::Task<> orviaShare(QPointer<QWindow> context, QString link, OrviaShare share = {});

// A 48 × 48 rectangle centred on the screen of `context` (the primary screen without one; an
// empty rectangle when there is no screen at all).
[[nodiscard]] QRect sharePositionOriginFor(const QWindow *context);
[[nodiscard]] QRect sharePositionOriginFor(const QScreen *screen);

} // namespace orvia
