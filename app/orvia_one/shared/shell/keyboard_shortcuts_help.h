#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The keyboard-shortcut help as the pages that offer it see it: one call that opens it.
// DesktopHelpWindow (the shell feature) is the app's; the composition root hands it to the
// pages with a help button, so they need not know the shell feature.
class KeyboardShortcutsHelp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    ~KeyboardShortcutsHelp() override;

    // Never fails towards its caller.
    Q_INVOKABLE virtual void blocToOpenKeyboardShortcuts() = 0;

protected:
    explicit KeyboardShortcutsHelp(QObject *parent = nullptr);

private:
    Q_DISABLE_COPY_MOVE(KeyboardShortcutsHelp)
};

} // namespace orvia
