#pragma once

#include <QHash>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The picture pager of one post: the page shown, the page counter ("2 / 5"), which arrows
// show, the box (a square of `size`, else from the screen width and the shown picture's
// shape) and where an arrow leads. Given another list of addresses (not the same ones in the
// same order) it starts again on the first page and forgets the shapes it knew.
class SocialFeedCarouselController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QStringList urls READ urls WRITE setUrls NOTIFY urlsChanged)
    // 0 or less: no fixed size.
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY boxChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY boxChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool paged READ isPaged NOTIFY urlsChanged)
    Q_PROPERTY(bool showBack READ showBack NOTIFY currentIndexChanged)
    Q_PROPERTY(bool showForward READ showForward NOTIFY currentIndexChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY currentIndexChanged)
    Q_PROPERTY(QSizeF box READ box NOTIFY boxChanged)

public:
    explicit SocialFeedCarouselController(QObject *parent = nullptr);
    ~SocialFeedCarouselController() override;

    [[nodiscard]] QStringList urls() const { return m_urls; }
    void setUrls(const QStringList &urls);
    [[nodiscard]] qreal size() const { return m_size; }
    void setSize(qreal size);
    [[nodiscard]] qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);
    [[nodiscard]] int currentIndex() const { return m_index; }
    [[nodiscard]] bool isPaged() const { return m_urls.size() > 1; }
    [[nodiscard]] bool showBack() const { return isPaged() && m_index > 0; }
    [[nodiscard]] bool showForward() const { return isPaged() && m_index < m_urls.size() - 1; }
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] QSizeF box() const;

    // The pager shows page `index`.
    Q_INVOKABLE void pageTo(int index);
    // The page an arrow leads to (`forward` or back), or -1 when there is none.
    Q_INVOKABLE int arrowTarget(bool forward) const;
    // Page `index`'s picture came in at `width` × `height`; a height of 0 or less is ignored.
    Q_INVOKABLE void reportShape(int index, qreal width, qreal height);

Q_SIGNALS:
    void urlsChanged();
    void currentIndexChanged();
    void boxChanged();

private:
    Q_DISABLE_COPY_MOVE(SocialFeedCarouselController)

    QStringList m_urls;
    qreal m_size = 0;
    qreal m_screenWidth = 0;
    int m_index = 0;
    QHash<int, qreal> m_ratios;
};

} // namespace orvia
