/*
 * Turns a right-click on text into popupRequested with the same coordinates and keeps no state; an
 * empty selection emits nothing.
 */
#include "ui_kit/selection_menu_controller.h"

namespace orvia {

SelectionMenuController::SelectionMenuController(QObject *parent) : QObject(parent)
{ }

SelectionMenuController::~SelectionMenuController() = default;

void SelectionMenuController::openFor(const QString &selectedText, qreal x, qreal y)
{
    if (!selectedText.isEmpty())
        Q_EMIT popupRequested(x, y);
}

} // namespace orvia

#include "moc_selection_menu_controller.cpp"
