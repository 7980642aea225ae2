#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

namespace orvia {

// What the full-screen picture viewer pages through: the pictures it was opened with and the
// one shown. The viewer draws them and reports its pager's turns; the choice of pictures is
// made here.
class FullScreenImageViewerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QStringList urls READ urls NOTIFY urlsChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    // With two pictures or more: an arrow back unless the first shows, forward unless the last.
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY arrowsChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY arrowsChanged)

public:
    explicit FullScreenImageViewerController(QObject *parent = nullptr);
    ~FullScreenImageViewerController() override;

    [[nodiscard]] QStringList urls() const { return m_urls; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] bool canGoBack() const { return m_urls.size() > 1 && m_index > 0; }
    [[nodiscard]] bool canGoForward() const
    {
        return m_urls.size() > 1 && m_index < m_urls.size() - 1;
    }

    // Keeps the texts of `candidates` that are not empty (fullScreenImageUrls()) and starts at
    // `initialIndex`, brought within them, then asks the viewer to show them (opened()). With
    // none left it changes nothing and answers false.
    Q_INVOKABLE bool open(const QVariantList &candidates, int initialIndex);
    // The pager turned to `index`.
    Q_INVOKABLE void pageTo(int index);
    // Where an arrow (or its key) leads from the shown picture: the index `step` away, or -1
    // when that is outside the pictures.
    Q_INVOKABLE int stepTarget(int step) const;

Q_SIGNALS:
    void urlsChanged();
    void indexChanged();
    void arrowsChanged();
    // open() has pictures to show, from index().
    void opened();

private:
    Q_DISABLE_COPY_MOVE(FullScreenImageViewerController)

    QStringList m_urls;
    int m_index = 0;
};

} // namespace orvia
