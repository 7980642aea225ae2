#include "ui_kit/text_styles.h"

#include "resource/app_text_style.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

TextStyles::TextStyles(QObject *parent) : QObject(parent)
{
    // The app registers its font files from its asset folder at start; any in the resources
    // join them, and the fallbacks are installed either way, so text is never drawn in a font
    // that lacks Korean glyphs.
    AppTextStyle::registerFonts(u":/assets/fonts"_s);
}

TextStyles::~TextStyles() = default;

void TextStyles::setTextScale(qreal scale)
{
    if (scale > 0)
        m_textScale = scale;
}

QString TextStyles::family() const
{
    return AppTextStyle::fontFamily;
}

QFont TextStyles::light(qreal size) const
{
    return AppTextStyle::light(scaledSize(size)).font();
}

QFont TextStyles::regular(qreal size) const
{
    return AppTextStyle::regular(scaledSize(size)).font();
}

QFont TextStyles::medium(qreal size) const
{
    return AppTextStyle::medium(scaledSize(size)).font();
}

QFont TextStyles::semiBold(qreal size) const
{
    return AppTextStyle::semiBold(scaledSize(size)).font();
}

QFont TextStyles::bold(qreal size) const
{
    return AppTextStyle::bold(scaledSize(size)).font();
}

qreal TextStyles::lineHeight(qreal size) const
{
    return AppTextStyle::regular(scaledSize(size)).lineHeightPixels();
}

qreal TextStyles::scaledSize(qreal size) const
{
    return size * textScale();
}

} // namespace orvia

#include "moc_text_styles.cpp"
