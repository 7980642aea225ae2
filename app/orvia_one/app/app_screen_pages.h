#pragma once

#include <QHash>
#include <QString>

namespace orvia {

// The page file of every screen built so far, by its route's screen name, for the router
// (UrlRouter::setScreenPages). Every other route still opens a placeholder page.
[[nodiscard]] QHash<QString, QString> appScreenPages();

} // namespace orvia
