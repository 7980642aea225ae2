#include "ui_kit/text_styles.h"

#include "resource/app_text_style.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

TextStyles::TextStyles(QObject *parent) : QObject(parent)
{
    // The app font files, when shipped, sit in the resources; the fallbacks are installed
    // either way, so text is never drawn in a font that lacks Korean glyphs.
    AppTextStyle::registerFonts(u":/assets/fonts"_s);
}

TextStyles::~TextStyles() = default;

QString TextStyles::family() const
{
    return AppTextStyle::fontFamily;
}

QFont TextStyles::light(qreal size) const
{
    return AppTextStyle::light(size).font();
}

QFont TextStyles::regular(qreal size) const
{
    return AppTextStyle::regular(size).font();
}

QFont TextStyles::medium(qreal size) const
{
    return AppTextStyle::medium(size).font();
}

QFont TextStyles::semiBold(qreal size) const
{
    return AppTextStyle::semiBold(size).font();
}

QFont TextStyles::bold(qreal size) const
{
    return AppTextStyle::bold(size).font();
}

qreal TextStyles::lineHeight(qreal size) const
{
    return AppTextStyle::regular(size).lineHeightPixels();
}

} // namespace orvia
