#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The height by which the on-screen keyboard covers the window, less `subtract` (QML:
// KeyboardInset); screens add it to the bottom padding of their scroll views. It follows the
// keyboard as it opens, closes and resizes.
class KeyboardInset : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal subtract READ subtract WRITE setSubtract NOTIFY insetChanged)
    Q_PROPERTY(qreal safeAreaBottom READ safeAreaBottom WRITE setSafeAreaBottom NOTIFY insetChanged)
    Q_PROPERTY(qreal inset READ inset NOTIFY insetChanged)

public:
    explicit KeyboardInset(QObject *parent = nullptr);
    ~KeyboardInset() override;

    qreal subtract() const { return m_subtract; }
    void setSubtract(qreal subtract);
    qreal safeAreaBottom() const { return m_safeAreaBottom; }
    void setSafeAreaBottom(qreal bottom);
    qreal inset() const { return m_inset; }

Q_SIGNALS:
    void insetChanged();

private:
    Q_DISABLE_COPY_MOVE(KeyboardInset)

    void synchronise();

    qreal m_subtract = 0;
    qreal m_safeAreaBottom = 0;
    qreal m_inset = 0;
};

} // namespace orvia
