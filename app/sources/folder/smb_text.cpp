/*
 * Stateless text helpers that rewrite SMB names, logins and paths into the forms other code
 * expects, and that order a share's listing. The sort functions build on one another, entries
 * falling back to labels and labels to buckets, so changing a bucket number reorders the whole
 * listing.
 */
#include "sources/folder/smb_text.h"

#include "sources/folder/folder_text.h"

#include <QList>
#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString toSmbNfc(const QString &text)
{
    // Most names hold no leading jamo at all: they come back as they are, without a copy, which
    // matters over a level of a hundred thousand names.
    const auto leading = [](QChar c) { return c.unicode() >= 0x1100 && c.unicode() <= 0x1112; };
    if (std::none_of(text.begin(), text.end(), leading))
        return text;
    const QList<uint> points = text.toUcs4();
    QList<uint> out;
    out.reserve(points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        const uint l = points.at(i);
        // Past the end the missing neighbour reads as 0, which is in no jamo range, so a leading
        // jamo at the end of the text is kept as it is.
        const uint v = i + 1 < points.size() ? points.at(i + 1) : 0;
        if (l >= 0x1100 && l <= 0x1112 && v >= 0x1161 && v <= 0x1175) {
            const uint t = i + 2 < points.size() ? points.at(i + 2) : 0;
            const bool hasTail = t >= 0x11A8 && t <= 0x11C2;
            // A leading consonant spans 21 vowels and a vowel 28 tail slots, slot 0 meaning no
            // tail, hence 0x11A7. U+1112 U+1161 U+11AB gives 0xAC00 + (18 * 21 + 0) * 28 + 4 =
            // 0xD55C.
            out.append(
                0xAC00 + ((l - 0x1100) * 21 + (v - 0x1161)) * 28 + (hasTail ? t - 0x11A7 : 0));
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
        // One pass over the input, so percent signs written here are not escaped again: "a%b@c"
        // becomes "a%25b%40c".
        if (c == u'%')
            result += u"%25"_s;
        else if (special.contains(c))
            result += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            result += c;
    }
    return result;
}

QString javaUrlEncodeChar(const QString &character)
{
    if (character == u" "_s)
        return u"+"_s;
    const QByteArray bytes = character.toUtf8();
    if (bytes.size() == 1) {
        const char c = bytes.at(0);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '*' || c == '-' || c == '.' || c == '_';
        if (kept)
            return character;
    }
    QString encoded;
    // Where char is signed, byte 0xED would turn negative without the cast. The padding keeps two
    // digits for small bytes: a line feed gives "%0A".
    for (const char byte : bytes)
        encoded += u'%' + QString::number(uchar(byte), 16).toUpper().rightJustified(2, u'0');
    return encoded;
}

int smbSortBucket(const QString &label)
{
    for (const QChar c : label) {
        if (c.isSpace())
            continue;
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            return 1;
        const bool hangul = (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x3131 && u <= 0x318E)
            || (u >= 0x1100 && u <= 0x11FF) || (u >= 0xA960 && u <= 0xA97F)
            || (u >= 0xD7B0 && u <= 0xD7FF);
        return hangul ? 2 : 0;
    }
    return 0;
}

int compareSmbLabels(const QString &a, const QString &b)
{
    const int buckets = smbSortBucket(a) - smbSortBucket(b);
    if (buckets != 0)
        return buckets;
    // Names that differ in case alone return 0. Leading blanks, skipped for the bucket, still
    // count here.
    return QString::compare(a.toLower(), b.toLower(), Qt::CaseSensitive);
}

int compareSmbEntries(bool aIsDir, const QString &aName, bool bIsDir, const QString &bName)
{
    if (aIsDir != bIsDir)
        return aIsDir ? -1 : 1;
    return compareSmbLabels(aName, bName);
}

namespace {
namespace ORVIA_UNIT {

QString withoutSlashesAround(QString text)
{
    while (text.startsWith(u'/'))
        text.remove(0, 1);
    return folder_text::withoutTrailingSlashes(std::move(text));
}

} // namespace ORVIA_UNIT
} // namespace

QString buildSmbCifsOpnPath(
    const QString &fileName, const QString &host, const QString &relative, const QString &share)
{
    QStringList parts;
    // The join order is host, share, relative, unlike the parameter order, and the compiler cannot
    // notice two swapped strings. Skipping empty parts avoids a doubled slash between them.
    for (const QString &part : {folder_text::withoutTrailingSlashes(host),
             ORVIA_UNIT::withoutSlashesAround(share), ORVIA_UNIT::withoutSlashesAround(relative)}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    const QString base = folder_text::CifsPrefix + parts.join(u'/');
    if (fileName.isEmpty())
        return base;
    QString name = fileName;
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    return base + u'/' + name;
}

} // namespace orvia
