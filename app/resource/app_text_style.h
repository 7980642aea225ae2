#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// One text style: the app font at a size and weight, with the fallback families for Korean,
// Chinese and Japanese glyphs and a line height of 1.3 times the size. The colour is left to
// the caller unless set with withColor().
struct TextStyle
{
    QString family;
    QStringList fallbackFamilies;
    qreal size = 14;
    int weight = 400; // CSS-like weight: 300 light … 700 bold
    qreal height = 1.3; // line height as a multiple of the size
    std::optional<QColor> color;

    [[nodiscard]] TextStyle withColor(const QColor &value) const;
    [[nodiscard]] TextStyle withHeight(qreal value) const;
    // The line height in logical pixels.
    [[nodiscard]] qreal lineHeightPixels() const { return size * height; }
    // The font to draw with: the app family, whose substitutes are the fallbacks (see
    // AppTextStyle::registerFallbacks), at `size` logical pixels and `weight`.
    [[nodiscard]] QFont font() const;

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

class AppTextStyle
{
public:
    // The app font as the resources address it. It is registered with Qt as a substitution
    // for the "Pretendard" files (when they are shipped) followed by the fallback list, so a
    // QFont of this family draws every script the fallbacks cover.
    static inline const QString fontFamily = QStringLiteral("packages/resource/Pretendard");
    static inline const QString fontFileFamily = QStringLiteral("Pretendard");
    static const QStringList &fallbackFamilies();
    static constexpr qreal LineHeight = 1.3;

    [[nodiscard]] static TextStyle light(qreal size);
    [[nodiscard]] static TextStyle regular(qreal size);
    [[nodiscard]] static TextStyle medium(qreal size);
    [[nodiscard]] static TextStyle semiBold(qreal size);
    [[nodiscard]] static TextStyle bold(qreal size);
    [[nodiscard]] static TextStyle withWeight(qreal size, int weight);

    // Loads the app font files found in `fontFolder` (none is an error: the fallbacks then
    // draw everything) and installs the family substitution. Call once before text is laid
    // out; calling again does no harm.
    static void registerFonts(const QString &fontFolder);
    // registerFonts() in its two steps: the files, which any thread may add (the font
    // database is thread-safe), then the substitution, on the GUI thread once they are in.
    static void addFonts(const QString &fontFolder);
    static void substituteFamily();
};

} // namespace orvia
