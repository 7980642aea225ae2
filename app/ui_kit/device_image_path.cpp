#include "ui_kit/device_image_path.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
bool isAmplifierCode(const QString &upper)
{
    return upper == u"TB190"_s || upper == u"TB290"_s;
}
} // namespace

QString deviceImageAssetPath(bool on, const QString &type, const QString &model)
{
    const QString folder = u"assets/images/png/"_s;
    const QString t = type.trimmed();
    QString m = model.trimmed();
    const QString tu = t.toUpper();
    const QString suffix = on ? u"_on.png"_s : u"_off.png"_s;

    if (tu == u"AMP"_s || isAmplifierCode(m.toUpper()) || isAmplifierCode(tu)) {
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
    const QString name = tu.startsWith(u"TK"_s) && t.size() > 4 ? t.left(5) : t;
    return folder + name.toLower() + suffix;
}

} // namespace orvia

#include "moc_device_image_path.cpp"
