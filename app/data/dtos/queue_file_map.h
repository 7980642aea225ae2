#pragma once

#include "data/dtos/queue_file_reader.h"

#include <QByteArrayView>

class QFileDevice;

namespace orvia {

// A queue file mapped into memory for one read, whose pages are given back as the read goes
// past them: the file is never resident whole beside the entries made from it. Pages given
// back are read again from the file when touched, so the bytes always read the same.
class QueueFileMap
{
public:
    // Maps the whole of `file`, which must be open for reading, unchanged while the map is
    // used, and outlive the map. Unmapped when the map goes.
    explicit QueueFileMap(QFileDevice &file);
    QueueFileMap(const QueueFileMap &) = delete;
    QueueFileMap &operator=(const QueueFileMap &) = delete;
    ~QueueFileMap();

    // False when the file is empty or could not be mapped.
    [[nodiscard]] bool isMapped() const { return m_data != nullptr; }
    [[nodiscard]] QByteArrayView bytes() const { return QByteArrayView(m_data, m_size); }

    // Gives back the pages wholly inside `part`, a part of bytes(). Safe from any thread.
    void release(QByteArrayView part) const;
    // release() as a reader takes it; valid while the map lives.
    [[nodiscard]] QueueFileReader::Release releaser() const;

private:
    QFileDevice &m_file;
    uchar *m_mapped = nullptr;
    const char *m_data = nullptr;
    qsizetype m_size = 0;
};

} // namespace orvia
