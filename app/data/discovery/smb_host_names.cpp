/*
 * Turns the names that mDNS, NetBIOS and reverse DNS give for a host into the one worth listing,
 * and writes and reads the NetBIOS node status format. buildNbstatQuery and parseNbstatResponse
 * are tied together by the transaction id; sending and waiting are left to the caller. The
 * placeholder text is made by smbPlaceholderName and recognised again by its "SMB (" prefix, so
 * the two must change together. The functions work on their arguments and keep no state beyond
 * patterns compiled once.
 */
#include "data/discovery/smb_host_names.h"

#include "data/discovery/discovery_address_rules.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia::discovery {

namespace {
namespace ORVIA_UNIT {

// 15 bytes of name, one type byte and two bytes of flags.
constexpr qsizetype NbstatEntrySize = 18;
constexpr int NbstatMaxNames = 20;
constexpr quint8 FileServerType = 0x20;
constexpr quint8 WorkstationType = 0x00;
constexpr quint8 GroupFlag = 0x80; // high bit of an entry's name flags

// A bare address counts as well, for names that have not been through cleanSmbName.
bool isPlaceholder(const QString &name, const QString &address)
{
    return name == address || name.startsWith(u"SMB ("_s);
}

bool isMasterBrowser(const QString &name)
{
    return name.contains(u"__MSBROWSE__"_s);
}

struct NbstatName
{
    QString name;
    quint8 type = 0;
    bool group = false;
};

// The entries counted at `countAt`; empty when the count is out of range or every entry is
// blank.
QList<NbstatName> entriesAt(const QByteArray &datagram, qsizetype countAt)
{
    QList<NbstatName> entries;
    // Guards the read of the count byte; the loop checks the bytes of each entry again.
    if (countAt + NbstatEntrySize > datagram.size())
        return entries;
    const int count = static_cast<quint8>(datagram.at(countAt));
    if (count == 0 || count > NbstatMaxNames)
        return entries;
    // A datagram cut short gives the entries that fit whole. With a count of 3 at 56 and 93 bytes
    // in all, the entries at 57 and 75 are kept and the one at 93 is dropped.
    for (int i = 0; i < count; ++i) {
        const qsizetype start = countAt + 1 + i * NbstatEntrySize;
        if (start + NbstatEntrySize > datagram.size())
            break;
        QString name = QString::fromLatin1(datagram.mid(start, 15));
        // NUL padding goes first, because trimmed() strips white space and would stop at a NUL.
        name.remove(QChar(u'\0'));
        name = name.trimmed();
        if (name.isEmpty())
            continue;
        entries.append({.name = name,
            .type = static_cast<quint8>(datagram.at(start + 15)),
            .group = (static_cast<quint8>(datagram.at(start + 16)) & GroupFlag) != 0});
    }
    return entries;
}

// Entries are tried in the order of the answer. A name that begins with "IS~" or holds a '<' is
// passed over too, so a later entry of the same type can still be taken.
std::optional<QString> firstUnique(const QList<NbstatName> &entries, quint8 type)
{
    for (const NbstatName &entry : entries) {
        if (entry.type == type && !entry.group && !isMasterBrowser(entry.name)
            && !entry.name.startsWith(u"IS~"_s) && !entry.name.contains(u'<'))
            return entry.name;
    }
    return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString smbPlaceholderName(const QString &address)
{
    return u"SMB ("_s + address + u')';
}

QString cleanSmbName(const QString &name, const QString &address)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == address)
        return smbPlaceholderName(address);
    static const QRegularExpression twoAddresses(
        uR"(\s*\((\d+\.\d+\.\d+\.\d+)\)\s*\(\d+\.\d+\.\d+\.\d+\)\s*$)"_s);
    QString cleaned = trimmed;
    const QRegularExpressionMatch match = twoAddresses.match(cleaned);
    if (match.hasMatch())
        cleaned.replace(
            match.capturedStart(), match.capturedLength(), u" ("_s + match.captured(1) + u')');
    return cleaned;
}

bool isSmbAmpName(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    return upper.startsWith(u"ORVIAAMP"_s) || upper.startsWith(u"ORVIA-AMP"_s);
}

bool isBetterSmbName(const QString &candidate, const QString &current, const QString &address)
{
    // A placeholder never takes the place of a name, whatever blanks it holds.
    if (candidate == current || isMasterBrowser(candidate) || isPlaceholder(candidate, address))
        return false;
    if (isMasterBrowser(current))
        return true;
    // Needs a rule of its own: a placeholder holds a blank itself, so the blank rule below would
    // keep it against any name.
    if (isPlaceholder(current, address) && !isPlaceholder(candidate, address))
        return true;
    // "My NAS" replaces "NAS1", but not the other way round, and "NAS2" does not replace "NAS1":
    // between equals the first one stays.
    return candidate.contains(u' ') && !current.contains(u' ');
}

QByteArray buildNbstatQuery(quint16 transactionId)
{
    QByteArray query;
    query.append(static_cast<char>(transactionId >> 8));
    query.append(static_cast<char>(transactionId & 0xff));
    // Flags of zero, one question and three empty record counts. The length is given because the
    // literal holds NULs, at which a plain append would stop.
    query.append("\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10);
    query.append('\x20');
    // The 32 letters spell a 16-byte name, two per byte, each half-byte added to 'A'. The wildcard
    // '*' is 0x2A, so 2 gives 'C' and 10 gives 'K'; the 15 NULs after it give 30 times 'A'.
    query.append("CK");
    query.append(QByteArray(30, 'A'));
    query.append("\x00\x00\x21\x00\x01", 5);
    return query;
}

std::optional<QString> parseNbstatResponse(const QByteArray &datagram, quint16 transactionId)
{
    // Makes the header bytes read below and the count at 56 readable; entriesAt checks the later
    // offsets itself.
    if (datagram.size() < 57)
        return std::nullopt;
    const quint16 id = static_cast<quint16>(
        (static_cast<quint8>(datagram.at(0)) << 8) | static_cast<quint8>(datagram.at(1)));
    const bool isResponse = (static_cast<quint8>(datagram.at(2)) & 0x80) != 0;
    if (id != transactionId || !isResponse)
        return std::nullopt;
    // The count sits at 56 in the standard layout; some devices shift it by one or by six.
    for (const qsizetype countAt : {56, 57, 62, 63}) {
        const QList<NbstatName> entries = entriesAt(datagram, countAt);
        if (entries.isEmpty())
            continue;
        if (auto name = firstUnique(entries, FileServerType))
            return name;
        // The first offset that yields entries settles the layout. If they hold no usable name the
        // answer is none, and the remaining offsets are not tried.
        return firstUnique(entries, WorkstationType);
    }
    return std::nullopt;
}

QString instanceNameFromPtr(const QString &domainName)
{
    const QString lower = domainName.toLower();
    qsizetype end = lower.indexOf(u"._smb._tcp"_s);
    // Below 1 covers both a missing suffix and one at the very start, which would leave an empty
    // instance.
    if (end < 1)
        end = lower.indexOf(u"._http._tcp"_s);
    QString instance = end >= 1 ? domainName.left(end) : domainName;
    static const QRegularExpression escape(u"\\\\([0-9]{3})"_s);
    QString decoded;
    qsizetype copied = 0;
    // Copies the text between escapes and turns each code into its character: "My\032NAS" gives
    // "My", a blank, then "NAS". Decoding comes after the cut, so an escaped dot cannot be
    // mistaken for the start of the suffix.
    for (auto it = escape.globalMatch(instance); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        decoded += QStringView(instance).mid(copied, match.capturedStart() - copied);
        decoded += QChar(match.captured(1).toInt());
        copied = match.capturedEnd();
    }
    decoded += QStringView(instance).mid(copied);
    return decoded.trimmed();
}

std::optional<QString> shortReverseDnsName(const QString &hostName, const QString &address)
{
    const QString name = hostName.trimmed();
    if (name.isEmpty() || name == address || isDottedIpv4(name))
        return std::nullopt;
    // Inner dots survive here, so "nas.room.local" gives "nas.room", while other domains are cut
    // at the first dot.
    if (name.endsWith(u".local"_s))
        return name.chopped(6);
    return name.section(u'.', 0, 0);
}

} // namespace orvia::discovery
