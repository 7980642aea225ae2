/*
 * Trims a link, passes it through the formatter and gives the result to a share sheet, with the
 * clipboard standing in when none was set. The rectangle sent along is worked out from the
 * window's screen, or the primary screen once the window is gone. Failures of the sheet are logged
 * and not passed on.
 */
#include "orvia_one/app_state/util/orvia_share.h"

#include "core/logging.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int OriginSide = 48;

QCoro::Task<> copyToClipboard(ShareRequest request)
{
    // Only the text is used here; the subject and the origin have no place on the clipboard.
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(request.text);
    co_return;
}

} // namespace ORVIA_UNIT
} // namespace

QString OrviaShare::formatOutgoingLink(const QString &link) const
{
    return formatter ? formatter(link) : link;
}

OrviaShare::ShareSheet OrviaShare::shareSheet() const
{
    return sheet ? sheet : ShareSheet(&ORVIA_UNIT::copyToClipboard);
}

QCoro::Task<> orviaShare(QPointer<QWindow> context, QString link, OrviaShare share)
{
    const QString subject = QString::fromLatin1(OrviaShare::Subject).trimmed();
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty()) {
        Logging::d(u"[share] orviaShare abort empty"_s);
        co_return;
    }
    const QString outgoing = share.formatOutgoingLink(trimmed);
    Logging::d(u"[share] orviaShare orviaScheme=false subject="_s + subject + u" in="_s + trimmed
        + u" out="_s + outgoing);
    const ShareRequest request{
        .text = outgoing, .subject = subject, .origin = sharePositionOriginFor(context.data())};
    try {
        // Kept in a local until the await ends: a sheet made from a coroutine lambda reads its
        // captures from this function object. Both the call and the await sit inside the try, so a
        // throw from either is logged.
        const OrviaShare::ShareSheet sheet = share.shareSheet();
        QCoro::Task<> shared = sheet(request);
        co_await std::move(shared);
    } catch (const std::exception &error) {
        Logging::caught(u"orviaShare"_s, error);
    }
}

QRect sharePositionOriginFor(const QWindow *context)
{
    const QScreen *screen = context ? context->screen() : nullptr;
    return sharePositionOriginFor(screen ? screen : QGuiApplication::primaryScreen());
}

QRect sharePositionOriginFor(const QScreen *screen)
{
    using ORVIA_UNIT::OriginSide;
    if (!screen)
        return {};
    const QRect geometry = screen->geometry();
    // On a 1920 × 1080 screen at 0,0 the corner is 936,516; a second such screen starting at x
    // 1920 gives 2856,516, because the screen's own offset is added.
    return QRect(geometry.x() + (geometry.width() - OriginSide) / 2,
        geometry.y() + (geometry.height() - OriginSide) / 2, OriginSide, OriginSide);
}

} // namespace orvia
