#pragma once

#include <QFont>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The app's text styles for QML, as the singleton TextStyles:
//   font: TextStyles.semiBold(14); lineHeightMode: Text.FixedHeight
//   lineHeight: TextStyles.lineHeight(14)
// Each font is the app family (with its fallback families as substitutes). Sizes are the
// design's; every style multiplies them by the app's text scale, so screens pass the sizes of
// the design and never scale themselves.
class TextStyles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString family READ family CONSTANT)
    // The factor every style multiplies its size by (see setTextScale).
    Q_PROPERTY(qreal textScale READ textScale CONSTANT)

public:
    explicit TextStyles(QObject *parent = nullptr);
    ~TextStyles() override;

    // The app's fixed text scale: 1.2, or 1.0 under display zoom; each engine's styles keep
    // their own. Set it before the first screen loads: fonts already made keep their size. A
    // scale that is not above 0 is ignored.
    static constexpr qreal DefaultTextScale = 1.2;
    [[nodiscard]] qreal textScale() const { return m_textScale; }
    void setTextScale(qreal scale);

    QString family() const;

    Q_INVOKABLE QFont light(qreal size) const;
    Q_INVOKABLE QFont regular(qreal size) const;
    Q_INVOKABLE QFont medium(qreal size) const;
    Q_INVOKABLE QFont semiBold(qreal size) const;
    Q_INVOKABLE QFont bold(qreal size) const;
    // The line height in logical pixels of the styles at `size`.
    Q_INVOKABLE qreal lineHeight(qreal size) const;
    // `size` in logical pixels after the text scale, for what must match a text's size (a
    // line height of one, a glyph drawn as text).
    Q_INVOKABLE qreal scaledSize(qreal size) const;

private:
    Q_DISABLE_COPY_MOVE(TextStyles)

    qreal m_textScale = DefaultTextScale;
};

} // namespace orvia
