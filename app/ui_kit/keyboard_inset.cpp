/*
 * Recomputes the inset whenever the input method's keyboard rectangle or one of the two inputs
 * changes. The constructor and both setters end in synchronise(), which leaves the arithmetic to
 * keyboardBottomInset().
 */
#include "ui_kit/keyboard_inset.h"

#include "ui_kit/scroll_position_restorer.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWindow>

namespace orvia {

KeyboardInset::KeyboardInset(QObject *parent) : QObject(parent)
{
    connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this,
        &KeyboardInset::synchronise);
    // A keyboard that is already open sends no change signal on its own, so the first value is
    // read here.
    synchronise();
}

KeyboardInset::~KeyboardInset() = default;

void KeyboardInset::setSubtract(qreal subtract)
{
    if (subtract == m_subtract)
        return;
    m_subtract = subtract;
    synchronise();
}

void KeyboardInset::setSafeAreaBottom(qreal bottom)
{
    if (bottom == m_safeAreaBottom)
        return;
    m_safeAreaBottom = bottom;
    synchronise();
}

void KeyboardInset::synchronise()
{
    const qreal keyboard = QGuiApplication::inputMethod()->keyboardRectangle().height();
    const qreal inset = keyboardBottomInset(keyboard, m_subtract, m_safeAreaBottom);
    if (inset == m_inset)
        return;
    m_inset = inset;
    Q_EMIT insetChanged();
}

} // namespace orvia

#include "moc_keyboard_inset.cpp"
