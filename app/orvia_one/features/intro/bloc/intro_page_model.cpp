/*
 * Serves a fixed list of intro pages to QML as a flat, read-only model. The count, the rows and
 * the data all come from the one static list in introPages(), so adding an entry there is enough
 * to add a page.
 */
#include "orvia_one/features/intro/bloc/intro_page_model.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

IntroPageModel::IntroPageModel(QObject *parent) : QAbstractListModel(parent)
{ }

IntroPageModel::~IntroPageModel() = default;

const QList<IntroPage> &IntroPageModel::introPages()
{
    static const QList<IntroPage> pages{
        {u"tutorial_title_1"_s, u"tutorial_sub_title_1"_s, u"assets/images/png/intro_img1.png"_s},
        {u"tutorial_title_2"_s, u"tutorial_sub_title_2"_s, u"assets/images/png/intro_img2.png"_s},
    };
    return pages;
}

int IntroPageModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : count();
}

QVariant IntroPageModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid, foreign and out-of-range indexes, so at() below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const IntroPage &page = introPages().at(index.row());
    switch (role) {
    case TitleKeyRole:
        return page.titleKey;
    case SubtitleKeyRole:
        return page.subtitleKey;
    case PictureRole:
        return page.picture;
    default:
        return {};
    }
}

QHash<int, QByteArray> IntroPageModel::roleNames() const
{
    // Replaces the default role names, so delegates see only these three.
    static const QHash<int, QByteArray> names{
        {TitleKeyRole, "titleKey"},
        {SubtitleKeyRole, "subtitleKey"},
        {PictureRole, "picture"},
    };
    return names;
}

} // namespace orvia

#include "moc_intro_page_model.cpp"
