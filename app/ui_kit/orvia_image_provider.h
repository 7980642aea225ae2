#pragma once

#include <QQuickImageProvider>
#include <QUrl>

namespace orvia {

class OrviaImageMemoryCache;

// Hands the decoded pictures of the memory cache to Image items. It never decodes: the
// loader did that on a worker thread before the control showed the source. Called from
// Qt's image threads.
class OrviaImageProvider : public QQuickImageProvider
{
public:
    explicit OrviaImageProvider(OrviaImageMemoryCache &memory);

    // The source an Image shows the memory entry `entry` from; `attempt` makes a new URL
    // when the same entry must be read again.
    [[nodiscard]] static QUrl sourceFor(const QString &entry, int attempt);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    OrviaImageMemoryCache &m_memory;
};

} // namespace orvia
