#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// When the right-click menu of selectable text opens: only over a selection, since Copy is
// all it offers the text it belongs to.
class SelectionMenuController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SelectionMenuController(QObject *parent = nullptr);
    ~SelectionMenuController() override;

    // A right-click at (x, y) of the text whose selection is `selectedText`: asks the menu to
    // open there (popupRequested) unless nothing is selected.
    Q_INVOKABLE void openFor(const QString &selectedText, qreal x, qreal y);

Q_SIGNALS:
    void popupRequested(qreal x, qreal y);

private:
    Q_DISABLE_COPY_MOVE(SelectionMenuController)
};

} // namespace orvia
