/*
 * Keeps a list as runs, each a stretch of one shared block, with m_ends holding the running totals
 * that turn a position into a run. Reads go through find() to a block and an index, then take a
 * packed entry's fields, the loose item, or decodedAt(). Edits cut runs with splitAt(), add or
 * drop whole runs and finish with noteEnds(), leaving the items alone. packed() fills a block
 * through PackWriter, and its bytes stay put from then on because entries and key sets refer into
 * them; append() extends a block in place only when it is loose and held by one run.
 */
#include "orvia_one/shared/content_list/content_item_list.h"

#include "core/on_worker.h"
#include "orvia_one/shared/content_list/content_all_state.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace orvia {

// A packed page (`entries` over `bytes`) or items kept as they are (`loose`).
struct ContentItemList::Block
{
    struct Entry
    {
        // An offset rather than a pointer, because `bytes` may move as it grows while a page is
        // being packed.
        quint32 offset = 0; // where the item's MessagePack starts in `bytes`
        quint32 itemBytes = 0; // its length
        quint32 keyOffset = 0; // where its selection key starts, as UTF-16
        quint32 keyLength = 0;
        ContentItemKind kind = ContentItemKind::unknown;
        qint64 idx = 0; // contentListIdx, or NoIdx
    };
    // Stands for "no index", so that an entry needs no optional; idxAt() turns it back into
    // nullopt.
    static constexpr qint64 NoIdx = std::numeric_limits<qint64>::min();

    // Chooses which members count: `bytes` and `entries` when true, `loose` when false. It is set
    // before the block is filled and does not change afterwards.
    bool packed = false;
    std::vector<std::uint8_t> bytes;
    std::vector<Entry> entries;
    QList<ContentItem> loose;

    [[nodiscard]] qsizetype size() const
    {
        return packed ? qsizetype(entries.size()) : loose.size();
    }
};

namespace {
namespace ORVIA_UNIT {

using Block = ContentItemList::Block;

// The selection key of a packed item, its text left in the block.
QString keyText(const Block &block, qsizetype index)
{
    // The string points into the block's bytes and owns nothing, so it must not outlive the block.
    // Its users either copy the text (keyAt) or keep the block (ContentKeySet).
    const Block::Entry &entry = block.entries.at(std::size_t(index));
    return QString::fromRawData(
        reinterpret_cast<const QChar *>(block.bytes.data() + entry.keyOffset),
        qsizetype(entry.keyLength));
}

// The packed form of an item: [kind, id, title, subtitle, picture or null, record].
enum Field : std::size_t { Kind, Id, Title, Subtitle, Image, Record, FieldCount };

// Two items packed alike are the same item: MessagePack writes a value one way only. Packed
// bytes that differ count as different items, though a record may hold an equal number
// another way (1 and 1.0), which costs a row redrawn at most. Loose items are compared.
bool sameItems(const Block &a, qsizetype indexA, const Block &b, qsizetype indexB);

// MessagePack written straight into `bytes`, byte for byte as Json::to_msgpack writes it: without
// a Json value made for each of the item's texts, nor the library's writer, which makes a call
// through its output's table for every byte.
class PackWriter
{
public:
    explicit PackWriter(std::vector<std::uint8_t> &bytes) : m_bytes(bytes) { }

    // Six fields, for example, give the single byte 0x96 (0x90 | 6); 16 elements no longer fit the
    // short form and give 0xDC 0x00 0x10.
    void arrayHead(std::size_t count) { head(count, 0x90, 15, 0xDC); }

    void text(const QString &text)
    {
        // A text of ASCII alone is its own UTF-8.
        if (std::all_of(
                text.cbegin(), text.cend(), [](QChar unit) { return unit.unicode() < 0x80; })) {
            textHead(std::size_t(text.size()));
            for (const QChar unit : text)
                m_bytes.push_back(std::uint8_t(unit.unicode()));
            return;
        }
        // The head counts UTF-8 bytes, not UTF-16 units, so the text has to be converted before
        // its head is written: "é" is one unit but two bytes, and its head is 0xA2.
        const QByteArray utf8 = text.toUtf8();
        textHead(std::size_t(utf8.size()));
        m_bytes.insert(m_bytes.end(), utf8.cbegin(), utf8.cend());
    }

    // Walks the tree depth first, appending to the same bytes: containers write their head with
    // the element count, then call this again for what they hold.
    void value(const Json &json)
    {
        switch (json.type()) {
        case Json::value_t::null:
            m_bytes.push_back(0xC0);
            return;
        case Json::value_t::boolean:
            m_bytes.push_back(json.get<bool>() ? 0xC3 : 0xC2);
            return;
        case Json::value_t::number_unsigned:
            unsignedNumber(json.get<std::uint64_t>());
            return;
        case Json::value_t::number_integer:
            // A signed 7 and an unsigned 7 both come out as the byte 0x07, so sameItems() finds
            // them equal when it compares bytes.
            if (const auto number = json.get<std::int64_t>(); number >= 0)
                unsignedNumber(std::uint64_t(number));
            else
                negativeNumber(number);
            return;
        case Json::value_t::string: {
            const std::string &utf8 = json.get_ref<const std::string &>();
            textHead(utf8.size());
            m_bytes.insert(m_bytes.end(), utf8.cbegin(), utf8.cend());
            return;
        }
        case Json::value_t::array:
            arrayHead(json.size());
            for (const Json &element : json)
                value(element);
            return;
        case Json::value_t::object:
            head(json.size(), 0x80, 15, 0xDE);
            for (const auto &[name, member] : json.get_ref<const Json::object_t &>()) {
                textHead(name.size());
                m_bytes.insert(m_bytes.end(), name.cbegin(), name.cend());
                value(member);
            }
            return;
        case Json::value_t::number_float:
        case Json::value_t::binary:
        case Json::value_t::discarded:
            // Reals take the library's choice of width; the rest never comes from an answer.
            Json::to_msgpack(json, m_bytes);
            return;
        }
    }

private:
    // `count` as a fixed form (`fixed` | count up to `fixedMost`), else after `code16` as 16
    // bits or after the code following it as 32.
    void head(std::size_t count, std::uint8_t fixed, std::size_t fixedMost, std::uint8_t code16)
    {
        if (count <= fixedMost) {
            m_bytes.push_back(std::uint8_t(fixed | count));
        } else if (count <= 0xFFFF) {
            m_bytes.push_back(code16);
            bigEndian(count, 2);
        } else {
            // The 32-bit code directly follows the 16-bit one in MessagePack for arrays (0xDC,
            // 0xDD), maps (0xDE, 0xDF) and strings (0xDA, 0xDB), so one parameter serves both.
            m_bytes.push_back(code16 + 1);
            bigEndian(count, 4);
        }
    }

    void textHead(std::size_t length)
    {
        // Strings have an 8-bit length form that arrays and maps lack, so lengths 32 to 255 are
        // handled here: 40 gives 0xD9 0x28. Shorter and longer ones fit head().
        if (length > 31 && length <= 0xFF) {
            m_bytes.push_back(0xD9);
            m_bytes.push_back(std::uint8_t(length));
            return;
        }
        head(length, 0xA0, 31, 0xDA);
    }

    void unsignedNumber(std::uint64_t number)
    {
        // The narrowest form that holds the number is used: 100 is the one byte 0x64, 200 gives
        // 0xCC 0xC8 and 300 gives 0xCD 0x01 0x2C.
        if (number < 0x80) {
            m_bytes.push_back(std::uint8_t(number));
        } else if (number <= 0xFF) {
            m_bytes.push_back(0xCC);
            bigEndian(number, 1);
        } else if (number <= 0xFFFF) {
            m_bytes.push_back(0xCD);
            bigEndian(number, 2);
        } else if (number <= 0xFFFF'FFFF) {
            m_bytes.push_back(0xCE);
            bigEndian(number, 4);
        } else {
            m_bytes.push_back(0xCF);
            bigEndian(number, 8);
        }
    }

    void negativeNumber(std::int64_t number)
    {
        // From -32 to -1 the low byte of the two's complement is the whole encoding: -5 gives
        // 0xFB. Below that a code byte comes first: -100 gives 0xD0 0x9C.
        if (number >= -32) {
            m_bytes.push_back(std::uint8_t(number));
        } else if (number >= std::numeric_limits<std::int8_t>::min()) {
            m_bytes.push_back(0xD0);
            bigEndian(std::uint64_t(number), 1);
        } else if (number >= std::numeric_limits<std::int16_t>::min()) {
            m_bytes.push_back(0xD1);
            bigEndian(std::uint64_t(number), 2);
        } else if (number >= std::numeric_limits<std::int32_t>::min()) {
            m_bytes.push_back(0xD2);
            bigEndian(std::uint64_t(number), 4);
        } else {
            m_bytes.push_back(0xD3);
            bigEndian(std::uint64_t(number), 8);
        }
    }

    // The low `width` bytes of `number`, the highest first.
    void bigEndian(std::uint64_t number, int width)
    {
        // For 300 in two bytes, shift 8 gives 0x01 and shift 0 gives 0x2C. The narrowing cast
        // drops the higher bits, which also cuts a negative number down to its width.
        for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
            m_bytes.push_back(std::uint8_t(number >> shift));
    }

    std::vector<std::uint8_t> &m_bytes;
};

ContentItem decodedAt(const Block &block, qsizetype index)
{
    if (!block.packed)
        return block.loose.at(index);
    const Block::Entry &entry = block.entries.at(std::size_t(index));
    const std::uint8_t *start = block.bytes.data() + entry.offset;
    // Only this item's bytes are parsed. The range stops at itemBytes, before any padding and the
    // key that follow it in the block.
    Json fields = Json::from_msgpack(start, start + entry.itemBytes);
    const auto text = [&fields](Field field) {
        return fromStd(fields.at(field).get_ref<const std::string &>());
    };
    // The kind comes from the entry, so field 0 is not read back. The record is moved out of the
    // parsed tree, which is local to this call, instead of being copied.
    ContentItem item{.kind = entry.kind,
        .id = text(Id),
        .title = text(Title),
        .subtitle = text(Subtitle),
        .imageUrl = fields.at(Image).is_null() ? std::nullopt : std::optional(text(Image)),
        .raw = std::move(fields.at(Record))};
    return item;
}

bool sameItems(const Block &a, qsizetype indexA, const Block &b, qsizetype indexB)
{
    // The packed bytes include the kind, so comparing them covers the whole item. A mixed or loose
    // pair goes through decodedAt(), which parses the packed side.
    if (a.packed && b.packed) {
        const Block::Entry &left = a.entries.at(std::size_t(indexA));
        const Block::Entry &right = b.entries.at(std::size_t(indexB));
        const auto *leftBytes = a.bytes.data() + left.offset;
        const auto *rightBytes = b.bytes.data() + right.offset;
        // The lengths are compared first because std::equal takes the right side to be at least as
        // long as the left.
        return left.itemBytes == right.itemBytes
            && std::equal(leftBytes, leftBytes + left.itemBytes, rightBytes);
    }
    return decodedAt(a, indexA) == decodedAt(b, indexB);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentItemList::ContentItemList(QList<ContentItem> items)
{
    // An empty list has no runs at all. No run ever has a count of zero, which the searches in
    // find() and splitAt() rely on.
    if (items.isEmpty())
        return;
    auto block = std::make_shared<Block>();
    block->loose = std::move(items);
    // Read before the block is moved into the run: the initialisers run in order, so by the time
    // `count` was set the pointer would be null.
    const qsizetype count = block->size();
    addRun(0, {.block = std::move(block), .first = 0, .count = count});
}

ContentItemList ContentItemList::packed(const QList<ContentItem> &items)
{
    ContentItemList list;
    if (items.isEmpty())
        return list;
    auto block = std::make_shared<Block>();
    block->packed = true;
    block->entries.reserve(std::size_t(items.size()));
    std::vector<std::uint8_t> &bytes = block->bytes;
    for (const ContentItem &item : items) {
        // The offset is taken before anything of this item is written, and the index is worked out
        // once here so that idxAt() need not decode the record.
        Block::Entry entry{.offset = quint32(bytes.size()),
            .kind = item.kind,
            .idx = contentListIdx(item).value_or(Block::NoIdx)};
        // A MessagePack array of the fields, written one after another, the record straight
        // from its tree.
        PackWriter writer(bytes);
        // The fields must be written in the order of Field, since decodedAt() picks them out by
        // that number.
        writer.arrayHead(FieldCount);
        writer.value(Json(int(item.kind)));
        writer.text(item.id);
        writer.text(item.title);
        writer.text(item.subtitle);
        if (item.imageUrl)
            writer.text(*item.imageUrl);
        else
            writer.value(Json());
        writer.value(item.raw);
        // Measured before the padding and the key are added, so neither counts as part of the item
        // when it is decoded or compared.
        entry.itemBytes = quint32(bytes.size() - entry.offset);
        // The key as a QString holds it, aligned as one, so that a key set can share it.
        const QString key = contentSelectionKey(item);
        // A QChar needs an even address. If the item ends at byte 301, one zero byte is added and
        // the key starts at 302.
        if (bytes.size() % alignof(QChar) != 0)
            bytes.push_back(0);
        entry.keyOffset = quint32(bytes.size());
        entry.keyLength = quint32(key.size());
        const auto *keyBytes = reinterpret_cast<const std::uint8_t *>(key.constData());
        bytes.insert(bytes.end(), keyBytes, keyBytes + key.size() * qsizetype(sizeof(QChar)));
        block->entries.push_back(entry);
    }
    // The last step that may move the bytes. Afterwards the block is reached through pointers to
    // const, and strings made by keyText() can point into it.
    bytes.shrink_to_fit();
    const qsizetype count = block->size();
    list.addRun(0, {.block = std::move(block), .first = 0, .count = count});
    return list;
}

QCoro::Task<ContentItemList> ContentItemList::heldPage(QList<ContentItem> items)
{
    // With 199 items the list is built here with no hand-over; 200 is the first size that is
    // packed on the pool.
    if (items.size() < PackedPageItems)
        co_return ContentItemList(std::move(items));
    QCoro::Task<ContentItemList> packing
        = onWorker([items = std::move(items)] { return packed(items); }, recordsPool());
    co_return co_await std::move(packing);
}

ContentItem ContentItemList::at(qsizetype position) const
{
    const auto [run, index] = find(position);
    return decodedAt(*run->block, index);
}

std::optional<qint64> ContentItemList::idxAt(qsizetype position) const
{
    const auto [run, index] = find(position);
    // A loose item has its index worked out on each call; a packed one has it ready in its entry.
    if (!run->block->packed)
        return contentListIdx(run->block->loose.at(index));
    const qint64 idx = run->block->entries.at(std::size_t(index)).idx;
    return idx == Block::NoIdx ? std::nullopt : std::optional(idx);
}

QString ContentItemList::keyAt(qsizetype position) const
{
    const auto [run, index] = find(position);
    const Block &block = *run->block;
    if (!block.packed)
        return contentSelectionKey(block.loose.at(index));
    // A copy of its own: a key handed on may outlive the block.
    const QString shared = keyText(block, index);
    return QString(shared.constData(), shared.size());
}

ContentItemKind ContentItemList::kindAt(qsizetype position) const
{
    const auto [run, index] = find(position);
    const Block &block = *run->block;
    return block.packed ? block.entries.at(std::size_t(index)).kind : block.loose.at(index).kind;
}

void ContentItemList::append(const ContentItem &item)
{
    // Items added one by one grow a loose block of this list's own.
    if (!m_runs.isEmpty()) {
        // The non-const last() detaches m_runs if a copy of this list still shares it, which
        // copies the runs and raises the block's use count. It must therefore come before the
        // use_count() test, or the item would show up in the copy too.
        Run &last = m_runs.last();
        if (!last.block->packed && last.block.use_count() == 1
            && last.first + last.count == last.block->size()) {
            // Allowed because the block was created non-const, and because the run ends at the
            // block's last item, so the new item's index is exactly the next one of the run.
            std::const_pointer_cast<Block>(last.block)->loose.append(item);
            ++last.count;
            ++m_ends.last();
            return;
        }
    }
    append(ContentItemList(QList<ContentItem>{item}));
}

void ContentItemList::append(const ContentItemList &items)
{
    insert(size(), items);
}

// Splices in the runs of `items` at a run boundary made by splitAt(). At size() or beyond, that
// boundary is the end, which is how append() works.
void ContentItemList::insert(qsizetype position, const ContentItemList &items)
{
    if (items.isEmpty())
        return;
    // Inserting a list into itself reads its runs before they change.
    const QList<Run> runs = items.m_runs;
    const qsizetype first = splitAt(position);
    qsizetype at = first;
    for (const Run &run : runs)
        m_runs.insert(at++, run);
    // A run that goes on where the one before it ends, in the same block, joins it: items
    // taken one by one from a page stay one run.
    for (qsizetype i = std::max<qsizetype>(first, 1); i <= std::min(at, m_runs.size() - 1);) {
        Run &before = m_runs[i - 1];
        const Run &next = m_runs.at(i);
        if (before.block == next.block && before.first + before.count == next.first) {
            before.count += next.count;
            m_runs.remove(i);
            --at;
        } else {
            ++i;
        }
    }
    noteEnds();
}

void ContentItemList::remove(qsizetype position, qsizetype count)
{
    if (count <= 0)
        return;
    const qsizetype from = splitAt(position);
    // Cut second on purpose: a cut further along adds a run behind `from` and leaves that index
    // valid. The end is held to size(), so a count that is too large removes up to the last item.
    const qsizetype to = splitAt(std::min(position + count, size()));
    m_runs.remove(from, to - from);
    noteEnds();
}

void ContentItemList::replace(qsizetype position, const ContentItem &item)
{
    // Once the last item is removed, `position` equals size(), and the insert then appends. The
    // old item stays in its block for other lists that share it.
    remove(position);
    insert(position, ContentItemList(QList<ContentItem>{item}));
}

ContentItemList ContentItemList::mid(qsizetype position, qsizetype length) const
{
    // Out-of-range positions are clamped, not refused: a start past the end gives an empty list,
    // as does a length of 0.
    const qsizetype from = std::clamp<qsizetype>(position, 0, size());
    const qsizetype to = length < 0 ? size() : std::clamp<qsizetype>(from + length, from, size());
    ContentItemList out;
    qsizetype start = 0;
    for (const Run &run : m_runs) {
        const qsizetype end = start + run.count;
        // Takes the overlap of each run with [from, to). With runs of 5 and 4 items, mid(3, 4)
        // covers 3 to 7: the first run gives 2 items from its place 3, the second 2 from its
        // start.
        const qsizetype low = std::max(from, start);
        const qsizetype high = std::min(to, end);
        if (low < high)
            out.m_runs.append(
                {.block = run.block, .first = run.first + (low - start), .count = high - low});
        start = end;
    }
    out.noteEnds();
    return out;
}

QList<ContentItem> ContentItemList::toList() const
{
    // When one run covers a whole loose block, its QList is returned as it is, sharing its data
    // instead of copying items.
    if (m_runs.size() == 1 && !m_runs.first().block->packed && m_runs.first().first == 0
        && m_runs.first().count == m_runs.first().block->size())
        return m_runs.first().block->loose;
    QList<ContentItem> items;
    items.reserve(size());
    for (const Run &run : m_runs) {
        for (qsizetype i = run.first; i < run.first + run.count; ++i)
            items.append(decodedAt(*run.block, i));
    }
    return items;
}

bool ContentItemList::sameItemAt(
    qsizetype position, const ContentItemList &other, qsizetype otherPosition) const
{
    return equalSpans(*this, position, other, otherPosition, 1);
}

bool ContentItemList::isSameStoredItem(
    qsizetype position, const ContentItemList &other, qsizetype otherPosition) const
{
    const auto [run, index] = find(position);
    const auto [otherRun, otherIndex] = other.find(otherPosition);
    // Looks at where the items are held, not at what they contain: equal items in two blocks give
    // false.
    return run->block == otherRun->block && index == otherIndex;
}

bool ContentItemList::startsWith(const ContentItemList &prefix) const
{
    // The size test comes first, since equalSpans() needs both spans to lie within their lists.
    return prefix.size() <= size() && equalSpans(*this, 0, prefix, 0, prefix.size());
}

bool ContentItemList::equalSpans(const ContentItemList &a, qsizetype aFrom,
    const ContentItemList &b, qsizetype bFrom, qsizetype count)
{
    for (qsizetype done = 0; done < count;) {
        const auto [runA, indexA] = a.find(aFrom + done);
        const auto [runB, indexB] = b.find(bFrom + done);
        if (runA->block == runB->block && indexA == indexB) {
            // From the same item of the same block, everything up to the nearer run end is equal.
            // At index 3, with runs ending at 10 and 8, five items are skipped. This may carry
            // `done` past `count`, which just ends the loop.
            done
                += std::min(runA->first + runA->count - indexA, runB->first + runB->count - indexB);
            continue;
        }
        if (!sameItems(*runA->block, indexA, *runB->block, indexB))
            return false;
        ++done;
    }
    return true;
}

bool operator==(const ContentItemList &a, const ContentItemList &b)
{
    return a.size() == b.size() && ContentItemList::equalSpans(a, 0, b, 0, a.size());
}

ContentKeySet ContentKeySet::of(const ContentItemList &items)
{
    ContentKeySet keys;
    keys.m_keys.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        keys.insertKeyOf(items, i);
    return keys;
}

void ContentKeySet::insertKeyOf(const ContentItemList &items, qsizetype position)
{
    const auto [run, index] = items.find(position);
    // A loose item's key is a string of its own, so its block need not be kept.
    if (!run->block->packed) {
        m_keys.insert(contentSelectionKey(run->block->loose.at(index)));
        return;
    }
    // Keeps the block alive for as long as the key points into it. Only the last block is
    // compared, which suffices for items read in order; a block met again later is merely listed
    // twice.
    if (m_blocks.isEmpty() || m_blocks.last() != run->block)
        m_blocks.append(run->block);
    m_keys.insert(keyText(*run->block, index));
}

std::pair<const ContentItemList::Run *, qsizetype> ContentItemList::find(qsizetype position) const
{
    Q_ASSERT(position >= 0 && position < size());
    // Finds the first run whose end lies beyond `position`. With ends {5, 9}, position 4 is in run
    // 0, while position 5 is in run 1 at its first item. The run pointer returned holds only until
    // m_runs changes.
    const auto after = std::upper_bound(m_ends.cbegin(), m_ends.cend(), position);
    const qsizetype run = after - m_ends.cbegin();
    const qsizetype start = run == 0 ? 0 : m_ends.at(run - 1);
    const Run &found = m_runs.at(run);
    return {&found, found.first + (position - start)};
}

qsizetype ContentItemList::splitAt(qsizetype position)
{
    if (position >= size())
        return m_runs.size();
    const auto after = std::upper_bound(m_ends.cbegin(), m_ends.cend(), position);
    const qsizetype run = after - m_ends.cbegin();
    const qsizetype start = run == 0 ? 0 : m_ends.at(run - 1);
    if (position == start)
        return run;
    // With ends {5, 9}, position 7 cuts run 1 after 2 items: the ends become {5, 7, 9} and 2 is
    // returned. Both halves keep the same block.
    const qsizetype head = position - start;
    Run tail = m_runs.at(run);
    tail.first += head;
    tail.count -= head;
    m_runs[run].count = head;
    m_runs.insert(run + 1, std::move(tail));
    // Needed here and not only in the callers: remove() cuts twice, and the second cut searches
    // m_ends.
    noteEnds();
    return run + 1;
}

void ContentItemList::addRun(qsizetype at, Run run)
{
    m_runs.insert(at, std::move(run));
    noteEnds();
}

void ContentItemList::noteEnds()
{
    // Rebuilt whole from the counts: 5 and 4 give {5, 9}. size(), find() and splitAt() read these
    // totals, so they must be brought up to date after runs are added, cut or removed.
    m_ends.resize(m_runs.size());
    qsizetype end = 0;
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        end += m_runs.at(i).count;
        m_ends[i] = end;
    }
}

} // namespace orvia
