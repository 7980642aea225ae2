/*
 * Builds text styles as plain values and ties the app's font family to real fonts. The named
 * weights all go through withWeight(), which sets the shared family, fallbacks and line height. A
 * style's font() names just the app family, so the glyphs it draws depend on the substitution list
 * that substituteFamily() installs.
 */
#include "resource/app_text_style.h"

#include <QDir>
#include <QFontDatabase>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Works on a copy; the style it is called on stays unchanged.
TextStyle TextStyle::withColor(const QColor &value) const
{
    TextStyle next = *this;
    next.color = value;
    return next;
}

TextStyle TextStyle::withHeight(qreal value) const
{
    TextStyle next = *this;
    next.height = value;
    return next;
}

// Carries family, size and weight only; height and colour are left for the caller to apply. A size
// below 0.5 is raised to 1, as QFont refuses pixel sizes of zero or less.
QFont TextStyle::font() const
{
    QFont result(family);
    // QFont sizes in pixels are whole numbers; the styles use whole sizes, a fraction rounds.
    result.setPixelSize(std::max(1, int(std::lround(size))));
    // Qt 6 weights use the same scale as CSS, so 700 casts straight to Bold.
    result.setWeight(QFont::Weight(weight));
    return result;
}

const QStringList &AppTextStyle::fallbackFamilies()
{
    static const QStringList families{
        u"Apple SD Gothic Neo"_s,
        u"AppleGothic"_s,
        u"PingFang SC"_s,
        u"PingFang TC"_s,
        u"Hiragino Sans"_s,
        u"Noto Sans CJK KR"_s,
        u"Noto Sans KR"_s,
        u"Malgun Gothic"_s,
        u"sans-serif"_s,
    };
    return families;
}

TextStyle AppTextStyle::withWeight(qreal size, int weight)
{
    return TextStyle{.family = fontFamily,
        .fallbackFamilies = fallbackFamilies(),
        .size = size,
        .weight = weight,
        .height = LineHeight,
        .color = std::nullopt};
}

TextStyle AppTextStyle::light(qreal size)
{
    return withWeight(size, 300);
}

TextStyle AppTextStyle::regular(qreal size)
{
    return withWeight(size, 400);
}

TextStyle AppTextStyle::medium(qreal size)
{
    return withWeight(size, 500);
}

TextStyle AppTextStyle::semiBold(qreal size)
{
    return withWeight(size, 600);
}

TextStyle AppTextStyle::bold(qreal size)
{
    return withWeight(size, 700);
}

void AppTextStyle::registerFonts(const QString &fontFolder)
{
    addFonts(fontFolder);
    substituteFamily();
}

void AppTextStyle::addFonts(const QString &fontFolder)
{
    const QDir folder(fontFolder);
    const QStringList files
        = folder.entryList({u"Pretendard*.otf"_s, u"Pretendard*.ttf"_s}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        QFontDatabase::addApplicationFont(folder.filePath(file));
}

void AppTextStyle::substituteFamily()
{
    // "sans-serif" is the CSS generic name; fontconfig knows it, Qt's own matcher does not.
    QStringList substitutes{fontFileFamily};
    substitutes += fallbackFamilies();
    substitutes.append(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    // insertSubstitutions() appends to an existing list, so the old one is cleared first;
    // otherwise a repeated call would keep the earlier order in front.
    QFont::removeSubstitutions(fontFamily);
    QFont::insertSubstitutions(fontFamily, substitutes);
}

} // namespace orvia
