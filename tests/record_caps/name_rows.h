#pragma once

#include "core/capped_text.h"

#include <QString>
#include <QTest>

#include <string>

namespace orvia::test::name_rows {

using namespace Qt::Literals::StringLiterals;

// The rows every reader is read with: a name of a normal length (with a character outside the
// basic plane) stays whole, one of exactly the cap stays whole, a megabyte is cut and marked.
inline void addNameRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QString normal = u"Kind of Blue \u00e9\U0001F3B5"_s;
    const QString atTheCap(MaxNameChars, u'y');
    QTest::addRow("normal") << normal << normal;
    QTest::addRow("exactly the cap") << atTheCap << atTheCap;
    QTest::addRow("one megabyte") << QString(1024 * 1024, u'x')
                                  << QString(MaxNameChars - 1, u'x') + QChar(0x2026);
}

// The same, and a name that would turn the text around it (an override, an isolate left open)
// loses its direction controls.
inline void addDeviceNameRows()
{
    addNameRows();
    QTest::addRow("right-to-left override") << u"evil\u202Egpj.exe"_s << u"evilgpj.exe"_s;
    QTest::addRow("isolate left open") << u"\u2067abc"_s << u"abc"_s;
}

inline std::string text(const QString &name)
{
    return name.toStdString();
}

} // namespace orvia::test::name_rows
