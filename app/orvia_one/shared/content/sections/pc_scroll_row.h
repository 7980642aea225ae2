#pragma once

#include <QObject>
#include <QQmlEngine>

// The desktop horizontal row of cards (QML: PcScrollRow): its arrows, paging and padding.
namespace orvia {

struct PcScrollRowArrows
{
    bool left = false;
    bool right = false;

    friend bool operator==(const PcScrollRowArrows &, const PcScrollRowArrows &) = default;
};

// The arrows at scroll `offset` of at most `maxOffset`: left past 10 pixels from the start,
// right while more than 10 pixels remain (never when the whole row scrolls 10 or less).
[[nodiscard]] PcScrollRowArrows pcScrollRowArrows(qreal offset, qreal maxOffset);
// The offset a click on an arrow scrolls to: one `viewport` on, within 0 … `maxOffset`.
[[nodiscard]] qreal pcScrollRowPageTarget(
    qreal offset, qreal viewport, qreal maxOffset, bool forward);
// Where the 50-pixel arrows stand: centred on the row's cover part (`mediaHeight`, the whole
// `height` when not positive), within 0 … height.
[[nodiscard]] qreal pcScrollRowArrowTop(qreal height, qreal mediaHeight);
// With a gutter the list is padded by it and has no inner padding; without, it fills the row
// with 25 pixels of inner padding at both ends.
[[nodiscard]] qreal pcScrollRowListInset(qreal gutter);
[[nodiscard]] qreal pcScrollRowInnerPadding(qreal gutter);

// The row's state: QML hands it the list's scroll position and sizes and draws the arrows it
// shows. The arrows change only when a flag flips (arrowsChanged); both stay hidden until the
// list is measured. page() asks for a scroll by one visible width (pageRequested, to
// `pageTarget`, as a list content position); nothing happens while the list has no width.
class PcScrollRowController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The list's scroll position and sizes.
    Q_PROPERTY(qreal contentX READ contentX WRITE setContentX NOTIFY scrollChanged)
    Q_PROPERTY(qreal originX READ originX WRITE setOriginX NOTIFY scrollChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth WRITE setContentWidth NOTIFY scrollChanged)
    Q_PROPERTY(qreal viewportWidth READ viewportWidth WRITE setViewportWidth NOTIFY scrollChanged)
    // The row's shape: what the list's place and margins follow, told apart from the scroll
    // so that a list bound to them never waits on its own scroll.
    Q_PROPERTY(qreal rowHeight READ rowHeight WRITE setRowHeight NOTIFY layoutChanged)
    // The cover part; not positive: the whole row.
    Q_PROPERTY(qreal mediaHeight READ mediaHeight WRITE setMediaHeight NOTIFY layoutChanged)
    // The fixed width of every item (0: each its own) and the gap after each.
    Q_PROPERTY(qreal itemWidth READ itemWidth WRITE setItemWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY layoutChanged)
    Q_PROPERTY(qreal gutter READ gutter WRITE setGutter NOTIFY layoutChanged)
    // The list's inner padding at both ends in place of the gutter's rule; negative (the
    // default): the rule.
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY layoutChanged)
    Q_PROPERTY(bool canScrollLeft READ canScrollLeft NOTIFY arrowsChanged)
    Q_PROPERTY(bool canScrollRight READ canScrollRight NOTIFY arrowsChanged)
    Q_PROPERTY(qreal arrowTop READ arrowTop NOTIFY layoutChanged)
    Q_PROPERTY(qreal arrowInset READ arrowInset NOTIFY layoutChanged)
    Q_PROPERTY(qreal listInset READ listInset NOTIFY layoutChanged)
    Q_PROPERTY(qreal innerPadding READ innerPadding NOTIFY layoutChanged)
    // With a fixed item width the last slot also ends in `spacing`: the list's end margin
    // grows by it.
    Q_PROPERTY(qreal trailingGap READ trailingGap NOTIFY layoutChanged)
    Q_PROPERTY(qreal pageTarget READ pageTarget NOTIFY pageTargetChanged)

public:
    explicit PcScrollRowController(QObject *parent = nullptr);
    ~PcScrollRowController() override;

    [[nodiscard]] qreal contentX() const { return m_contentX; }
    void setContentX(qreal value);
    [[nodiscard]] qreal originX() const { return m_originX; }
    void setOriginX(qreal value);
    [[nodiscard]] qreal contentWidth() const { return m_contentWidth; }
    void setContentWidth(qreal value);
    [[nodiscard]] qreal viewportWidth() const { return m_viewportWidth; }
    void setViewportWidth(qreal value);
    [[nodiscard]] qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal value);
    [[nodiscard]] qreal mediaHeight() const { return m_mediaHeight; }
    void setMediaHeight(qreal value);
    [[nodiscard]] qreal itemWidth() const { return m_itemWidth; }
    void setItemWidth(qreal value);
    [[nodiscard]] qreal spacing() const { return m_spacing; }
    void setSpacing(qreal value);
    [[nodiscard]] qreal gutter() const { return m_gutter; }
    void setGutter(qreal value);
    [[nodiscard]] qreal padding() const { return m_padding; }
    void setPadding(qreal value);

    [[nodiscard]] bool canScrollLeft() const { return m_arrows.left; }
    [[nodiscard]] bool canScrollRight() const { return m_arrows.right; }
    [[nodiscard]] qreal arrowTop() const;
    [[nodiscard]] qreal arrowInset() const;
    [[nodiscard]] qreal listInset() const { return pcScrollRowListInset(m_gutter); }
    [[nodiscard]] qreal innerPadding() const
    {
        return m_padding >= 0 ? m_padding : pcScrollRowInnerPadding(m_gutter);
    }
    [[nodiscard]] qreal trailingGap() const { return m_itemWidth > 0 ? m_spacing : 0; }
    [[nodiscard]] qreal pageTarget() const { return m_pageTarget; }
    // The scroll offset from the start of the list, and the largest one.
    [[nodiscard]] qreal offset() const;
    [[nodiscard]] qreal maxOffset() const;

    // `forward`: the right arrow.
    Q_INVOKABLE void page(bool forward);

Q_SIGNALS:
    void scrollChanged();
    void layoutChanged();
    void arrowsChanged();
    // pageTargetChanged comes first, so an animation bound to the target has it when it is
    // asked to start.
    void pageTargetChanged();
    void pageRequested();

private:
    Q_DISABLE_COPY_MOVE(PcScrollRowController)

    void setScroll(qreal &field, qreal value);
    void setLayout(qreal &field, qreal value);
    void syncArrows();

    qreal m_contentX = 0;
    qreal m_originX = 0;
    qreal m_contentWidth = 0;
    qreal m_viewportWidth = 0;
    qreal m_rowHeight = 0;
    qreal m_mediaHeight = 0;
    qreal m_itemWidth = 0;
    qreal m_spacing = 0;
    qreal m_gutter = 0;
    qreal m_padding = -1;
    PcScrollRowArrows m_arrows;
    qreal m_pageTarget = 0;
};

} // namespace orvia
