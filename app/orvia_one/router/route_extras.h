#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// Extra objects that locations carry. The view-all location carries a typed value
// (ContentAllRoute); the records below are maps with named fields, so C++ callers and QML
// screens hand over the same thing; the builders spell the field names once.
// Values of types that other parts of the app own (a content item, a view-all source, a
// member) travel as they are, inside a QVariant.
namespace orvia {

// The view-all location's value: a ContentAllRoute of the list source (a ContentAllSource) and
// its title.
QVariant viewAllRouteExtra(QVariant source, QString title);
// The genre record of "/content/genre".
QVariantMap genreRouteExtra(QString basePath, QString title);
// The detail record of the content-detail pages: the item and its source text ("TIDAL", …).
QVariantMap detailRouteExtra(QVariant item, QString source);
// The profile record of "/home/profile": a member id and the member to show first (may be null).
QVariantMap profileRouteExtra(qint64 memberId, QVariant seed);
// The theme record of "/bugs/theme".
QVariantMap themeRouteExtra(std::optional<QString> selectedId, QVariantList themes);
// The search record of "/global_search": both values may be absent.
QVariantMap searchRouteExtra(std::optional<QString> query, QVariant service);
// The record of "/remote/amp_setting/status": the amplifier's full state (an AmpAllData, may
// be null), its address and its model code.
QVariantMap ampStatusRouteExtra(QVariant ampAllData, QString ampAddress, QString modelCode);

namespace route_extra {

// No extra was given (also a null value from QML).
bool isAbsent(const QVariant &extra);

// The extra as a map: a QVariantMap, a QVariantHash or a JavaScript object from QML.
std::optional<QVariantMap> asMap(const QVariant &extra);

// Whether the extra holds a value of the type named `typeName`, compared without its
// namespace ("InputSubSettingArgs" matches orvia::InputSubSettingArgs, and a QObject pointer
// matches by its class). The router cannot name those types; their registered name is the
// contract between a route and its callers.
bool hasType(const QVariant &extra, QStringView typeName);

} // namespace route_extra

} // namespace orvia
