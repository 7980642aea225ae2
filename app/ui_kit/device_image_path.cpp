/*
 * Turns the type and model a device reports into the resource path of its picture, comparing both
 * trimmed and in upper case. devicePicturePath() joins the two schemes: it tries the model's own
 * PNG and falls back to the SVG of the device's family.
 */
#include "ui_kit/device_image_path.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isAmplifierCode(const QString &upper)
{
    return upper == u"TB190"_s || upper == u"TB290"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString deviceImageAssetPath(bool on, const QString &type, const QString &model)
{
    const QString folder = u"assets/images/png/"_s;
    const QString t = type.trimmed();
    QString m = model.trimmed();
    const QString tu = t.toUpper();
    const QString suffix = on ? u"_on.png"_s : u"_off.png"_s;

    if (tu == u"AMP"_s || isAmplifierCode(m.toUpper()) || isAmplifierCode(tu)) {
        // Type "TB190" without a model yields tb190_on.png. A plain "AMP" without a model has no
        // code to use and falls through to the end, as amp_on.png.
        if (m.isEmpty() && isAmplifierCode(tu))
            m = t;
        if (!m.isEmpty())
            return folder + m.toLower() + suffix;
    }
    if (tu == u"TG7400"_s || tu == u"TH3404"_s || tu == u"TE3404"_s)
        return folder + u"tg7400"_s + suffix;
    if (tu == u"TC7400"_s)
        return folder + u"TC7400"_s + suffix;
    if (tu == u"TK550"_s)
        return folder + u"tk510"_s + suffix;
    if (tu == u"TK311A"_s)
        return folder + u"tk310"_s + suffix;
    // "TK700-2" is cut to "TK700" and gives tk700_on.png. The exact matches come first because
    // "TK311A" would otherwise become tk311 here.
    const QString name = tu.startsWith(u"TK"_s) && t.size() > 4 ? t.left(5) : t;
    return folder + name.toLower() + suffix;
}

QString deviceArtworkFamily(const QString &type, const QString &model)
{
    const QString tu = type.trimmed().toUpper();
    if (tu == u"AMP"_s || isAmplifierCode(tu) || isAmplifierCode(model.trimmed().toUpper()))
        return u"amplifier"_s;
    if (tu == u"TG7400"_s || tu == u"TH3404"_s || tu == u"TE3404"_s || tu == u"TC7400"_s)
        return u"reference"_s;
    // The digit after "TK" is the size class of the box.
    if (tu.size() > 2 && tu.startsWith(u"TK"_s)) {
        // The size check above keeps this index in range; "TK550" has '5' here and is "classic".
        switch (tu.at(2).unicode()) {
        case u'3':
            return u"compact"_s;
        case u'4':
        case u'5':
        case u'6':
            return u"classic"_s;
        case u'7':
            return u"wide"_s;
        default:
            break;
        }
    }
    return u"generic"_s;
}

QString deviceArtworkPath(bool on, const QString &type, const QString &model)
{
    return u"assets/images/svg/device_"_s + deviceArtworkFamily(type, model)
        + (on ? u"_on.svg"_s : u"_off.svg"_s);
}

QString devicePicturePath(bool on, const QString &type, const QString &model)
{
    const QString own = deviceImageAssetPath(on, type, model);
    // The ":/" prefix serves only the lookup; both returned paths come without it.
    if (QFile::exists(u":/"_s + own))
        return own;
    return deviceArtworkPath(on, type, model);
}

} // namespace orvia

#include "moc_device_image_path.cpp"
