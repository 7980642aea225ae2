#pragma once

#include "core/json.h"
#include "data/dtos/queue_file_reader.h"
#include "models/queue_item.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

namespace orvia {

// A queue file that cannot be read as a list of entries.
class QueueFileFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Turns the streamer's queue file (a JSON list of entries {"PLAY_TAG", "addTime", "track"},
// "track" being the source's own record as an object or as JSON text) into QueueItems.
//
// Every source writes its own record; each field is read from an ordered list of candidate
// keys, and the source tag changes the rules only where a source needs its own. Pure and
// stateless: it runs in a worker thread, with no event loop.
//
// `device` is the connected streamer's address as stored; relative and device-local artwork
// addresses are built on it, and nothing is built or rewritten when it is empty.
class QueueItemParser
{
public:
    // One item per object element, in file order; other elements are skipped. Text of only
    // white space, and text beginning with "ERROR" in any case, is an empty queue. Throws
    // QueueFileFormatError when the text is not JSON ("queue file is not valid JSON") or not a
    // list ("queue file is not a list").
    [[nodiscard]] static QList<QueueItem> parseFile(const QByteArray &utf8, const QString &device);
    [[nodiscard]] static QList<QueueItem> parseFile(const QString &text, const QString &device);
    // The same for a text (a mapped file) whose parts the read gives back as it goes.
    [[nodiscard]] static QList<QueueItem> parseFile(QByteArrayView utf8, const QString &device,
        const QueueFileReader::Release &release,
        const QueueFileReader::TrackFile *trackFile = nullptr);
    // The same for a decoded list (the recommendation list); anything but a list gives none.
    [[nodiscard]] static QList<QueueItem> parseEntries(const Json &entries, const QString &device);

    // One entry object.
    [[nodiscard]] static QueueItem item(const Json &entry, const QString &device);
    // The same as plain fields, for a reader that packs many entries together.
    [[nodiscard]] static QueueItem::Fields fields(const Json &entry, const QString &device);

    // Duration texts: ISO-8601 "PT1H2M3.5S" (seconds may have a fraction, which is dropped) and
    // clock "3:25" / "1:02:03". 0 when the text has another form.
    [[nodiscard]] static int parseIso(const QString &text);
    [[nodiscard]] static int parseClock(const QString &text);
};

} // namespace orvia
