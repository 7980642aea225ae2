#pragma once

#include <QFont>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The app's text styles for QML, as the singleton TextStyles:
//   font: TextStyles.semiBold(14); lineHeightMode: Text.FixedHeight
//   lineHeight: TextStyles.lineHeight(14)
// Each font is the app family (with its fallback families as substitutes) at a size in
// logical pixels.
class TextStyles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString family READ family CONSTANT)

public:
    explicit TextStyles(QObject *parent = nullptr);
    ~TextStyles() override;

    QString family() const;

    Q_INVOKABLE QFont light(qreal size) const;
    Q_INVOKABLE QFont regular(qreal size) const;
    Q_INVOKABLE QFont medium(qreal size) const;
    Q_INVOKABLE QFont semiBold(qreal size) const;
    Q_INVOKABLE QFont bold(qreal size) const;
    // The line height in logical pixels of the styles at `size`.
    Q_INVOKABLE qreal lineHeight(qreal size) const;

private:
    Q_DISABLE_COPY_MOVE(TextStyles)
};

} // namespace orvia
