/*
 * Supplies the out-of-line constructor and destructor of an abstract QObject whose subclasses
 * implement the opening call.
 */
#include "orvia_one/shared/shell/keyboard_shortcuts_help.h"

namespace orvia {

KeyboardShortcutsHelp::KeyboardShortcutsHelp(QObject *parent) : QObject(parent)
{ }

KeyboardShortcutsHelp::~KeyboardShortcutsHelp() = default;

} // namespace orvia

#include "moc_keyboard_shortcuts_help.cpp"
