#pragma once

#include "orvia_one/shared/content/sections/about_text_spans.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QTextLayout;

namespace orvia {

// The text of an about section, drawn by itself (QML: AboutTextBlock inside AboutText): the
// service's text as plain runs and the app's own link runs (aboutTextSpans), wrapped to the
// item's width at `lineHeight` times the font's size. While it has more than
// `collapsedLineCount` lines and is not expanded, it shows that many, the last ending in an
// ellipsis. Nothing of the service's markup is ever read as markup: no picture, style or
// script of it reaches the screen.
//
// Its implicit height is the height of what it shows; `overflows` says whether the text has
// more lines than the collapsed count (never at a width that is not positive). A click on a
// link run raises linkTapped() with the run's ContentItem; the pointer is a hand over a link.
class AboutTextBlock : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY styleChanged)
    Q_PROPERTY(QFont linkFont READ linkFont WRITE setLinkFont NOTIFY styleChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY styleChanged)
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY styleChanged)
    Q_PROPERTY(int collapsedLineCount READ collapsedLineCount WRITE setCollapsedLineCount NOTIFY
            styleChanged)
    Q_PROPERTY(bool expanded READ isExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool overflows READ overflows NOTIFY laidOut)
    Q_PROPERTY(bool collapsed READ isCollapsed NOTIFY laidOut)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY laidOut)
    Q_PROPERTY(int linkCount READ linkCount NOTIFY laidOut)
    // The runs shown, for tests and accessibility: the plain text as it is laid out.
    Q_PROPERTY(QString plainText READ plainText NOTIFY laidOut)

public:
    explicit AboutTextBlock(QQuickItem *parent = nullptr);
    ~AboutTextBlock() override;

    void paint(QPainter *painter) override;

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    [[nodiscard]] QFont font() const { return m_font; }
    void setFont(const QFont &font);
    [[nodiscard]] QFont linkFont() const { return m_linkFont; }
    void setLinkFont(const QFont &font);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] QColor linkColor() const { return m_linkColor; }
    void setLinkColor(const QColor &color);
    [[nodiscard]] qreal lineHeight() const { return m_lineHeight; }
    void setLineHeight(qreal factor);
    [[nodiscard]] int collapsedLineCount() const { return m_collapsedLines; }
    void setCollapsedLineCount(int lines);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] bool overflows() const { return m_overflows; }
    [[nodiscard]] bool isCollapsed() const { return m_overflows && !m_expanded; }
    [[nodiscard]] int lineCount() const;
    [[nodiscard]] int linkCount() const { return int(m_links.size()); }
    [[nodiscard]] QString plainText() const { return m_plain; }

    // The toggle under the text: expands a collapsed text and collapses an expanded one.
    Q_INVOKABLE void toggleExpanded();
    // The ContentItem of the link run at `point` (item coordinates) among what is shown; an
    // invalid value when there is none there.
    QVariant linkAt(const QPointF &point) const;

Q_SIGNALS:
    void textChanged();
    void styleChanged();
    void expandedChanged();
    void laidOut();
    void linkTapped(const QVariant &item);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(AboutTextBlock)

    struct LinkRun
    {
        int start = 0;
        int length = 0;
        ContentItem item;
    };

    void rebuildRuns();
    void relayout();
    [[nodiscard]] qreal lineStep() const;
    [[nodiscard]] int shownLineCount() const;
    // The link at text position `position`, or -1.
    [[nodiscard]] int linkIndexAt(int position) const;
    [[nodiscard]] int linkIndexAt(const QPointF &point) const;
    void updateImplicitHeight();

    QString m_text;
    QString m_source;
    QFont m_font;
    QFont m_linkFont;
    QColor m_color = Qt::gray;
    QColor m_linkColor = Qt::white;
    qreal m_lineHeight = 1.5;
    int m_collapsedLines = 5;
    bool m_expanded = false;
    bool m_overflows = false;

    QString m_plain;
    QList<LinkRun> m_links;
    std::unique_ptr<QTextLayout> m_layout;
    // The last shown line of a collapsed text, cut to end in an ellipsis; `m_elidedFrom` is
    // where it starts in m_plain.
    std::unique_ptr<QTextLayout> m_elided;
    int m_elidedFrom = 0;
    int m_pressedLink = -1;
};

} // namespace orvia
