#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the text and search fields, as Theme.field: their paddings and the icons and
// buttons inside them. In logical pixels.
struct FieldMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(fieldMetrics)

    Q_PROPERTY(int textSize MEMBER textSize CONSTANT)
    Q_PROPERTY(int paddingHorizontal MEMBER paddingHorizontal CONSTANT)
    Q_PROPERTY(int paddingVertical MEMBER paddingVertical CONSTANT)
    Q_PROPERTY(int boxedPaddingHorizontal MEMBER boxedPaddingHorizontal CONSTANT)
    Q_PROPERTY(int boxedPaddingVertical MEMBER boxedPaddingVertical CONSTANT)
    Q_PROPERTY(int trailingInset MEMBER trailingInset CONSTANT)
    Q_PROPERTY(int toggleSize MEMBER toggleSize CONSTANT)
    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(int counterGap MEMBER counterGap CONSTANT)
    Q_PROPERTY(int searchPaddingStart MEMBER searchPaddingStart CONSTANT)
    Q_PROPERTY(int searchPaddingStartWithIcon MEMBER searchPaddingStartWithIcon CONSTANT)
    Q_PROPERTY(int searchPaddingEnd MEMBER searchPaddingEnd CONSTANT)
    Q_PROPERTY(int searchPaddingVertical MEMBER searchPaddingVertical CONSTANT)
    Q_PROPERTY(int searchIconInset MEMBER searchIconInset CONSTANT)
    Q_PROPERTY(int searchActionInset MEMBER searchActionInset CONSTANT)
    Q_PROPERTY(int searchActionIconSize MEMBER searchActionIconSize CONSTANT)
    Q_PROPERTY(int searchClearSize MEMBER searchClearSize CONSTANT)

public:
    // The text field's text unless the owner gives a size.
    int textSize = 13;
    // The text field's padding, plain and boxed.
    int paddingHorizontal = 14;
    int paddingVertical = 18;
    int boxedPaddingHorizontal = 13;
    int boxedPaddingVertical = 16;
    // The trailing controls: their inset from the right edge, the eye button, and the icons
    // of the fields (magnifier, clear, eye).
    int trailingInset = 4;
    int toggleSize = 36;
    int iconSize = 20;
    // Between the field and its length counter below it.
    int counterGap = 4;
    // The search field's padding; with the leading magnifier the text starts further in.
    int searchPaddingStart = 16;
    int searchPaddingStartWithIcon = 42;
    int searchPaddingEnd = 34;
    int searchPaddingVertical = 12;
    // The magnifier's inset from the left edge; the search action's from the right, and its
    // icon; the square clear button at the right edge.
    int searchIconInset = 11;
    int searchActionInset = 10;
    int searchActionIconSize = 24;
    int searchClearSize = 34;

    friend bool operator==(const FieldMetrics &, const FieldMetrics &) = default;
};

} // namespace orvia
