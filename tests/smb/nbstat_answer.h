#pragma once

#include <QByteArray>
#include <QList>

namespace orvia::test {

struct NbName
{
    QByteArray name;
    quint8 type;
    bool group = false;
};

// A NetBIOS node status answer to the query `id` with `names` counted at `countAt` (56 in the
// standard layout); `count` overrides the count byte.
inline QByteArray nbstatAnswer(
    quint16 id, const QList<NbName> &names, int countAt = 56, int count = -1)
{
    QByteArray answer(countAt, '\0');
    answer[0] = static_cast<char>(id >> 8);
    answer[1] = static_cast<char>(id & 0xff);
    answer[2] = static_cast<char>(0x84);
    answer.append(static_cast<char>(count < 0 ? names.size() : count));
    for (const NbName &entry : names) {
        answer.append(entry.name.leftJustified(15, ' ', true));
        answer.append(static_cast<char>(entry.type));
        answer.append(static_cast<char>(entry.group ? 0x84 : 0x04));
        answer.append('\0');
    }
    answer.append(QByteArray(46, '\0')); // statistics
    return answer;
}

[[nodiscard]] inline quint16 nbstatIdOf(const QByteArray &query)
{
    return query.size() < 2 ? 0
                            : static_cast<quint16>((static_cast<quint8>(query.at(0)) << 8)
                                | static_cast<quint8>(query.at(1)));
}

} // namespace orvia::test
