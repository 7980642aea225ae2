/*
 * Turns tab keys and streamer menu codes into an ordered list of side navigation tabs without
 * duplicates, and turns one key into its branch, icon and label. Saved keys and menu codes go
 * through normalizeKey first, which settles on one spelling per tab, so the later steps can
 * compare exactly. resolve merges the saved order with the services on offer, and toShellTab looks
 * a key up in the constant tables. Nothing is kept between calls.
 */
#include "orvia_one/shared/shell/bottom_tab_order.h"

#include "orvia_one/shared/shell/music_service.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

struct ServiceTab
{
    MusicService service;
    const char16_t *icon;
};

// The side navigation's icon of each hub service, in the services' order; the label is the
// service's own.
constexpr ServiceTab ServiceTabs[] = {
    {MusicService::ziruzIruz, u"main_icon_yt.png"},
    {MusicService::tidal, u"main_icon_tidal.png"},
    {MusicService::bugs, u"main_icon_bugs.png"},
    {MusicService::qobuz, u"main_icon_qobuz.png"},
    {MusicService::orviaFm, u"main_icon_fm.png"},
    {MusicService::appleMusic, u"main_icon_apple.png"},
    {MusicService::vuruzIrido, u"main_icon_orviarad.png"},
    {MusicService::radio, u"main_icon_rad.png"},
    {MusicService::rerovovePremium, u"main_icon_rerovove.png"},
    {MusicService::kugou, u"main_icon_kugou.png"},
};

// The key must have the lower-case spelling normalizeKey returns, because toShellTab compares it
// exactly. A new row also needs its key in isLocal, or normalizeKey would not recognise it as
// local.
struct LocalTab
{
    const char16_t *key;
    int branch;
    const char16_t *icon;
    const char16_t *label;
};

constexpr LocalTab LocalTabs[] = {
    {u"music", 13, u"main_icon_mus.png", u"tab_music"},
    {u"video", 14, u"main_icon_vide.png", u"tab_video"},
    {u"cd", 15, u"main_icon_cd.png", u"tab_cd"},
};

// Matched against the menu code exactly as it was passed in, and only after the tab lookup has
// found nothing.
struct FixedDisplay
{
    const char16_t *code;
    const char16_t *icon;
    const char16_t *label;
};

// Menu codes that have no tab of their own but still need an icon and a label in the editor.
constexpr FixedDisplay FixedDisplays[] = {
    {u"ORVIA_HOME", u"main_icon_home.png", u"tab_home"},
    {u"LIBRARY", u"main_icon_library.png", u"tab_library"},
    {u"SETTING", u"main_icon_set.png", u"tab_setting"},
    {u"REROVOVE", u"main_icon_rerovove.png", u"orvia_store_dovarude_vozezav"},
    {u"AMAZON_MUSIC", u"main_icon_amazon.png", u"AMAZON_MUSIC"},
    {u"PODCAST", u"main_icon_pot.png", u"PODCAST"},
    {u"YOUTUBE_MUSIC", u"main_icon_yt.png", u"YOUTUBE_MUSIC"},
};

// An unknown key parses to an empty optional, which equals no service, so the loop runs out and
// the result is null. Any other result points into a constant table and stays valid for the whole
// run.
const ServiceTab *serviceTab(const QString &key)
{
    const std::optional<MusicService> service = tryParseMusicService(key);
    for (const ServiceTab &tab : ServiceTabs) {
        if (service == tab.service)
            return &tab;
    }
    return nullptr;
}

// Appends each key the first time it occurs.
void appendOnce(QStringList &keys, QSet<QString> &seen, const QString &key)
{
    // The set answers the membership test and the list keeps the order, so both have to be updated
    // together.
    if (!seen.contains(key)) {
        seen.insert(key);
        keys.append(key);
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString shellTabIcon(const QString &file)
{
    return u"assets/images/png/"_s + file;
}

namespace BottomTabOrder {

bool isLocal(const QString &key)
{
    return key == u"music"_s || key == u"video"_s || key == u"cd"_s;
}

std::optional<QString> serviceNameOf(const QString &key)
{
    if (const std::optional<MusicService> service = tryParseMusicService(key))
        return musicServiceName(*service);
    return std::nullopt;
}

std::optional<QString> normalizeKey(const QString &key)
{
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Only the local keys ignore case: " Video " becomes "video", while "Tidal" is neither a
    // service name nor a menu code and gives nothing.
    const QString lower = trimmed.toLower();
    if (isLocal(lower))
        return lower;
    // This code is in neither the local keys nor the service table, so it is mapped by hand, and
    // only in upper case.
    if (trimmed == u"CD_PLAY"_s)
        return u"cd"_s;
    return serviceNameOf(trimmed);
}

QStringList normalizeList(const QStringList &keys)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString &key : keys) {
        if (const std::optional<QString> normal = normalizeKey(key))
            appendOnce(result, seen, *normal);
    }
    return result;
}

QStringList fromEnabledMenus(const QStringList &codes)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString &code : codes) {
        if (code == u"ORVIA_HOME"_s || code == u"LIBRARY"_s || code == u"SETTING"_s)
            continue;
        // Two codes for one tab collapse into the first: ORVIA_HOME, CD_PLAY, TIDAL, cd gives
        // "cd", "tidal".
        if (const std::optional<QString> key = normalizeKey(code))
            appendOnce(result, seen, *key);
    }
    return result;
}

// With "tidal", "cd", "bugs" saved and "bugs", "qobuz" on offer, the result is "cd", "bugs",
// "qobuz": tidal is not on offer, cd is local and needs no offer, and qobuz is added at the end.
QStringList resolve(const QStringList &saved, const QStringList &services)
{
    const QSet<QString> serviceSet(services.cbegin(), services.cend());
    QStringList result;
    QSet<QString> seen;
    const auto offer = [&](const QString &key) {
        if (seen.contains(key))
            return;
        seen.insert(key);
        if (isLocal(key) || serviceSet.contains(key))
            result.append(key);
    };
    for (const QString &key : normalizeList(saved))
        offer(key);
    // These are not normalised, so they must already be service names; a menu code here would not
    // match the same service in the saved order.
    for (const QString &service : services)
        offer(service);
    return result;
}

std::optional<ShellTabItem> toShellTab(const QString &key)
{
    for (const LocalTab &tab : LocalTabs) {
        if (key == QStringView(tab.key))
            return ShellTabItem{tab.branch, shellTabIcon(QString::fromUtf16(tab.icon)),
                QString::fromUtf16(tab.label)};
    }
    if (const ServiceTab *tab = serviceTab(key))
        return ShellTabItem{musicServiceBranch(tab->service),
            shellTabIcon(QString::fromUtf16(tab->icon)), musicServiceLabelKey(tab->service)};
    return std::nullopt;
}

std::pair<QString, QString> displayOf(const QString &code)
{
    // A code that names no tab keeps its own spelling, so that the fixed table below can still
    // match it.
    const QString key = normalizeKey(code).value_or(code);
    if (const std::optional<ShellTabItem> tab = toShellTab(key))
        return {tab->iconAsset, tab->labelKey};
    for (const FixedDisplay &fixed : FixedDisplays) {
        if (code == QStringView(fixed.code))
            return {shellTabIcon(QString::fromUtf16(fixed.icon)), QString::fromUtf16(fixed.label)};
    }
    // An unknown code still gets an entry, with the music icon and the code itself as its label.
    return {shellTabIcon(u"main_icon_mus.png"_s), code};
}

} // namespace BottomTabOrder

} // namespace orvia
