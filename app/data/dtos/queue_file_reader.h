#pragma once

#include "models/queue_item.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

namespace orvia {

// Reads a queue file, a JSON list of entries, into QueueItems without ever holding the file
// decoded: a quick pass over the bytes finds where each element of the list begins and ends
// (strings, escapes and nesting only; nothing is decoded), then each entry is read straight
// from its bytes (queue_json::readText, no whole-file tree), made into its item, and dropped.
// A file of more than BatchEntries elements is split among a few threads in contiguous runs,
// so a large file costs about the time of the pass plus its share of the entries; the items
// keep file order. The runs fill one list in place, each run packs its items' texts into shared
// blocks (QueueItemBlocks), and after a large file the allocator's freed pages go back to the
// system, so what stays is about the items alone.
//
// A caller whose text is a mapped file can have the pages read given back as the read goes on
// (Release), so the file is never resident whole beside the items made from it.
//
// A text is read as a whole parse would read it: the list's syntax is checked by the pass, each
// element's when it is read, nesting counts from the list (MaximumJsonDepth), and any fault
// anywhere makes the whole text "not valid JSON". A text that is no list is parsed whole.
class QueueFileReader
{
public:
    // Elements a file must exceed before it is split among threads.
    static constexpr int BatchEntries = 256;
    // How far the read goes on between two releases of what it has read.
    static constexpr qsizetype ReleaseBytes = 512 * 1024;

    // Called with a part of the text the read has gone past, from any of the read's threads,
    // while the read runs. The read may come back to those bytes (the elements are found in
    // one pass and read in another), so the text must read the same afterwards: a mapped
    // file's pages, given back, are read again from the file.
    using Release = std::function<void(QByteArrayView done)>;

    // The file a text is, open (see QueueTrackFile): `start` is where its first byte is in
    // memory. The entries read from it leave their track records there when the file's bytes
    // give the very text the entry's parse gave.
    struct TrackFile
    {
        QExplicitlySharedDataPointer<const QueueTrackFile> file;
        const char *start = nullptr;
    };

    // One item per object element, in file order; other elements are skipped. Throws
    // QueueFileFormatError ("queue file is not valid JSON", "queue file is not a list").
    [[nodiscard]] static QList<QueueItem> read(QByteArrayView utf8, const QString &device,
        const Release &release = {}, const TrackFile *trackFile = nullptr);
};

} // namespace orvia
