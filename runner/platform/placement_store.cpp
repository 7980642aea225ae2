#include "runner/platform/placement_store.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

namespace placement_store_detail {

const QString WidthKey = u"WindowWidth"_s;
const QString HeightKey = u"WindowHeight"_s;
const QString XKey = u"WindowX"_s;
const QString YKey = u"WindowY"_s;
const QString MaximizedKey = u"WindowMaximized"_s;

// A stored value read as a 32-bit word: numbers from the signed and the unsigned range, the
// negative ones as their two's-complement bits.
std::optional<quint32> readWord(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<qint32>::min()
        || number > qlonglong(std::numeric_limits<quint32>::max()))
        return std::nullopt;
    return quint32(number);
}

} // namespace placement_store_detail

using namespace placement_store_detail;

PlacementStore::PlacementStore() : m_settings(u"Tessel"_s, u"OrviaOne"_s)
{ }

PlacementStore::PlacementStore(const QString &path) : m_settings(path, QSettings::IniFormat)
{ }

StoredWindowPlacement PlacementStore::read() const
{
    return {.width = readWord(m_settings, WidthKey),
        .height = readWord(m_settings, HeightKey),
        .x = readWord(m_settings, XKey),
        .y = readWord(m_settings, YKey),
        .maximized = readWord(m_settings, MaximizedKey)};
}

void PlacementStore::write(const WindowPlacement &placement, bool withPosition)
{
    m_settings.setValue(WidthKey, placement.width);
    m_settings.setValue(HeightKey, placement.height);
    if (withPosition) {
        m_settings.setValue(XKey, placement.x);
        m_settings.setValue(YKey, placement.y);
    }
    m_settings.setValue(MaximizedKey, placement.maximized ? 1 : 0);
}

WindowPlacement PlacementStore::load() const
{
    QScreen *screen = QGuiApplication::screenAt(QPoint(0, 0));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return placementFromStore(read(), screen ? screen->availableGeometry() : QRect());
}

void PlacementStore::save(const QWindow *window)
{
    if (!window || !window->isVisible())
        return;
    const auto placement
        = placementToStore(QRect(window->framePosition(), window->size()), window->windowStates());
    if (placement)
        write(*placement, windowSystemPlacesWindows());
}

bool windowSystemPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(u"wayland"_s);
}

} // namespace orvia::runner
