#include "engine/engine_entry.h"

#include <QColor>
#include <QGuiApplication>
#include <QQuickWindow>

extern "C" Q_DECL_EXPORT int orvia_app_main(int argc, const char *const *argv)
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    QQuickWindow window;
    window.setTitle(QStringLiteral("Orvia One"));
    window.setColor(QColor(0x12, 0x12, 0x14));
    window.resize(1280, 800);
    window.show();
    return QGuiApplication::exec();
}
