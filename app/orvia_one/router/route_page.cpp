/*
 * Holds the page value that the page stacks work with and turns it into forms for QML and for
 * logs. toVariantMap flattens the page, its state, its screen and its transition into one map, and
 * parametersText supplies that map's readable line through describeValue, which calls itself for
 * nested typed values.
 */
#include "orvia_one/router/route_page.h"

#include "orvia_one/router/route_extras.h"

#include <QMetaProperty>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString describeValue(const QVariant &value)
{
    // Testing this first lets the branches below assume a value, and gives a JavaScript null the
    // same text as an invalid QVariant.
    if (route_extra::isAbsent(value))
        return u"absent"_s;
    const QMetaType type = value.metaType();
    // The quotes keep the text "2" apart from the number 2 and make an empty text visible.
    if (type == QMetaType::fromType<QString>())
        return u"\""_s + value.toString() + u"\""_s;
    if (type == QMetaType::fromType<bool>() || type == QMetaType::fromType<int>()
        || type == QMetaType::fromType<qint64>() || type == QMetaType::fromType<double>()) {
        return value.toString();
    }
    if (type == QMetaType::fromType<QStringList>())
        return u"%1 texts"_s.arg(value.toStringList().size());
    if (type == QMetaType::fromType<QVariantList>())
        return u"%1 items"_s.arg(value.toList().size());
    // Only the field names are shown: a detail record reads {item, source}, without its values.
    if (const auto map = route_extra::asMap(value))
        return u"{"_s + map->keys().join(u", "_s) + u"}"_s;
    // A typed route value: its properties, each described the same way.
    if (const QMetaObject *gadget = type.metaObject();
        gadget && (type.flags() & QMetaType::IsGadget)) {
        QStringList parts;
        // Starting at propertyOffset leaves out properties inherited from a base gadget.
        for (int i = gadget->propertyOffset(); i < gadget->propertyCount(); ++i) {
            const QMetaProperty property = gadget->property(i);
            parts.append(QString::fromLatin1(property.name()) + u": "_s
                + describeValue(property.readOnGadget(value.constData())));
        }
        return u"{"_s + parts.join(u", "_s) + u"}"_s;
    }
    return QString::fromLatin1(type.name());
}

} // namespace ORVIA_UNIT
} // namespace

int nextRoutePageKey()
{
    // Process-wide: keys must differ across every navigator, whichever made the page.
    static int lastKey = 0;
    // Counting up before returning makes the first key 1, so the default key 0 of a new RoutePage
    // is never handed out.
    return ++lastKey;
}

RoutePage RoutePage::plain(QString name, QUrl component, QVariantMap properties)
{
    // The key stays 0 and route and state stay empty; a unique key has to be set separately with
    // nextRoutePageKey.
    RoutePage page;
    page.kind = PageKind::Plain;
    page.screen = {std::move(name), std::move(properties)};
    page.transition = transitionOf(PageKind::Plain);
    page.component = std::move(component);
    return page;
}

bool RoutePage::isEmptyBox() const
{
    // These three kinds are not built by a route, so a missing screen name on them does not mean a
    // builder gave up.
    return kind != PageKind::Plain && kind != PageKind::Shell && kind != PageKind::NotFound
        && screen.isEmptyBox();
}

QVariantMap RoutePage::toVariantMap() const
{
    return {
        {u"key"_s, key},
        {u"kind"_s, pageKindName(kind)},
        {u"route"_s, route},
        {u"location"_s, state.location},
        {u"path"_s, state.path},
        {u"screen"_s, screen.screen},
        {u"parameters"_s, screen.arguments},
        {u"parametersText"_s, parametersText()},
        {u"pageName"_s, pageName},
        {u"emptyBox"_s, isEmptyBox()},
        {u"forwardMs"_s, transition.forwardMs},
        {u"reverseMs"_s, transition.reverseMs},
        {u"opaque"_s, transition.opaque},
        {u"component"_s, component},
    };
}

QString RoutePage::parametersText() const
{
    QStringList parts;
    // QVariantMap iterates in key order, which is what makes the line sorted and stable between
    // calls.
    for (auto it = screen.arguments.cbegin(); it != screen.arguments.cend(); ++it)
        parts.append(it.key() + u": "_s + ORVIA_UNIT::describeValue(it.value()));
    return parts.join(u"; "_s);
}

} // namespace orvia
