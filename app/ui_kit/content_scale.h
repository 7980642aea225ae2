#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace orvia {

// The content zoom of one window, as the zoomed root of its content left it: the root item
// and its scale. Lives as a child of the window, made by the first that asks.
class ContentScaleScope : public QObject
{
    Q_OBJECT

public:
    // The window's scope; null without a window.
    [[nodiscard]] static ContentScaleScope *of(QQuickWindow *window);

    [[nodiscard]] QQuickItem *root() const { return m_root; }
    // The root's scale; 1 without a root.
    [[nodiscard]] qreal factor() const;
    void setRoot(QQuickItem *root);
    // Forgets `root` when it is the root.
    void clearRoot(const QQuickItem *root);

Q_SIGNALS:
    void changed();

private:
    explicit ContentScaleScope(QQuickWindow *window);

    QPointer<QQuickItem> m_root;
    QMetaObject::Connection m_scale;
    QMetaObject::Connection m_gone;
};

// How much larger than its layout size the content of an item's window shows, for what must
// know it: pictures are decoded for the size they show at, and pop-ups, which open over the
// window outside the zoomed content, are scaled to match and open in the zoomed root
// (`layer`) so their places are the content's own.
//
// The zoomed root says so with `ContentScale.root: true`; its scale is the window's factor.
// Attached to an item it follows the item's window; attached to a pop-up, the window of the
// item it is declared in.
class ContentScale : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached only: ContentScale.factor")
    QML_ATTACHED(orvia::ContentScale)

    Q_PROPERTY(bool root READ isRoot WRITE setRoot NOTIFY rootChanged)
    // 1 outside a zoomed window.
    Q_PROPERTY(qreal factor READ factor NOTIFY changed)
    // Where pop-ups over the content open: the zoomed root, else the window's content; null
    // until there is a window.
    Q_PROPERTY(QQuickItem *layer READ layer NOTIFY changed)

public:
    explicit ContentScale(QObject *attachee);
    ~ContentScale() override;

    static ContentScale *qmlAttachedProperties(QObject *object);

    [[nodiscard]] bool isRoot() const { return m_root; }
    void setRoot(bool root);
    [[nodiscard]] qreal factor() const;
    [[nodiscard]] QQuickItem *layer() const;

Q_SIGNALS:
    void rootChanged();
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ContentScale)

    void followWindow();

    QObject *m_attachee = nullptr;
    // The attachee when it is an item.
    QPointer<QQuickItem> m_self;
    bool m_root = false;
    QPointer<QQuickItem> m_item;
    QPointer<ContentScaleScope> m_scope;
    QMetaObject::Connection m_scopeChanged;
};

} // namespace orvia
