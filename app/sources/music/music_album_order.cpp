#include "sources/music/music_album_order.h"

#include "core/lenient_json.h"
#include "sources/music/music_records.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace orvia::music_album_order {

namespace {
namespace ORVIA_UNIT {

// The disc value: the label after the album title in "#dsc", else "#ddx" (0 when blank, its
// number when it is one, else its text).
QString multiValue(const Json &raw)
{
    const QString disc = memberText(raw, "#dsc");
    const QString album = firstPresentMemberText(raw, {"#abm", "album"});
    if (const QString label = music_records::discLabelAfterTitle(disc, album); !label.isEmpty())
        return label;
    const QString index = memberText(raw, "#ddx");
    if (index.trimmed().isEmpty())
        return u"0"_s;
    bool ok = false;
    const int number = index.trimmed().toInt(&ok);
    return ok ? QString::number(number) : index;
}

bool hasMulti(const QString &value)
{
    return value != u"0"_s && !value.trimmed().isEmpty();
}

QString trackNumberText(const ContentItem &item)
{
    return firstPresentMemberText(item.raw, {"#tdx", "trackNumber"});
}

bool trackLess(const ContentItem &a, const ContentItem &b)
{
    return trackNumberText(a) < trackNumberText(b);
}

std::optional<double> numberOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && !text.trimmed().isEmpty() ? std::optional<double>(value) : std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool groupKeyLess(const QString &a, const QString &b)
{
    const qsizetype splitA = a.indexOf(u'_');
    const qsizetype splitB = b.indexOf(u'_');
    const QString headA = splitA < 0 ? a : a.left(splitA);
    const QString headB = splitB < 0 ? b : b.left(splitB);
    const QString tailA = splitA < 0 ? QString() : a.mid(splitA + 1);
    const QString tailB = splitB < 0 ? QString() : b.mid(splitB + 1);
    const auto numberA = numberOf(headA);
    const auto numberB = numberOf(headB);
    if (numberA && numberB) {
        if (*numberA != *numberB)
            return *numberA < *numberB;
    } else if (headA != headB) {
        return headA < headB;
    }
    return tailA < tailB;
}

QList<ContentItem> sortAlbumTracks(const QList<ContentItem> &items)
{
    if (items.size() <= 1)
        return items;
    QList<ContentItem> sorted = items;
    QStringList values;
    values.reserve(items.size());
    bool anyMulti = false;
    for (const ContentItem &item : items) {
        values.append(multiValue(item.raw));
        anyMulti = anyMulti || hasMulti(values.last());
    }
    if (!anyMulti) {
        std::stable_sort(sorted.begin(), sorted.end(), &trackLess);
        return sorted;
    }
    QStringList order;
    QHash<QString, QList<ContentItem>> groups;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString key = values.at(i) + u'_'
            + firstPresentMemberText(items.at(i).raw, {"work", "multiAlbumSubTitle"});
        if (!groups.contains(key))
            order.append(key);
        groups[key].append(items.at(i));
    }
    std::stable_sort(order.begin(), order.end(), &groupKeyLess);
    sorted.clear();
    for (const QString &key : std::as_const(order)) {
        QList<ContentItem> group = groups.value(key);
        std::stable_sort(group.begin(), group.end(), &trackLess);
        sorted.append(group);
    }
    return sorted;
}

QList<MusicTrack> sortMusicTracks(
    const QList<MusicTrack> &tracks, const std::function<ContentItem(const MusicTrack &)> &toItem)
{
    if (tracks.size() <= 1)
        return tracks;
    QList<ContentItem> items;
    items.reserve(tracks.size());
    QHash<QString, qsizetype> byKey;
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        const MusicTrack &track = tracks.at(i);
        items.append(toItem(track));
        byKey.insert(track.id, i);
        if (const QString file = track.fileItemId.value_or(QString()); !file.isEmpty())
            byKey.insert(file, i);
    }
    QList<MusicTrack> found;
    for (const ContentItem &item : sortAlbumTracks(items)) {
        auto at = byKey.constFind(item.id);
        if (at == byKey.constEnd())
            at = byKey.constFind(memberText(item.raw, "#fii"));
        if (at != byKey.constEnd())
            found.append(tracks.at(*at));
    }
    return found.isEmpty() ? tracks : found;
}

} // namespace orvia::music_album_order
