/*
 * Holds what the user picks in the dialog and turns it into a record on demand. The setters ignore
 * a value that is unchanged, and the two index setters also one out of range; otherwise they emit
 * changed(), the one signal behind all the notifying properties. submit() only checks that a
 * record can be made and hands nothing over, so the record itself comes from record().
 */
#include "orvia_one/features/library/bloc/add_library_folder_form.h"

#include "orvia_one/features/library/bloc/library_rules.h"
#include "resource/app_images.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AddLibraryFolderForm::AddLibraryFolderForm(ToastBloc *toasts, QObject *parent)
    : QObject(parent), m_toasts(toasts)
{ }

AddLibraryFolderForm::~AddLibraryFolderForm() = default;

QStringList AddLibraryFolderForm::thumbnails()
{
    QStringList pictures;
    for (int number = 1; number <= 20; ++number)
        pictures.append(AppImages::libraryTileImage(u"a"_s, number));
    return pictures;
}

QStringList AddLibraryFolderForm::typeLabelKeys()
{
    QStringList keys;
    for (const LibraryFolderTypeChoice &choice : libraryFolderTypeChoices())
        keys.append(choice.labelKey);
    return keys;
}

QString AddLibraryFolderForm::type() const
{
    // The index starts at 0 and chooseType stores only indexes inside the choices, which keeps
    // at() in range.
    return libraryFolderTypeChoices().at(m_typeIndex).value;
}

void AddLibraryFolderForm::chooseThumbnail(int number)
{
    // Pictures count from 1, unlike the type index, which counts from 0. The upper bound must
    // match the loop in thumbnails().
    if (number < 1 || number > 20 || number == m_thumbnailIndex)
        return;
    m_thumbnailIndex = number;
    Q_EMIT changed();
}

void AddLibraryFolderForm::chooseType(int index)
{
    if (index < 0 || index >= libraryFolderTypeChoices().size() || index == m_typeIndex)
        return;
    m_typeIndex = index;
    Q_EMIT changed();
}

void AddLibraryFolderForm::editName(const QString &text)
{
    if (text == m_name)
        return;
    m_name = text;
    Q_EMIT changed();
}

bool AddLibraryFolderForm::submit()
{
    if (record())
        return true;
    if (m_toasts)
        m_toasts->showKey(u"folder_name_placeholder"_s);
    return false;
}

std::optional<AddLibraryFolderRecord> AddLibraryFolderForm::record() const
{
    // Only this copy is trimmed and m_name stays as typed: " Jazz " gives the name "Jazz", and
    // three blanks give no record.
    const QString trimmed = m_name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return AddLibraryFolderRecord{.imageIndex = m_thumbnailIndex, .name = trimmed, .type = type()};
}

} // namespace orvia

#include "moc_add_library_folder_form.cpp"
