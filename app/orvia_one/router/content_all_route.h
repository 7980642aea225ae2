#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// What a view-all location names: the list's title (a translation key or the text itself), its
// source (a ContentAllSource of the shared layer, which the router does not name), the key of
// the branch's provider and whether it shows the library's app-type filter. Callers push it as
// the location's extra with the title and source (viewAllRouteExtra); the route fills the
// provider and the filter, and the list page gets it whole as its required property
// `listRoute` (QML value type contentAllRoute).
struct ContentAllRoute
{
    Q_GADGET
    QML_VALUE_TYPE(contentAllRoute)

    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString providerKey MEMBER providerKey CONSTANT)
    Q_PROPERTY(bool showAppTypeFilter MEMBER showAppTypeFilter CONSTANT)

public:
    QString title = {};
    QVariant source = {};
    QString providerKey = {};
    bool showAppTypeFilter = false;

    friend bool operator==(const ContentAllRoute &, const ContentAllRoute &) = default;
};

} // namespace orvia

Q_DECLARE_METATYPE(orvia::ContentAllRoute)
