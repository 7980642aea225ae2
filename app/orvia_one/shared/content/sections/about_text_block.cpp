/*
 * Draws a block of wrapped text with link runs in it and finds which link a point falls on. New
 * text or source goes through rebuildRuns(), which refills m_plain and m_links and ends in
 * relayout(); a change of font, link colour, line height, line limit or width calls relayout()
 * directly. That builds m_layout for the whole text and, when it overflows, m_elided for the last
 * collapsed line. paint() and linkIndexAt() choose between the two layouts by the same condition,
 * so a change to one needs the same change in the other.
 */
#include "orvia_one/shared/content/sections/about_text_block.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A single character: linkIndexAt() takes the last position of the cut line to be the ellipsis, so
// a longer mark such as three dots would need that test changed too.
const QChar Ellipsis(0x2026);
// The width a line without wrapping is laid out in: a line is laid out only in a width.
constexpr qreal Unbounded = 1e7;

// Lays `text` out in `width` (on unbounded lines when `width` is not positive) with the link
// runs in their own font and colour.
std::unique_ptr<QTextLayout> laidOutText(const QString &text, const QFont &font,
    const QList<QTextLayout::FormatRange> &formats, qreal width, qreal step)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // With this direction each line begins at x 0, which linkIndexAt() relies on when it compares
    // a point with the line's natural width.
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->setFormats(formats.toVector());
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // The width decides how many characters the line takes, so it must be set before height()
        // is read and before the next createLine().
        line.setLineWidth(width > 0 ? width : Unbounded);
        // The line's own height sits in the middle of its step, as the leading is shared
        // above and below.
        line.setPosition(QPointF(0, y + (step - line.height()) / 2));
        y += step;
    }
    layout->endLayout();
    return layout;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

AboutTextBlock::AboutTextBlock(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // An item gets no mouse buttons and no hover events until it asks for them; the handlers below
    // depend on both calls.
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

// Defined here because the header only forward-declares QTextLayout, and the unique_ptr members
// need the complete type to delete it.
AboutTextBlock::~AboutTextBlock() = default;

void AboutTextBlock::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    rebuildRuns();
    Q_EMIT textChanged();
}

void AboutTextBlock::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    rebuildRuns();
    Q_EMIT textChanged();
}

void AboutTextBlock::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    relayout();
    Q_EMIT styleChanged();
}

void AboutTextBlock::setLinkFont(const QFont &font)
{
    if (font == m_linkFont)
        return;
    m_linkFont = font;
    relayout();
    Q_EMIT styleChanged();
}

void AboutTextBlock::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    // The colour is only the painter's pen in paint(), so a repaint is enough.
    update();
    Q_EMIT styleChanged();
}

void AboutTextBlock::setLinkColor(const QColor &color)
{
    if (color == m_linkColor)
        return;
    m_linkColor = color;
    // Unlike the text colour, the link colour is stored in the layouts' formats, so they have to
    // be built again.
    relayout();
    Q_EMIT styleChanged();
}

void AboutTextBlock::setLineHeight(qreal factor)
{
    // Written as a negation so that NaN is refused along with zero and negative factors;
    // linkIndexAt() divides by the resulting step.
    if (qFuzzyCompare(factor, m_lineHeight) || !(factor > 0))
        return;
    m_lineHeight = factor;
    relayout();
    Q_EMIT styleChanged();
}

void AboutTextBlock::setCollapsedLineCount(int lines)
{
    // At least one line must stay, as relayout() reads the line at m_collapsedLines - 1.
    if (lines == m_collapsedLines || lines < 1)
        return;
    m_collapsedLines = lines;
    relayout();
    Q_EMIT styleChanged();
}

int AboutTextBlock::lineCount() const
{
    return m_layout ? m_layout->lineCount() : 0;
}

void AboutTextBlock::toggleExpanded()
{
    // Neither layout depends on this flag, so both are kept and only the height and the painting
    // change. For a text that does not overflow the flag still flips, and counts once the text
    // does overflow.
    m_expanded = !m_expanded;
    Q_EMIT expandedChanged();
    updateImplicitHeight();
    // `collapsed` has laidOut() as its notifier, so the signal is needed although nothing was laid
    // out.
    Q_EMIT laidOut();
    update();
}

QVariant AboutTextBlock::linkAt(const QPointF &point) const
{
    const int link = linkIndexAt(point);
    return link < 0 ? QVariant() : QVariant::fromValue(m_links.at(link).item);
}

void AboutTextBlock::rebuildRuns()
{
    m_plain.clear();
    m_links.clear();
    for (const AboutTextSpan &span : aboutTextSpans(m_text, m_source)) {
        // The layout breaks lines only at the line separator.
        QString text = span.text;
        text.replace(u'\n', QChar::LineSeparator);
        // The link is recorded before its text is added, since the size so far is its start: after
        // "See ", a link "Miles" gets start 4 and length 5. The replacement above is one character
        // for one and keeps these offsets valid.
        if (span.link)
            m_links.append({int(m_plain.size()), int(text.size()), *span.link});
        m_plain += text;
    }
    relayout();
}

qreal AboutTextBlock::lineStep() const
{
    // pixelSize() is -1 for a font set in points, and the font's measured height stands in. A 16
    // pixel font at factor 1.5 gives a step of 24.
    const qreal size = m_font.pixelSize() > 0 ? m_font.pixelSize() : QFontMetricsF(m_font).height();
    return size * m_lineHeight;
}

int AboutTextBlock::shownLineCount() const
{
    return isCollapsed() ? m_collapsedLines : lineCount();
}

void AboutTextBlock::relayout()
{
    QList<QTextLayout::FormatRange> formats;
    for (const LinkRun &link : std::as_const(m_links)) {
        QTextLayout::FormatRange range;
        range.start = link.start;
        range.length = link.length;
        range.format.setFont(m_linkFont);
        range.format.setForeground(m_linkColor);
        formats.append(range);
    }
    const qreal width = this->width();
    // Before the item has a width the text is laid out unwrapped and never counts as overflowing,
    // so no ellipsis is made.
    const bool measurable = std::isfinite(width) && width > 0;
    const qreal step = lineStep();
    m_layout = laidOutText(m_plain, m_font, formats, measurable ? width : 0, step);
    m_overflows = measurable && m_layout->lineCount() > m_collapsedLines;
    m_elided.reset();
    m_elidedFrom = 0;
    if (m_overflows) {
        // The last shown line runs on to the end of the text on one line, cut where the
        // ellipsis still fits.
        const QTextLine last = m_layout->lineAt(m_collapsedLines - 1);
        m_elidedFrom = last.textStart();
        const QString rest = m_plain.mid(m_elidedFrom);
        QList<QTextLayout::FormatRange> shifted;
        for (QTextLayout::FormatRange range : std::as_const(formats)) {
            const int end = range.start + range.length;
            if (end <= m_elidedFrom)
                continue;
            // Moves the range from offsets in m_plain to offsets in `rest`. A link at 10 with
            // length 10, where the last line starts at 12, becomes start 0 and length 8.
            range.start = std::max(range.start, m_elidedFrom) - m_elidedFrom;
            range.length = end - m_elidedFrom - range.start;
            shifted.append(range);
        }
        const std::unique_ptr<QTextLayout> runOn = laidOutText(rest, m_font, shifted, 0, step);
        const QTextLine line = runOn->lineAt(0);
        const qreal room = width - QFontMetricsF(m_font).horizontalAdvance(Ellipsis);
        // xToCursor() gives the nearest boundary, which may lie past `room`: for a character from
        // 90 to 100 and a room of 97 it gives the one at 100, and the loop steps back. With no
        // room at all the cut is 0 and the ellipsis stands alone.
        int cut = line.xToCursor(room, QTextLine::CursorBetweenCharacters);
        while (cut > 0 && line.cursorToX(cut) > room)
            --cut;
        QList<QTextLayout::FormatRange> kept;
        for (QTextLayout::FormatRange range : std::as_const(shifted)) {
            if (range.start >= cut)
                continue;
            // Ends the link format at the cut, so the ellipsis is drawn in the text's own font and
            // colour. With a cut at 6, a range at 4 of length 5 keeps 2 characters.
            range.length = std::min(range.length, cut - range.start);
            kept.append(range);
        }
        m_elided = laidOutText(rest.left(cut) + Ellipsis, m_font, kept, 0, step);
    }
    // Comes after m_overflows is set, because shownLineCount() depends on it, and before
    // laidOut(), so that listeners read the new height.
    updateImplicitHeight();
    Q_EMIT laidOut();
    update();
}

void AboutTextBlock::updateImplicitHeight()
{
    setImplicitHeight(shownLineCount() * lineStep());
}

void AboutTextBlock::paint(QPainter *painter)
{
    if (!m_layout)
        return;
    painter->setPen(m_color);
    const int shown = shownLineCount();
    const int plainLines = m_elided && isCollapsed() ? shown - 1 : shown;
    for (int i = 0; i < plainLines && i < m_layout->lineCount(); ++i)
        m_layout->lineAt(i).draw(painter, QPointF(0, 0));
    if (m_elided && isCollapsed())
        m_elided->lineAt(0).draw(painter, QPointF(0, (shown - 1) * lineStep()));
}

int AboutTextBlock::linkIndexAt(int position) const
{
    for (qsizetype i = 0; i < m_links.size(); ++i) {
        const LinkRun &link = m_links.at(i);
        if (position >= link.start && position < link.start + link.length)
            return int(i);
    }
    return -1;
}

int AboutTextBlock::linkIndexAt(const QPointF &point) const
{
    if (!m_layout || m_links.isEmpty() || point.y() < 0 || point.x() < 0)
        return -1;
    const int index = int(point.y() / lineStep());
    if (index >= shownLineCount())
        return -1;
    const bool elidedLine = m_elided && isCollapsed() && index == shownLineCount() - 1;
    const QTextLine line = elidedLine ? m_elided->lineAt(0) : m_layout->lineAt(index);
    // Right of the words xToCursor() would still answer with the line's end, so the empty space
    // there is ruled out beforehand.
    if (!line.isValid() || point.x() > line.naturalTextWidth())
        return -1;
    const int offset = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
    // Positions in m_layout already count from the start of m_plain; those in m_elided count from
    // m_elidedFrom, so offset 7 in a line starting at 120 is position 127.
    const int position = elidedLine ? m_elidedFrom + offset : offset;
    if (elidedLine && offset >= line.textLength() - 1)
        return -1; // the ellipsis
    return linkIndexAt(position);
}

void AboutTextBlock::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only the width affects wrapping. relayout() sets the implicit height, which can bring
    // control back here, and reacting to height as well would lay the text out again for nothing.
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        relayout();
}

void AboutTextBlock::mousePressEvent(QMouseEvent *event)
{
    m_pressedLink = linkIndexAt(event->position());
    if (m_pressedLink < 0) {
        // A press beside the links is left to the items underneath.
        event->ignore();
        return;
    }
    event->accept();
}

void AboutTextBlock::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap counts only when press and release hit the same link run. The stored index is cleared
    // before the signal goes out, so no handler runs with a press still pending.
    const int pressed = std::exchange(m_pressedLink, -1);
    if (pressed >= 0 && pressed == linkIndexAt(event->position()) && pressed < m_links.size())
        Q_EMIT linkTapped(QVariant::fromValue(m_links.at(pressed).item));
    event->accept();
}

void AboutTextBlock::hoverMoveEvent(QHoverEvent *event)
{
    if (linkIndexAt(event->position()) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QQuickPaintedItem::hoverMoveEvent(event);
}

} // namespace orvia

#include "moc_about_text_block.cpp"
