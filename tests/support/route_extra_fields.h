#pragma once

#include "orvia_one/router/content_all_route.h"

#include <QMetaType>
#include <QVariant>
#include <QVariantMap>

namespace orvia::test {

// The named fields of a location's extra as the tests read them: a view-all location's typed
// route as its title and source, any other record as its own map.
inline QVariantMap extraFields(const QVariant &extra)
{
    if (extra.metaType() == QMetaType::fromType<ContentAllRoute>()) {
        const ContentAllRoute route = extra.value<ContentAllRoute>();
        return {{QStringLiteral("title"), route.title}, {QStringLiteral("source"), route.source}};
    }
    return extra.toMap();
}

} // namespace orvia::test
