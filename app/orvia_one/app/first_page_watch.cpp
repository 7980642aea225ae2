#include "orvia_one/app/first_page_watch.h"

#include "core/logging.h"

#include <QByteArrayView>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Qt's own item classes, found by name: QML types derived from them keep them as superclasses.
bool isA(const QObject &object, const char *className)
{
    for (const QMetaObject *meta = object.metaObject(); meta; meta = meta->superClass()) {
        if (std::strcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

// Whether `object` is of the QML type `typeName`: the class of a type declared in a file is
// the type's name with "_QMLTYPE_<n>" behind it, that of an inline component its bare name.
bool isQmlType(const QObject &object, QLatin1StringView typeName)
{
    const QByteArrayView type(typeName.data(), typeName.size());
    for (const QMetaObject *meta = object.metaObject(); meta; meta = meta->superClass()) {
        const QByteArrayView name(meta->className());
        if (name == type || (name.startsWith(type) && name.sliced(type.size()).startsWith("_QML")))
            return true;
    }
    return false;
}

// Image.Loading and Loader.Loading.
constexpr int LoadingStatus = 2;

// What a page shows in place of content it is still fetching, or over a page whose streamer
// is still being checked. Loading indicators are left out: the device list's search shows one
// for as long as it searches, as its content.
constexpr QLatin1StringView Placeholders[] = {"ContentGridSkeleton"_L1, "ContentListSkeleton"_L1,
    "FeedModuleSkeleton"_L1, "DeviceCheckingSplash"_L1};

bool isPlaceholder(const QObject &object)
{
    for (const QLatin1StringView type : Placeholders) {
        if (isQmlType(object, type))
            return true;
    }
    return false;
}

struct PageSearch
{
    bool hasPage = false;
    bool settling = false;
    // The item that keeps the page from being whole.
    const QQuickItem *holder = nullptr;
};

void holdBy(const QQuickItem &item, PageSearch &found)
{
    found.settling = true;
    found.holder = &item;
}

void search(const QQuickItem &item, PageSearch &found)
{
    if (!item.isVisible() || found.settling)
        return;
    if (isA(item, "QQuickStackView")) {
        if (item.property("busy").toBool()) {
            holdBy(item, found);
            return;
        }
        found.hasPage = found.hasPage || item.property("depth").toInt() > 0;
    } else if (isA(item, "QQuickImageBase") || isA(item, "QQuickLoader")) {
        if (item.property("status").toInt() == LoadingStatus) {
            holdBy(item, found);
            return;
        }
    } else if (isPlaceholder(item)) {
        holdBy(item, found);
        return;
    }
    const QList<QQuickItem *> children = item.childItems();
    for (const QQuickItem *child : children)
        search(*child, found);
}

} // namespace ORVIA_UNIT
} // namespace

bool isPageWhole(const QQuickItem &root)
{
    ORVIA_UNIT::PageSearch found;
    ORVIA_UNIT::search(root, found);
    return found.hasPage && !found.settling;
}

FirstPageWatch::FirstPageWatch(QQuickWindow &window, QQuickItem &root, Clock &clock,
    std::function<void()> drawn, QObject *parent)
    : QObject(parent), m_window(&window), m_root(&root), m_drawn(std::move(drawn))
{
    // afterAnimating comes on this thread before each frame's items are taken for drawing;
    // frameSwapped comes from the render thread with the threaded render loop, so it is queued.
    m_preparing
        = connect(&window, &QQuickWindow::afterAnimating, this, &FirstPageWatch::frameBeingMade);
    m_swapped = connect(&window, &QQuickWindow::frameSwapped, this, &FirstPageWatch::frameShown,
        Qt::QueuedConnection);
    m_longestWait = clock.singleShot(LongestWait, this, [this] {
        logWhatHoldsThePage();
        report();
    });
    window.update();
}

FirstPageWatch::~FirstPageWatch() = default;

void FirstPageWatch::frameBeingMade()
{
    // No frame is asked for meanwhile: a picture that arrives, a loader that finishes or a
    // stack that comes to rest changes what is drawn, and so makes the next frame itself.
    if (m_root && isPageWhole(*m_root))
        m_wholeFrameComing = true;
}

void FirstPageWatch::frameShown()
{
    if (m_wholeFrameComing)
        report();
}

void FirstPageWatch::logWhatHoldsThePage() const
{
    if (!m_root)
        return;
    ORVIA_UNIT::PageSearch found;
    ORVIA_UNIT::search(*m_root, found);
    if (!found.hasPage) {
        Logging::w(LogArea::App, u"first page not whole after the longest wait: no page shown"_s);
        return;
    }
    if (!found.holder)
        return;
    const QString name = found.holder->objectName();
    Logging::w(LogArea::App,
        u"first page not whole after the longest wait: held by "_s
            + QString::fromLatin1(found.holder->metaObject()->className())
            + (name.isEmpty() ? QString() : u" \""_s + name + u'"'));
}

void FirstPageWatch::report()
{
    if (!m_drawn)
        return;
    disconnect(m_preparing);
    disconnect(m_swapped);
    m_longestWait.cancel();
    const std::function<void()> drawn = std::move(m_drawn);
    m_drawn = nullptr;
    drawn();
}

} // namespace orvia

#include "moc_first_page_watch.cpp"
