/*
 * Runs OrviaDto::playlistTracks over small playlist replies and compares the ids it returns, in
 * order, with the ids a table row expects. A row's text passes through cloud_test_support::sq, is
 * parsed by Json::parse and is read with ORVIA as the caller's source.
 */
#include "test_registry.h"

#include "cloud/cloud_test_support.h"
#include "data/dtos/orvia_dto.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Where the cloud puts the tracks of a playlist page.
class PlaylistTracksReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheTracksWhereverTheyAre_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("beside the playlist's own fields") << cloud_test_support::sq(
            "{'playlist': {'id': 9, 'title': 'P'}, 'tracks': [{'id': 1}, {'id': 2}]}")
                                                          << QStringList{u"1"_s, u"2"_s};
        // Both places hold a list here, and 3 alone is expected: the list inside playlist replaces
        // the outer one, and the two are not merged.
        QTest::newRow("inside the playlist first") << cloud_test_support::sq(
            "{'playlist': {'tracks': [{'id': 3}]}, 'tracks': [{'id': 4}]}")
                                                   << QStringList{u"3"_s};
        QTest::newRow("paged beside the playlist")
            << cloud_test_support::sq("{'playlist': {'id': 9}, 'tracks': {'items': [{'id': 5}]}}")
            << QStringList{u"5"_s};
        // A playlist that is plain text must not end the search, so the outer list still gives 6.
        QTest::newRow("a playlist that is no map")
            << cloud_test_support::sq("{'playlist': 'x', 'tracks': [{'id': 6}]}")
            << QStringList{u"6"_s};
        // A reply without tracks gives an empty list.
        QTest::newRow("none anywhere")
            << cloud_test_support::sq("{'playlist': {'id': 9}}") << QStringList{};
    }
    void readsTheTracksWhereverTheyAre()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, ids);
        QStringList read;
        for (const ContentItem &item :
            OrviaDto::playlistTracks(Json::parse(reply.toStdString()), u"ORVIA"_s))
            read.append(item.id);
        QCOMPARE(read, ids);
    }
};

} // namespace orvia::test

using orvia::test::PlaylistTracksReaderTest;
ORVIA_TEST(PlaylistTracksReaderTest)
#include "playlist_tracks_reader_test.moc"
