/*
 * Packs a list of arguments into one byte message and reads such a message back from pieces of any
 * size. append() loops over m_stage: the tag, the count, then a length and an argument in turn
 * until the count is reached. fill() gathers each field in m_field, also across calls, and the
 * field is emptied before the next one begins. Malformed is final; Complete turns into Malformed
 * if more bytes follow.
 */
#include "runner/platform/hand_off_message.h"

#include <QtEndian>

#include <algorithm>
#include <utility>

namespace orvia::runner {

namespace hand_off_message_detail {

constexpr quint32 HandOffTag = 0x4F4F4831; // "OOH1"

void appendNumber(QByteArray &bytes, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char *>(&big), sizeof big);
}

} // namespace hand_off_message_detail

using namespace hand_off_message_detail;

// The arguments "ab" and "" give 4 + 4 + (4 + 2) + (4 + 0) = 18 bytes: an empty argument keeps its
// place as a length of zero.
QByteArray encodeHandOff(const QList<QByteArray> &arguments)
{
    QByteArray bytes;
    appendNumber(bytes, HandOffTag);
    appendNumber(bytes, quint32(arguments.size()));
    for (const QByteArray &argument : arguments) {
        appendNumber(bytes, quint32(argument.size()));
        bytes.append(argument);
    }
    return bytes;
}

HandOffReader::HandOffReader(qsizetype maximumMessageBytes)
    : m_maximumMessageBytes(maximumMessageBytes)
{ }

HandOffReader::Progress HandOffReader::append(QByteArrayView input)
{
    if (m_progress == Progress::Complete && !input.isEmpty())
        return fail(); // bytes after the message
    if (m_progress != Progress::NeedMore)
        return m_progress;
    // The whole piece is counted before it is parsed. Subtracting from the maximum, instead of
    // adding to m_received, leaves no sum that could overflow.
    if (input.size() > m_maximumMessageBytes - m_received)
        return fail();
    m_received += input.size();
    for (;;) {
        switch (m_stage) {
        case Stage::Tag:
            if (!fill(input, sizeof(quint32)))
                return m_progress;
            if (takeNumber() != HandOffTag)
                return fail();
            m_stage = Stage::Count;
            break;
        case Stage::Count:
            if (!fill(input, sizeof(quint32)))
                return m_progress;
            m_count = takeNumber();
            if (m_count > MaximumArguments)
                return fail();
            m_stage = Stage::Length;
            break;
        case Stage::Length: {
            // Checked before a length is asked for, so the message completes with its last byte,
            // and a count of zero completes it right after the count.
            if (quint32(m_arguments.size()) == m_count) {
                if (!input.isEmpty())
                    return fail(); // bytes after the message
                m_progress = Progress::Complete;
                return m_progress;
            }
            if (!fill(input, sizeof(quint32)))
                return m_progress;
            m_argumentSize = takeNumber();
            // Refused as soon as its length is known: the message could never fit.
            const qsizetype readSoFar = m_received - input.size();
            // m_received includes the unread rest of `input`: with a maximum of 100, 40 received
            // and 10 unread, 30 are read and a length up to 70 passes.
            if (m_argumentSize > quint64(m_maximumMessageBytes - readSoFar))
                return fail();
            m_stage = Stage::Argument;
            break;
        }
        case Stage::Argument:
            if (!fill(input, m_argumentSize))
                return m_progress;
            // The exchange leaves m_field empty for the next length. For a length of zero, fill()
            // succeeds at once and an empty argument is added.
            m_arguments.append(std::exchange(m_field, {}));
            m_stage = Stage::Length;
            break;
        }
    }
}

bool HandOffReader::fill(QByteArrayView &input, qsizetype size)
{
    const qsizetype taken = std::min(size - m_field.size(), input.size());
    m_field.append(input.first(taken));
    input = input.sliced(taken);
    return m_field.size() == size;
}

quint32 HandOffReader::takeNumber()
{
    // Reads four bytes, so it is called only after fill() returned true for a number.
    const quint32 value = qFromBigEndian<quint32>(m_field.constData());
    m_field.clear();
    return value;
}

HandOffReader::Progress HandOffReader::fail()
{
    m_progress = Progress::Malformed;
    m_field.clear();
    // Nothing half read is left: arguments() is empty after a failure, even if the message was
    // complete before.
    m_arguments.clear();
    return m_progress;
}

} // namespace orvia::runner
