#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace orvia {

// A Loader for the components of files that bind their components ("pragma ComponentBehavior:
// Bound"). Qt 6.4's Loader makes its item in a context of its own, where a bound component
// refuses to be made ("outside its creation context"); this one makes the item in the context
// the component was declared in, as a list view makes its delegates, so the component reads its
// file's ids and properties, checked, instead of whatever names its maker's context holds.
//
// It sizes as Loader does: with no width (height) of its own it takes the item's, and its
// implicit size follows the item's; given one, the item is sized to it and the implicit size is
// the item's implicit size. The item is made when the component is set while `active`, and
// dropped when the component changes or `active` goes false: hidden and taken out of the scene
// at once, deleted when the event loop turns. Its bindings live in its file's context, which
// stays, so until then they still follow what they read: a component reads what the switch may
// take away with `?.`. Components of another file made from a URL are not supported: those
// files are not bound, and Loader serves them.
class BoundLoader : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQmlComponent *sourceComponent READ sourceComponent WRITE setSourceComponent NOTIFY
            sourceComponentChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QQuickItem *item READ item NOTIFY itemChanged)

public:
    explicit BoundLoader(QQuickItem *parent = nullptr);
    ~BoundLoader() override;

    [[nodiscard]] QQmlComponent *sourceComponent() const { return m_component; }
    void setSourceComponent(QQmlComponent *component);
    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] QQuickItem *item() const { return m_item; }

Q_SIGNALS:
    void sourceComponentChanged();
    void activeChanged();
    void itemChanged();
    // The item was made (after itemChanged).
    void loaded();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    Q_DISABLE_COPY_MOVE(BoundLoader)

    void reload();
    void make();
    void drop();
    // Gives the item this loader's explicit size, and this loader the item's size.
    void fitItem();
    void followItem();

    QPointer<QQmlComponent> m_component;
    QPointer<QQuickItem> m_item;
    bool m_active = true;
    bool m_fitting = false;
};

} // namespace orvia
