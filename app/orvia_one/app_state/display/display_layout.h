#pragma once

#include "orvia_one/app_state/display/app_media_query_lock.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace orvia {

class FormFactor;

// The display and layout rules for QML, handed to the root as the property "displayLayout"
// (C++ ownership). Screens pass what the rules read of their place: the window width and the
// desktop content inset of the shell above them (0 outside the shell). Theme values stay in the
// Ui.Kit Theme; only the rules of the app's own layout live here.
//
//     leftPadding: displayLayout.pcContentSideInset(root.width, root.desktopContentInset)
//
// Start-up: create it over the form factor after its ensureLoaded(); when the window's screen
// or its geometry changes call displayMetricsChanged().
class DisplayLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool tablet READ isTablet NOTIFY changed)
    Q_PROPERTY(bool displayZoom READ displayZoom NOTIFY changed)
    // The fixed factor every text size is multiplied by: 1.2, or 1.0 with display zoom.
    Q_PROPERTY(qreal textScale READ textScale NOTIFY changed)

public:
    // Reads `formFactor`, which must outlive this.
    explicit DisplayLayout(const FormFactor &formFactor, QObject *parent = nullptr);
    ~DisplayLayout() override;

    [[nodiscard]] bool isTablet() const;
    [[nodiscard]] bool displayZoom() const { return m_mediaQuery.displayZoom(); }
    [[nodiscard]] qreal textScale() const { return m_mediaQuery.textScale(); }

    bool wideLayout(qreal width, qreal height) const;
    bool isWideSplitSize(qreal width, qreal height) const;
    Q_INVOKABLE qreal pcCarouselGutter(qreal screenWidth, qreal desktopContentInset) const;
    Q_INVOKABLE qreal pcContentSideInset(qreal screenWidth, qreal desktopContentInset) const;
    // {left, top, right, bottom} of pcContentPadding.
    QVariantMap pcContentPadding(qreal screenWidth, qreal desktopContentInset, qreal left,
        qreal top, qreal right, qreal bottom) const;
    qreal pcLastItemBottom(int index, int count) const;
    qreal pcCarouselArrowInset(qreal gutter) const;
    Q_INVOKABLE qreal skeletonCarouselInset(qreal screenWidth, qreal desktopContentInset) const;
    qreal musicSortLabelSize(qreal size) const;

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(DisplayLayout)

    const FormFactor &m_formFactor;
    AppMediaQueryLock m_mediaQuery;
};

} // namespace orvia
