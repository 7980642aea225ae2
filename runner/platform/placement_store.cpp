/*
 * Keeps a window's frame in an INI file and opens a window at such a frame. PlacementStore only
 * moves values in and out; placementFromStore() and placementToStore() are given the screens' work
 * areas to turn them into a placement or back. FramePlacer sizes the window once at the start and
 * at most once more when its margins are known. From then on it follows the window's events to
 * remember the last normal frame, the kind of frame save() expects as `normalFrame`.
 */
#include "runner/platform/placement_store.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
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
    // The two ranges together run from -2147483648 to 4294967295; anything outside, or text that
    // is no number, counts as missing.
    if (!ok || number < std::numeric_limits<qint32>::min()
        || number > qlonglong(std::numeric_limits<quint32>::max()))
        return std::nullopt;
    // Keeps the low 32 bits: a stored -8 becomes 4294967288.
    return quint32(number);
}

// A mask, because windowStates() can hold several states at once, such as maximised and minimised.
constexpr Qt::WindowStates NotNormal
    = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

} // namespace placement_store_detail

using namespace placement_store_detail;

PlacementStore::PlacementStore() : PlacementStore(defaultPath(), formerDefaultPath())
{ }

PlacementStore::PlacementStore(const QString &path, const QString &formerPath)
    : m_settings(path, QSettings::IniFormat)
{
    if (formerPath.isEmpty() || !QFileInfo::exists(formerPath))
        return;
    // The width stands for the whole placement, since write() always stores it. If it is there,
    // the newer values stay and the former file is only removed.
    if (!m_settings.contains(WidthKey)) {
        const QSettings former(formerPath, QSettings::IniFormat);
        for (const QString &key : {WidthKey, HeightKey, XKey, YKey, MaximizedKey}) {
            if (former.contains(key))
                m_settings.setValue(key, former.value(key));
        }
        // Written to the disk before the former file goes. If that fails, the file stays and the
        // next start can take its values over again.
        m_settings.sync();
        if (m_settings.status() != QSettings::NoError)
            return;
    }
    // The rmdir() that follows removes the folder only if it is empty, so other files in it are
    // kept.
    QFile::remove(formerPath);
    // The folder was the placement's alone.
    QDir().rmdir(QFileInfo(formerPath).absolutePath());
}

QString PlacementStore::defaultPath()
{
    // The configuration folder of the app (its application name), which its preferences share.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(u"window.conf"_s);
}

QString PlacementStore::formerDefaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(u"Tessel/OrviaOne.conf"_s);
}

void PlacementStore::sync()
{
    // Without this call QSettings writes at times of its own, from the event loop and when it is
    // destroyed.
    m_settings.sync();
}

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
    // Stored as a number because an INI file holds a bool as "true", which readWord() could not
    // read back.
    m_settings.setValue(MaximizedKey, placement.maximized ? 1 : 0);
}

WindowPlacement PlacementStore::load() const
{
    StoredWindowPlacement stored = read();
    if (!windowSystemPlacesWindows()) {
        stored.x.reset();
        stored.y.reset();
    }
    return placementFromStore(stored, presentScreenWorkAreas());
}

void PlacementStore::save(const QWindow *window, const QRect &normalFrame)
{
    if (!window || !window->isVisible())
        return;
    const auto placement = placementToStore(
        window->frameGeometry(), normalFrame, window->windowStates(), presentScreenWorkAreas());
    // Without a placement to store, the values of the last save stay as they are.
    if (placement)
        write(*placement, windowSystemPlacesWindows());
}

ScreenWorkAreas presentScreenWorkAreas()
{
    ScreenWorkAreas screens;
    const QList<QScreen *> present = QGuiApplication::screens();
    for (const QScreen *screen : present)
        screens.workAreas.append(screen->availableGeometry());
    // indexOf() gives -1 when there is no primary screen; the first screen then takes its place.
    // With no screens at all, the index is 0 and the list empty.
    screens.primary = std::max(qsizetype(0), present.indexOf(QGuiApplication::primaryScreen()));
    return screens;
}

bool windowSystemPlacesWindows()
{
    // Compared by its beginning, as Qt also has platform names such as "wayland-egl".
    return !QGuiApplication::platformName().startsWith(u"wayland"_s);
}

FramePlacer::FramePlacer(QWindow &window, const QRect &frame, QObject *parent)
    : QObject(parent), m_window(window), m_frame(frame), m_normalFrame(frame)
{
    // Done before the event filter is installed, so the events of this first sizing are not taken
    // for changes to follow.
    place(window.frameMargins());
    window.installEventFilter(this);
    connect(&window, &QWindow::screenChanged, this, [this] { fitMinimumToScreen(); });
}

FramePlacer::~FramePlacer() = default;

bool FramePlacer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::Resize:
        fitToFrameMargins();
        followNormalFrame();
        break;
    case QEvent::WindowStateChange:
        // A window that opened maximised may get its first chance to be fitted here, when it
        // returns to the normal state.
        fitToFrameMargins();
        keepNormalFrameWhenMaximised();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FramePlacer::place(const QMargins &margins)
{
    m_margins = margins;
    const QSize minimum
        = minimumClientSize(workAreaForFrame(m_frame, presentScreenWorkAreas()), margins);
    m_window.setMinimumSize(minimum);
    // A frame of 800 x 600 with margins of 1 left, right and below and 30 above gives a client
    // area of 798 x 569. A frame too small for the minimum is opened larger.
    m_clientSize = m_frame.size().shrunkBy(margins).expandedTo(minimum);
    // The size first: resizing makes a position set before it count as the client area's, which
    // would put the frame a title bar higher than it was each time.
    m_window.resize(m_clientSize);
    if (windowSystemPlacesWindows())
        m_window.setFramePosition(m_frame.topLeft());
}

void FramePlacer::fitToFrameMargins()
{
    if (!m_fitPending || !m_window.isVisible() || (m_window.windowStates() & NotNormal))
        return;
    // A size other than the one set (a window system that fitted the window to the screen
    // itself, or one still restoring it from maximised) is not one to fit.
    const QMargins margins = m_window.frameMargins();
    // Returning here leaves m_fitPending set, so a later event tries again.
    if (margins == m_margins || m_window.size() != m_clientSize)
        return;
    // Cleared first, because the resize in place() can bring further events to this filter, which
    // would otherwise place the window again.
    m_fitPending = false;
    place(margins);
}

void FramePlacer::followNormalFrame()
{
    if (!m_window.isVisible() || (m_window.windowStates() & NotNormal))
        return;
    const QRect frame = m_window.frameGeometry();
    // An event that changes nothing must not move the frames along: both members would then hold
    // the same frame and the earlier one would be lost.
    if (frame == m_normalFrame)
        return;
    m_previousNormalFrame = m_normalFrame;
    m_normalFrame = frame;
}

void FramePlacer::keepNormalFrameWhenMaximised()
{
    // Say the normal frame is A and the maximised geometry M is reported first.
    // followNormalFrame() then holds M as normal and A as previous; when the maximised state
    // arrives, the window's frame is still M, so A is put back. An invalid previous frame means
    // there is none to return to.
    if ((m_window.windowStates() & Qt::WindowMaximized) && m_previousNormalFrame.isValid()
        && m_normalFrame == m_window.frameGeometry())
        m_normalFrame = m_previousNormalFrame;
}

void FramePlacer::fitMinimumToScreen()
{
    // Takes the margins of this moment, not m_margins, which stay those of the last sizing. While
    // the window has no screen, its minimum size is left alone.
    if (const QScreen *screen = m_window.screen())
        m_window.setMinimumSize(
            minimumClientSize(screen->availableGeometry(), m_window.frameMargins()));
}

} // namespace orvia::runner
