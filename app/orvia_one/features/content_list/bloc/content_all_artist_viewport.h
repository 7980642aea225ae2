#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>
#include <utility>

namespace orvia {

class ContentAllBloc;
class ContentAllViewController;

// The items of an equal-column grid (a list: one column) that lie in the viewport, first and
// last inclusive: rows of `rowStep` (a row and its gap) from the grid's top, scrolled by
// `scrollOffset`, seen through `viewportHeight`. None with no items, no columns or no row size.
[[nodiscard]] std::optional<std::pair<int, int>> contentAllVisibleRange(
    int columns, int count, qreal rowStep, qreal scrollOffset, qreal viewportHeight);

// Tells the list which artists are on screen, for the lists that fill artist pictures only
// for those (contentAllArtistFillViewportOnly). The body reports its geometry as it scrolls;
// the visible items of the range go to the list only when the range changed. A new list (its
// count, first item or query changed) forgets the range last told, so the same range is told
// again for the new items.
class ContentAllArtistViewport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its list screen")
    Q_PROPERTY(bool active READ isActive CONSTANT)

public:
    // Both must outlive the object; an inactive one reports nothing.
    ContentAllArtistViewport(ContentAllBloc &bloc, ContentAllViewController &view, bool active,
        QObject *parent = nullptr);
    ~ContentAllArtistViewport() override;

    [[nodiscard]] bool isActive() const { return m_active; }

    // The body's geometry: its column count, its row step, its scroll offset and its height.
    Q_INVOKABLE void blocToReportViewport(
        int columns, qreal rowStep, qreal scrollOffset, qreal viewportHeight);

private:
    Q_DISABLE_COPY_MOVE(ContentAllArtistViewport)

    struct Geometry
    {
        int columns = 0;
        qreal rowStep = 0;
        qreal scrollOffset = 0;
        qreal viewportHeight = 0;
    };

    void listChanged();
    void report();

    ContentAllBloc &m_bloc;
    ContentAllViewController &m_view;
    bool m_active;
    QString m_signature;
    std::optional<Geometry> m_geometry;
    std::optional<std::pair<int, int>> m_told;
};

} // namespace orvia
