/*
 * Formats both counts with the default QLocale and puts them into a translated sentence.
 */
#include "ui_kit/list_cut_note.h"

#include <QLocale>

namespace orvia {

QString listCutNote(qsizetype shown, qsizetype total)
{
    if (shown >= total)
        return {};
    const QLocale locale;
    return qtTrId("list_cut_note").arg(locale.toString(shown), locale.toString(total));
}

} // namespace orvia
