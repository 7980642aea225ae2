#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace orvia {

// Whether an item can be seen, for what runs only for the eye (an endless animation, a
// stepped wave): that runs while `exposed` and costs no frame otherwise.
//
// `item` is exposed while `watching` and:
// - it is visible (its ancestors too) and neither it nor an ancestor is fully transparent;
// - some of it lies inside every ancestor that clips or is a flickable view (a list row
//   scrolled out of its list is not exposed) and inside its window;
// - its window is shown and not minimised.
// An item covered by an opaque sibling still counts as exposed; the pages a StackView covers
// are hidden by the StackView, so they do not.
//
// While not `watching` nothing is followed, so a still indicator in every row of a long list
// pays nothing; `exposed` is then false.
class ItemExposure : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool watching READ isWatching WRITE setWatching NOTIFY watchingChanged)
    Q_PROPERTY(bool exposed READ isExposed NOTIFY exposedChanged)

public:
    explicit ItemExposure(QObject *parent = nullptr);
    ~ItemExposure() override;

    [[nodiscard]] QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    [[nodiscard]] bool isWatching() const { return m_watching; }
    void setWatching(bool watching);
    [[nodiscard]] bool isExposed() const { return m_exposed; }

    // Whether `item` can be seen now, by the rules above (without `watching`). Null: false.
    [[nodiscard]] static bool isSeen(const QQuickItem *item);

Q_SIGNALS:
    void itemChanged();
    void watchingChanged();
    void exposedChanged();

private:
    Q_DISABLE_COPY_MOVE(ItemExposure)

    // Follows the item, its ancestors and its window afresh (a parent or the window changed).
    void rewire();
    void unwire();
    void update();

    QPointer<QQuickItem> m_item;
    bool m_watching = true;
    bool m_exposed = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace orvia
