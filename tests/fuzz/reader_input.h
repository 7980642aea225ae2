#pragma once

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

// The input of a fuzz target for an incremental reader: the first byte picks the reader's cap,
// the second the size of the reads, the rest are the bytes read.
struct ReaderInput
{
    std::uint8_t capChoice = 0;
    qsizetype pieceSize = 1;
    QByteArrayView bytes;

    [[nodiscard]] static std::optional<ReaderInput> from(const std::uint8_t *data, std::size_t size)
    {
        if (size < 2)
            return std::nullopt;
        return ReaderInput{
            data[0], qsizetype(1 + data[1]), QByteArrayView(data + 2, qsizetype(size - 2))};
    }

    // Two readers made with `arguments`: the first given the bytes in one read, the second in
    // reads of pieceSize.
    template<typename Reader, typename... Arguments>
    [[nodiscard]] std::pair<Reader, Reader> readWholeAndInPieces(
        const Arguments &...arguments) const
    {
        std::pair<Reader, Reader> readers{Reader(arguments...), Reader(arguments...)};
        readers.first.append(bytes);
        for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
            readers.second.append(bytes.sliced(at, std::min(pieceSize, bytes.size() - at)));
        return readers;
    }
};
