#include "data/dtos/queue_file_reader.h"

#include "core/heap_trim.h"
#include "core/json_tree_builder.h"
#include "data/dtos/queue_item_parser.h"
#include "data/dtos/queue_json.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Range = QByteArrayView;

// Files larger than this give the allocator's freed pages back once read: tens of megabytes
// are kept otherwise, where a smaller file leaves too little to be worth the walk.
constexpr qsizetype GiveBackBytes = 8'000'000;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Hands the read's way through its text to the caller's release, a step at a time.
class ReleaseBehind
{
public:
    ReleaseBehind(const QueueFileReader::Release &release, const char *from)
        : m_release(release), m_from(from)
    { }
    ReleaseBehind(const ReleaseBehind &) = delete;
    ReleaseBehind &operator=(const ReleaseBehind &) = delete;

    // The read has gone past everything before `at`.
    void passed(const char *at)
    {
        if (m_release && at - m_from >= QueueFileReader::ReleaseBytes)
            flush(at);
    }
    void flush(const char *at)
    {
        if (m_release && at > m_from)
            m_release(QByteArrayView(m_from, at));
        m_from = at;
    }

private:
    const QueueFileReader::Release &m_release;
    const char *m_from;
};

// Finds the elements of the top-level list. It follows strings (with their escapes) and
// brackets only, which is enough to find every element of a valid list exactly; whatever it
// lets through is checked by the parser when the element is read.
class ListScan
{
public:
    ListScan(QByteArrayView text, const QueueFileReader::Release &release)
        : m_at(text.cbegin()), m_end(text.cend()), m_behind(release, text.cbegin())
    { }

    [[nodiscard]] const char *at() const { return m_at; }

    // Past `c`, after white space; false when it is not there.
    bool take(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    // Whether the text begins as a list (after a byte-order mark and white space).
    bool opensList()
    {
        if (m_end - m_at >= 3 && std::equal(m_at, m_at + 3, "\xEF\xBB\xBF"))
            m_at += 3;
        skipSpace();
        if (m_at == m_end || *m_at != '[')
            return false;
        ++m_at;
        return true;
    }

    // The elements up to the closing bracket, or none when the list's syntax is broken.
    std::optional<std::vector<Range>> elements()
    {
        std::vector<Range> found;
        skipSpace();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            return closed(std::move(found));
        }
        for (;;) {
            const char *begin = m_at;
            if (!value())
                return std::nullopt;
            found.emplace_back(begin, m_at);
            m_behind.passed(m_at);
            skipSpace();
            if (m_at == m_end)
                return std::nullopt;
            if (*m_at == ']') {
                ++m_at;
                return closed(std::move(found));
            }
            if (*m_at != ',')
                return std::nullopt;
            ++m_at;
            skipSpace();
        }
    }

    void skipSpace()
    {
        while (m_at != m_end && isSpace(*m_at))
            ++m_at;
    }

    // Past one element: a string, a container up to its matching bracket, or a scalar up to
    // what ends it.
    bool value()
    {
        if (m_at == m_end)
            return false;
        if (*m_at == '"')
            return string();
        if (*m_at != '{' && *m_at != '[') {
            const char *begin = m_at;
            while (m_at != m_end && !isSpace(*m_at) && !std::strchr(",]}[{\"", *m_at))
                ++m_at;
            return m_at != begin;
        }
        // The list itself is one level: an element may nest one level less than a whole text.
        int depth = 0;
        while (m_at != m_end) {
            switch (*m_at) {
            case '"':
                if (!string())
                    return false;
                continue;
            case '{':
            case '[':
                if (++depth > MaximumJsonDepth - 1)
                    return false;
                break;
            case '}':
            case ']':
                if (--depth == 0) {
                    ++m_at;
                    return true;
                }
                break;
            default:
                break;
            }
            ++m_at;
        }
        return false;
    }

private:
    std::optional<std::vector<Range>> closed(std::vector<Range> found)
    {
        m_behind.flush(m_at);
        skipSpace();
        if (m_at != m_end)
            return std::nullopt;
        return found;
    }

    // Past the string whose opening quote is at the cursor.
    bool string()
    {
        for (++m_at; m_at != m_end; ++m_at) {
            if (*m_at == '\\') {
                if (++m_at == m_end)
                    return false;
            } else if (*m_at == '"') {
                ++m_at;
                return true;
            }
        }
        return false;
    }

    const char *m_at;
    const char *m_end;
    ReleaseBehind m_behind;
};

// Where the entry `element` holds its "track" member's value in `file`, when those bytes give
// `text`, the record the entry's parse made: the value's own bytes, or the string whose text
// it is. Any other form, and a value past what a place can address, gives none; the entry
// then keeps its text.
std::optional<QueueItem::TrackPlace> trackPlace(
    Range element, const QByteArray &text, const QueueFileReader::TrackFile &file)
{
    static const QueueFileReader::Release none;
    ListScan scan(element, none);
    if (!scan.take('{'))
        return std::nullopt;
    for (bool first = true;; first = false) {
        if (scan.take('}') || (!first && !scan.take(',')))
            return std::nullopt;
        scan.skipSpace();
        const char *keyBegin = scan.at();
        if (!scan.value())
            return std::nullopt;
        const Range key(keyBegin, scan.at());
        if (!scan.take(':'))
            return std::nullopt;
        scan.skipSpace();
        const char *valueBegin = scan.at();
        if (!scan.value())
            return std::nullopt;
        if (key != QByteArrayView("\"track\""))
            continue;
        const Range value(valueBegin, scan.at());
        const qint64 offset = valueBegin - file.start;
        if (offset < 0 || offset + value.size() > qint64(std::numeric_limits<quint32>::max()))
            return std::nullopt;
        const QueueItem::TrackPlace place{.offset = quint32(offset),
            .size = quint32(value.size()),
            .hash = QueueItem::trackHash(text)};
        if (value.front() == '{' && value == text)
            return place;
        if (value.front() == '"' && decodedJsonString(value) == text) {
            QueueItem::TrackPlace string = place;
            string.isString = true;
            return string;
        }
        return std::nullopt;
    }
}

// Parses and makes into items a run of elements, written from `out` on (a slot for each
// element); how many were written, or nullopt when one is not valid JSON.
std::optional<qsizetype> readRun(const Range *begin, const Range *end, const QString &device,
    const QueueFileReader::Release &release, const QueueFileReader::TrackFile *trackFile,
    const std::atomic<bool> &failed, QueueItem *out)
{
    if (begin == end)
        return 0;
    // The run's entries hold their texts in shared blocks; they get them when the run ends.
    QueueItemBlocks blocks;
    ReleaseBehind behind(release, begin->cbegin());
    qsizetype written = 0;
    for (const Range *element = begin; element != end; ++element) {
        if (failed.load(std::memory_order_relaxed))
            return std::nullopt;
        if (element->front() == '{') {
            const std::optional<Json> entry
                = queue_json::readText(std::string_view(element->data(), element->size()));
            if (!entry)
                return std::nullopt;
            QueueItem::Fields fields = QueueItemParser::fields(*entry, device);
            std::optional<QueueItem::TrackPlace> place;
            if (trackFile && !fields.trackJson.isEmpty())
                place = trackPlace(*element, fields.trackJson, *trackFile);
            if (place) {
                fields.trackJson = QByteArray();
                blocks.add(out[written++], fields, *place, trackFile->file);
            } else {
                blocks.add(out[written++], fields);
            }
        } else {
            // Not an entry: skipped, but it must still be valid JSON.
            Json entry;
            JsonTreeBuilder tree(entry);
            if (!Json::sax_parse(element->cbegin(), element->cend(), &tree))
                return std::nullopt;
        }
        behind.passed(element->cend());
    }
    behind.flush((end - 1)->cend());
    return written;
}

[[noreturn]] void notJson()
{
    throw QueueFileFormatError("queue file is not valid JSON");
}

// A text that does not open a list: parsed whole only to tell broken JSON from a value that
// is no list.
[[noreturn]] void refuseNonList(QByteArrayView text)
{
    Json root;
    JsonTreeBuilder tree(root);
    if (!Json::sax_parse(text.cbegin(), text.cend(), &tree))
        notJson();
    throw QueueFileFormatError("queue file is not a list");
}

} // namespace ORVIA_UNIT
} // namespace

QList<QueueItem> QueueFileReader::read(
    QByteArrayView utf8, const QString &device, const Release &release, const TrackFile *trackFile)
{
    using namespace ORVIA_UNIT;
    ListScan scan(utf8, release);
    if (!scan.opensList())
        refuseNonList(utf8);
    const std::optional<std::vector<Range>> elements = scan.elements();
    if (!elements)
        notJson();
    const Range *first = elements->data();
    const qsizetype count = qsizetype(elements->size());

    std::atomic<bool> failed = false;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const qsizetype runs
        = count > BatchEntries ? std::min<qsizetype>(6, std::max(1u, cores - 1)) : 1;
    // One list for all runs, each writing its elements' slots, so the items are never held
    // twice (as runs and as the joined list) on the way.
    QList<QueueItem> items(count);
    QueueItem *const slots = items.data();
    std::vector<qsizetype> written(runs, 0);
    // What a run threw (no item rule throws; a failed allocation would), raised here.
    std::vector<std::exception_ptr> thrown(runs);
    const auto runOf = [&](qsizetype run) {
        try {
            const qsizetype begin = count * run / runs;
            const std::optional<qsizetype> made
                = readRun(first + begin, first + count * (run + 1) / runs, device, release,
                    trackFile, failed, slots + begin);
            if (made)
                written[run] = *made;
            else
                failed = true;
        } catch (...) {
            thrown[run] = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> threads;
    for (qsizetype run = 1; run < runs; ++run)
        threads.emplace_back(runOf, run);
    runOf(0);
    for (std::thread &thread : threads)
        thread.join();
    for (const std::exception_ptr &error : thrown) {
        if (error)
            std::rethrow_exception(error);
    }
    if (failed)
        notJson();

    // The runs' items closed up, where elements that are no entries left their slots empty.
    qsizetype kept = written.front();
    for (qsizetype run = 1; run < runs; ++run) {
        QueueItem *const from = slots + count * run / runs;
        if (from != slots + kept)
            std::move(from, from + written[run], slots + kept);
        kept += written[run];
    }
    items.resize(kept);
    // Each entry's tree was made and freed between the items' texts, on every run's thread:
    // the allocator keeps those pages, free, for as long as the program runs. A large file
    // gives them back, so the memory kept is the items'.
    if (utf8.size() > GiveBackBytes)
        giveFreedHeapBack();
    return items;
}

} // namespace orvia
