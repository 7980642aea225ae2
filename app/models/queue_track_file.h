#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>

#include <optional>

namespace orvia {

// The file a large queue was read from, kept open so that its entries' track records stay
// there rather than in memory: an entry holds where its record sits and reads it when an
// action or a search needs it. The file is read through its own descriptor, which keeps its
// bytes even when the file is replaced or removed at its path, so a record always reads as it
// did when the entry was made. Reads are safe from any thread.
class QueueTrackFile : public QSharedData
{
public:
    QueueTrackFile(const QueueTrackFile &) = delete;
    QueueTrackFile &operator=(const QueueTrackFile &) = delete;
    ~QueueTrackFile();

    // A file read through a duplicate of `descriptor`, which stays the caller's; none when it
    // cannot be duplicated.
    [[nodiscard]] static QExplicitlySharedDataPointer<const QueueTrackFile> duplicate(
        int descriptor);

    // `size` bytes from `offset`; empty when they cannot all be read.
    [[nodiscard]] QByteArray read(quint32 offset, quint32 size) const;

private:
    explicit QueueTrackFile(int descriptor) : m_descriptor(descriptor) { }

    int m_descriptor;
};

// The text of a JSON string literal (its quotes included) as UTF-8; nothing when it is not one
// or holds an escape of a lone surrogate.
[[nodiscard]] std::optional<QByteArray> decodedJsonString(QByteArrayView literal);

} // namespace orvia
