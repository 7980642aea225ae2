#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// Whether an item lies inside the shell content frame (the account and sign-in pages' frame,
// router/qml/ShellContentPage.qml): the frame marks its content with `PcShellContentScope.flag:
// true`, and any item under it reads `PcShellContentScope.isWithin`, which follows the nearest
// marked item above it and changes with that item's flag or with the item's place in the tree.
// A page that lies in the frame lays itself out for it (a web page ends at the frame's foot,
// above the mini player).
class PcShellContentScope : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An attached property of items")
    QML_ATTACHED(PcShellContentScope)
    Q_PROPERTY(bool flag READ flag WRITE setFlag NOTIFY flagChanged)
    Q_PROPERTY(bool isWithin READ isWithin NOTIFY isWithinChanged)

public:
    explicit PcShellContentScope(QObject *attachee);

    static PcShellContentScope *qmlAttachedProperties(QObject *object);

    // The mark this item sets for the items under it.
    [[nodiscard]] bool flag() const { return m_flag; }
    void setFlag(bool flag);

    // True when the nearest marked item above (or at) this one has its flag set.
    [[nodiscard]] bool isWithin() const;
    // The same for any item, for C++ callers.
    [[nodiscard]] static bool isWithin(const QQuickItem *item);

Q_SIGNALS:
    void flagChanged();
    void isWithinChanged();

private:
    void follow();
    [[nodiscard]] static PcShellContentScope *markOf(const QQuickItem *item);

    QPointer<QQuickItem> m_item;
    QList<QMetaObject::Connection> m_watched;
    bool m_flag = false;
    bool m_marked = false;
    bool m_within = false;
};

} // namespace orvia
