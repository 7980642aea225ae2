/*
 * Packs the values that navigation carries into QVariants and maps, and reads them back whether
 * they come from C++ or QML. The pack functions fix the field names that route builders look up
 * later, so a name changed here must change there too. On the reading side, isAbsent, asMap and
 * hasType hide the difference between a native value and one wrapped in a QJSValue.
 */
#include "orvia_one/router/route_extras.h"

#include "orvia_one/router/content_all_route.h"

#include <QJSValue>
#include <QMetaType>
#include <QObject>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QVariant optionalText(const std::optional<QString> &text)
{
    // An absent text becomes an invalid QVariant, which isAbsent recognises; an empty text stays a
    // value.
    return text ? QVariant(*text) : QVariant();
}

} // namespace ORVIA_UNIT
} // namespace

QVariant viewAllRouteExtra(QVariant source, QString title)
{
    return QVariant::fromValue(
        ContentAllRoute{.title = std::move(title), .source = std::move(source)});
}

QVariantMap genreRouteExtra(QString basePath, QString title)
{
    return {{u"basePath"_s, std::move(basePath)}, {u"title"_s, std::move(title)}};
}

QVariantMap detailRouteExtra(QVariant item, QString source)
{
    return {{u"item"_s, std::move(item)}, {u"source"_s, std::move(source)}};
}

QVariantMap profileRouteExtra(qint64 memberId, QVariant seed)
{
    return {{u"memberId"_s, memberId}, {u"seed"_s, std::move(seed)}};
}

QVariantMap themeRouteExtra(std::optional<QString> selectedId, QVariantList themes)
{
    return {
        {u"selectedId"_s, ORVIA_UNIT::optionalText(selectedId)}, {u"themes"_s, std::move(themes)}};
}

QVariantMap searchRouteExtra(std::optional<QString> query, QVariant service)
{
    return {{u"query"_s, ORVIA_UNIT::optionalText(query)}, {u"service"_s, std::move(service)}};
}

QVariantMap ampStatusRouteExtra(QVariant ampAllData, QString ampAddress, QString modelCode)
{
    return {{u"ampAllData"_s, std::move(ampAllData)}, {u"ampAddress"_s, std::move(ampAddress)},
        {u"modelCode"_s, std::move(modelCode)}};
}

bool route_extra::isAbsent(const QVariant &extra)
{
    // A QJSValue holding undefined or null is itself a valid QVariant, so the general test at the
    // end would take it for a real value.
    if (extra.metaType() == QMetaType::fromType<QJSValue>()) {
        const auto value = extra.value<QJSValue>();
        return value.isUndefined() || value.isNull();
    }
    return !extra.isValid() || extra.isNull();
}

std::optional<QVariantMap> route_extra::asMap(const QVariant &extra)
{
    const QMetaType type = extra.metaType();
    if (type == QMetaType::fromType<QVariantMap>())
        return extra.toMap();
    if (type == QMetaType::fromType<QVariantHash>()) {
        const QVariantHash hash = extra.toHash();
        QVariantMap map;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }
    if (type == QMetaType::fromType<QJSValue>()) {
        const auto value = extra.value<QJSValue>();
        // Arrays, functions and wrapped QObjects are JavaScript objects too, but not records, so
        // they end in nullopt.
        if (value.isObject() && !value.isArray() && !value.isQObject() && !value.isCallable())
            return value.toVariant().toMap();
    }
    return std::nullopt;
}

bool route_extra::hasType(const QVariant &extra, QStringView typeName)
{
    if (isAbsent(extra))
        return false;
    QString name;
    if (extra.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        const QObject *object = extra.value<QObject *>();
        if (!object)
            return false;
        // The object's own class name is used, not the pointer type the variant was declared with,
        // so a subclass held as QObject * matches by its real class.
        name = QString::fromLatin1(object->metaObject()->className());
    } else {
        name = QString::fromLatin1(extra.metaType().name());
    }
    // For "orvia::AmpAllData" the separator is at 5, so the text from 7 on, "AmpAllData", is
    // compared. A name without a separator is compared whole.
    const auto separator = name.lastIndexOf(u"::"_s);
    const QStringView unqualified
        = separator >= 0 ? QStringView(name).mid(separator + 2) : QStringView(name);
    return unqualified == typeName;
}

} // namespace orvia
