/*
 * Looks for a web link in dragged data and answers a window's drag events by it. eventFilter()
 * passes each drag event to the matching method of LinkDropTarget. dragEnter() decides and keeps
 * its answer for the moves that follow, while drop() reads the link anew from the data it is
 * given. extractLink() does the search for both, going from format to format until one gives a
 * link.
 */
#include "runner/platform/link_drop_target.h"

#include <QDropEvent>
#include <QMimeData>
#include <QStringDecoder>

#include <optional>

namespace orvia::runner {

namespace link_drop_detail {

bool isLinkSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

QByteArray upToFirstZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

// A text format whose bytes must be valid UTF-8 (the counterpart of the wide formats).
std::optional<QByteArray> readUtf8(const QMimeData &data, const char *format)
{
    if (!data.hasFormat(QLatin1StringView(format)))
        return std::nullopt;
    const QByteArray text = upToFirstZero(data.data(QLatin1StringView(format)));
    // Stateless makes a character cut off at the end of the text an error; otherwise the decoder
    // would wait for the rest of it in a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs only when the result is converted to a QString, so without this variable
    // hasError() would have nothing to report.
    [[maybe_unused]] const QString decoded = decoder(text);
    if (text.isEmpty() || decoder.hasError())
        return std::nullopt;
    return text;
}

// The first entry of a URI list, the list form's one link.
std::optional<QByteArray> readUriList(const QMimeData &data)
{
    const auto list = readUtf8(data, UriListFormat);
    if (!list)
        return std::nullopt;
    // Where lines end in "\r\n", the split leaves the '\r' on the line; trimmedLinkText() takes it
    // off.
    for (const QByteArray &line : list->split('\n')) {
        const QByteArray entry = trimmedLinkText(line);
        if (!entry.isEmpty() && !entry.startsWith('#'))
            return entry;
    }
    return std::nullopt;
}

std::optional<QByteArray> readPlain(const QMimeData &data)
{
    if (!data.hasFormat(QLatin1StringView(PlainTextFormat)))
        return std::nullopt;
    // Unlike in readUtf8(), the bytes are not checked, so text in another encoding can still give
    // a link.
    return upToFirstZero(data.data(QLatin1StringView(PlainTextFormat)));
}

// HTML as UTF-8 whatever it was dragged in; Qt reads its charset (some programs drag UTF-16).
std::optional<QByteArray> readHtml(const QMimeData &data)
{
    if (!data.hasFormat(QLatin1StringView(HtmlFormat)))
        return std::nullopt;
    return upToFirstZero(data.html().toUtf8());
}

QByteArray linkOrEmpty(const QByteArray &candidate)
{
    return isWebLink(candidate) ? candidate : QByteArray();
}

} // namespace link_drop_detail

using namespace link_drop_detail;

bool isWebLink(QByteArrayView text)
{
    if (text.size() < 8)
        return false;
    const QByteArray head = text.first(8).toByteArray().toLower();
    return head.startsWith("http://") || head.startsWith("https://");
}

QByteArray trimmedLinkText(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isLinkSpace(text.at(begin)))
        ++begin;
    // Stops at `begin`, so a text of nothing but blanks gives an empty result.
    while (end > begin && isLinkSpace(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin).toByteArray();
}

QByteArray firstHrefLink(QByteArrayView html)
{
    if (html.size() <= 3)
        return {};
    // Only for searching: toLower() changes ASCII letters and keeps the length, so positions found
    // here also hold in `html`, from which the value is taken in its own letter case.
    const QByteArray lower = html.toByteArray().toLower();
    const qsizetype href = lower.indexOf("href");
    if (href < 0)
        return {};
    qsizetype at = lower.indexOf('=', href);
    if (at < 0)
        return {};
    ++at;
    while (at < html.size() && isLinkSpace(html.at(at)))
        ++at;
    if (at >= html.size())
        return {};
    char quote = 0;
    if (html.at(at) == '"' || html.at(at) == '\'') {
        quote = html.at(at);
        ++at;
    }
    qsizetype end = at;
    while (end < html.size()) {
        const char c = html.at(end);
        if (quote ? c == quote : (isLinkSpace(c) || c == '>'))
            break;
        ++end;
    }
    return linkOrEmpty(trimmedLinkText(html.sliced(at, end - at)));
}

QByteArray extractLink(const QMimeData &data)
{
    if (const auto url = readUriList(data); url && isWebLink(*url))
        return *url;
    if (const auto text = readUtf8(data, Utf8TextFormat)) {
        const QByteArray trimmed = trimmedLinkText(*text);
        if (isWebLink(trimmed))
            return trimmed;
        const qsizetype lineFeed = trimmed.indexOf('\n');
        if (lineFeed >= 0) {
            const QByteArray second = trimmedLinkText(QByteArrayView(trimmed).sliced(lineFeed + 1));
            if (isWebLink(second))
                return second;
        }
    }
    if (const auto text = readPlain(data)) {
        const QByteArray trimmed = trimmedLinkText(*text);
        if (isWebLink(trimmed))
            return trimmed;
    }
    if (const auto html = readHtml(data))
        return firstHrefLink(*html);
    return {};
}

bool offersLinkFormat(const QMimeData &data)
{
    for (const char *format : {UriListFormat, Utf8TextFormat, PlainTextFormat, HtmlFormat}) {
        if (data.hasFormat(QLatin1StringView(format)))
            return true;
    }
    return false;
}

LinkDropTarget::LinkDropTarget(Calls calls, QObject *parent)
    : QObject(parent), m_calls(std::move(calls))
{ }

bool LinkDropTarget::dragEnter(const QMimeData *data)
{
    // The formats alone are enough to accept a drag whose link can't be read; whether there is a
    // link is then settled in drop(). Null data is refused.
    const bool accepted = data && (!extractLink(*data).isEmpty() || offersLinkFormat(*data));
    m_accepted = accepted;
    m_entered = accepted;
    if (accepted && m_calls.entered)
        m_calls.entered();
    return accepted;
}

void LinkDropTarget::dragLeave()
{
    // m_entered pairs each `exited` with an `entered`: leaving after a refused entry, or leaving
    // twice, announces nothing.
    if (m_entered && m_calls.exited)
        m_calls.exited();
    m_accepted = false;
    m_entered = false;
}

bool LinkDropTarget::drop(const QMimeData *data)
{
    const QByteArray link = data ? extractLink(*data) : QByteArray();
    // Ends the drag before the link is looked at, so `exited` comes ahead of `dropped` and also
    // when the drop gives no link.
    dragLeave();
    if (link.isEmpty())
        return false;
    if (m_calls.dropped)
        m_calls.dropped(link);
    return true;
}

bool LinkDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    // Enter and move events derive from QDropEvent, so one function answers all three kinds. A
    // leave event does not, and is accepted directly below.
    const auto answer = [](QDropEvent *dropEvent, bool accepted) {
        if (accepted) {
            dropEvent->setDropAction(Qt::CopyAction);
            dropEvent->accept();
        } else {
            dropEvent->setDropAction(Qt::IgnoreAction);
            dropEvent->ignore();
        }
    };
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        answer(enter, dragEnter(enter->mimeData()));
        return true;
    }
    case QEvent::DragMove:
        answer(static_cast<QDragMoveEvent *>(event), dragOver());
        return true;
    case QEvent::DragLeave:
        dragLeave();
        event->accept();
        return true;
    case QEvent::Drop: {
        auto *dropEvent = static_cast<QDropEvent *>(event);
        answer(dropEvent, drop(dropEvent->mimeData()));
        return true;
    }
    default:
        return false;
    }
}

} // namespace orvia::runner

#include "moc_link_drop_target.cpp"
