#include "sources/folder/smb_text.h"

#include <QList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString toSmbNfc(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QList<uint> points = text.toUcs4();
    QList<uint> out;
    out.reserve(points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        const uint l = points.at(i);
        const uint v = i + 1 < points.size() ? points.at(i + 1) : 0;
        if (l >= 0x1100 && l <= 0x1112 && v >= 0x1161 && v <= 0x1175) {
            const uint t = i + 2 < points.size() ? points.at(i + 2) : 0;
            const bool hasTail = t >= 0x11A8 && t <= 0x11C2;
            out.append(0xAC00 + ((l - 0x1100) * 21 + (v - 0x1161)) * 28 + (hasTail ? t - 0x11A7 : 0));
            i += hasTail ? 2 : 1;
            continue;
        }
        out.append(l);
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(out.constData()), out.size());
}

QString encodeSmbAuth(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Each of these is one UTF-8 byte, so its escape is one "%XX".
    static const QString special = u"!@#$^&()+=[]{};':\"\\|,<>/?~`"_s;
    QString result;
    result.reserve(text.size() * 3);
    for (const QChar c : text) {
        if (c == u'%')
            result += u"%25"_s;
        else if (special.contains(c))
            result += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            result += c;
    }
    return result;
}

} // namespace orvia
