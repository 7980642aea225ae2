#include "sources/folder/smb_level.h"

#include "core/capped_text.h"
#include "sources/folder/smb_native_browser.h"
#include "sources/folder/smb_text.h"

#include <algorithm>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The names one after the other, so a level of a hundred thousand entries is a few blocks, not
// a few hundred thousand.
struct SmbLevel::Level
{
    bool shares = false; // a host's shares, else one folder of `share`
    QString share;
    QString relative;
    // A folder's entries by their NFC names; a host's shares by their names as listed (their
    // paths name them so).
    QString names;
    std::vector<qsizetype> ends; // where each name ends in `names`
    std::vector<bool> dirs;

    [[nodiscard]] QString nameAt(qsizetype place) const
    {
        const qsizetype from = place == 0 ? 0 : ends.at(size_t(place - 1));
        return names.mid(from, ends.at(size_t(place)) - from);
    }
};

namespace {
namespace ORVIA_UNIT {

// The pictures a folder holds beside its music: never listed as playable files.
bool isPictureExt(const QString &ext)
{
    return ext == u"jpg"_s || ext == u"png"_s || ext == u"jpeg"_s || ext == u"gif"_s;
}

std::optional<QString> smbExtOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || dot == name.size() - 1)
        return std::nullopt;
    return name.mid(dot + 1).toLower();
}

// An entry while a level is put together: the name it keeps, the name it shows (what it is
// sorted by) and whether it is a folder.
struct Named
{
    QString kept;
    QString shown;
    bool dir = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

namespace {
namespace ORVIA_UNIT {

std::shared_ptr<SmbLevel::Level> packed(
    std::vector<Named> named, const std::function<bool(const Named &, const Named &)> &before)
{
    std::vector<size_t> order(named.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
        [&](size_t a, size_t b) { return before(named.at(a), named.at(b)); });
    auto level = std::make_shared<SmbLevel::Level>();
    qsizetype chars = 0;
    for (const Named &entry : named)
        chars += entry.kept.size();
    level->names.reserve(chars);
    level->ends.reserve(named.size());
    level->dirs.reserve(named.size());
    for (const size_t at : order) {
        level->names.append(named.at(at).kept);
        level->ends.push_back(level->names.size());
        level->dirs.push_back(named.at(at).dir);
    }
    return level;
}

} // namespace ORVIA_UNIT
} // namespace

SmbLevel SmbLevel::shares(const QList<SmbNativeEntry> &native)
{
    std::vector<Named> named;
    for (const SmbNativeEntry &item : native) {
        // Administrative shares (IPC$, ADMIN$, C$) are no music folders.
        if (item.name.endsWith(u'$'))
            continue;
        named.push_back({.kept = item.name, .shown = cappedText(toSmbNfc(item.name)), .dir = true});
    }
    SmbLevel listing;
    auto level = packed(std::move(named),
        [](const Named &a, const Named &b) { return compareSmbLabels(a.shown, b.shown) < 0; });
    level->shares = true;
    listing.m_level = std::move(level);
    return listing;
}

SmbLevel SmbLevel::folder(const QList<SmbNativeEntry> &native, const QString &share,
    const QString &relative, const QStringList &extensions)
{
    QStringList wanted;
    for (const QString &ext : extensions)
        wanted.append(ext.toLower());
    std::vector<Named> named;
    named.reserve(size_t(native.size()));
    for (const SmbNativeEntry &item : native) {
        QString nfc = toSmbNfc(item.name);
        if (!extensions.isEmpty() && !item.isDirectory) {
            const QString ext = smbExtOf(nfc).value_or(QString());
            if (ext.isEmpty() || isPictureExt(ext) || !wanted.contains(ext))
                continue;
        }
        // The path addresses the entry by its whole name; the name is only shown.
        QString shown = cappedText(nfc);
        named.push_back(
            {.kept = std::move(nfc), .shown = std::move(shown), .dir = item.isDirectory});
    }
    SmbLevel listing;
    auto level = packed(std::move(named), [](const Named &a, const Named &b) {
        return compareSmbEntries(a.dir, a.shown, b.dir, b.shown) < 0;
    });
    level->share = share;
    level->relative = relative;
    listing.m_level = std::move(level);
    return listing;
}

qsizetype SmbLevel::count() const
{
    return m_level ? qsizetype(m_level->ends.size()) : 0;
}

FolderEntry SmbLevel::at(qsizetype i) const
{
    const Level &level = *m_level;
    const qsizetype place = placeOf(i);
    const QString kept = level.nameAt(place);
    FolderEntry entry;
    entry.isDir = level.dirs.at(size_t(place));
    if (level.shares) {
        entry.name = cappedText(toSmbNfc(kept));
        entry.path = u"/"_s + kept;
        entry.uiPath = entry.path;
        entry.raw["isShareRoot"] = true;
        entry.raw["smbRoot"] = kept;
        entry.raw["smbRel"] = "";
        return entry;
    }
    const QString rel = level.relative.isEmpty() ? kept : level.relative + u'/' + kept;
    entry.path = u"/"_s + level.share + u'/' + rel;
    entry.uiPath = entry.path;
    if (!entry.isDir)
        entry.ext = smbExtOf(kept);
    // Only a folder is listed in turn, so only a folder keeps where it is in the share.
    if (entry.isDir) {
        entry.raw["smbRoot"] = level.share;
        entry.raw["smbRel"] = rel;
    }
    entry.name = cappedText(kept);
    return entry;
}

QString SmbLevel::name(qsizetype i) const
{
    const QString kept = m_level->nameAt(placeOf(i));
    return cappedText(m_level->shares ? toSmbNfc(kept) : kept);
}

bool SmbLevel::isDir(qsizetype i) const
{
    return m_level->dirs.at(size_t(placeOf(i)));
}

SmbLevel SmbLevel::first(qsizetype n) const
{
    if (n >= size())
        return *this;
    return where([n](qsizetype i) { return i < n; });
}

SmbLevel SmbLevel::where(const std::function<bool(qsizetype)> &keep) const
{
    SmbLevel part;
    part.m_level = m_level;
    part.m_all = false;
    for (qsizetype i = 0; i < size(); ++i) {
        if (keep(i))
            part.m_rows.append(placeOf(i));
    }
    return part;
}

QList<FolderEntry> SmbLevel::toList() const
{
    QList<FolderEntry> entries;
    entries.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        entries.append(at(i));
    return entries;
}

bool operator==(const SmbLevel &a, const SmbLevel &b)
{
    if (a.size() != b.size())
        return false;
    if (a.isEmpty()
        || (a.m_level == b.m_level && a.m_all == b.m_all && (a.m_all || a.m_rows == b.m_rows)))
        return true;
    const SmbLevel::Level &x = *a.m_level;
    const SmbLevel::Level &y = *b.m_level;
    // An entry is made from its level's kind, share and folder and its own name and kind alone.
    if (x.shares != y.shares || x.share != y.share || x.relative != y.relative)
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const qsizetype p = a.placeOf(i);
        const qsizetype q = b.placeOf(i);
        if (x.dirs.at(size_t(p)) != y.dirs.at(size_t(q)) || x.nameAt(p) != y.nameAt(q))
            return false;
    }
    return true;
}

} // namespace orvia
