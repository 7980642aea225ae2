/*
 * Checks the rules behind the detail page of a feed post: layout sizes, time texts, ownership, and
 * the actions offered on replies and posts. The rules are called as plain functions with values in
 * and results out, so no page or cloud is needed. Time is the one outside input, and a fake clock
 * fixes it.
 */
#include "fake_clock.h"
#include "orvia_one/app_state/util/time_text.h"
#include "orvia_one/features/home/bloc/social_feed_detail_rules.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::home {

class SocialFeedDetailRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutFollowsWidth_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<qreal>("cardWidth");
        QTest::addColumn<qreal>("carousel");

        // The page turns wide at exactly 1130. The card is as wide as the page up to 553: a page
        // of 800 gives 553, one of 400 gives 400.
        QTest::addRow("1200: side by side") << 1200.0 << true << 553.0 << 450.0;
        QTest::addRow("1130: side by side") << 1130.0 << true << 553.0 << 450.0;
        QTest::addRow("1129: stacked") << 1129.0 << false << 553.0 << 450.0;
        QTest::addRow("800: stacked") << 800.0 << false << 553.0 << 450.0;
        QTest::addRow("500: stacked, the page's width") << 500.0 << false << 500.0 << 450.0;
        // The rows fit a carousel 48 narrower than its card, held between 0 and 450: 400 gives
        // 352, 500 would give 452 and is cut to 450, and 30 would be negative and gives 0.
        QTest::addRow("400") << 400.0 << false << 400.0 << 352.0;
        QTest::addRow("30: no carousel") << 30.0 << false << 30.0 << 0.0;
    }
    void layoutFollowsWidth()
    {
        QFETCH(qreal, width);
        QFETCH(bool, wide);
        QFETCH(qreal, cardWidth);
        QFETCH(qreal, carousel);
        const SocialFeedDetailLayout layout = socialFeedDetailLayout(width);
        QCOMPARE(layout.wide, wide);
        QCOMPARE(layout.cardWidth, cardWidth);
        // The carousel is sized from the card, not the page, so a page of 1200 is measured here as
        // 553.
        QCOMPARE(socialFeedDetailCarouselSize(layout.cardWidth), carousel);
    }

    // The post time: how long ago when it parses, else its first 10 characters or as it is.
    void postTimeFallsBackToTheText()
    {
        // The clock stands exactly three days after the post parsed below, so the expected age
        // does not depend on when the test runs.
        FakeClock clock(QDateTime(QDate(2024, 5, 4), QTime(12, 0), Qt::UTC));
        const qint64 threeDaysAgo
            = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
        QCOMPARE(socialFeedPostTimeText(u"2024-05-01T12:00:00Z"_s, clock),
            relativeTime(threeDaysAgo, clock));
        // The comparison above would also pass if both texts were empty; this rules that out
        // without fixing the wording.
        QVERIFY(!socialFeedPostTimeText(u"2024-05-01T12:00:00Z"_s, clock).isEmpty());
        // This text does not parse as a time, so its first 10 characters remain, which drops "
        // 10:00". The next one, "yesterday", has only 9 and stays whole.
        QCOMPARE(socialFeedPostTimeText(u"2024.05.01 10:00"_s, clock), u"2024.05.01"_s);
        QCOMPARE(socialFeedPostTimeText(u"yesterday"_s, clock), u"yesterday"_s);
        QCOMPARE(socialFeedPostTimeText(QString(), clock), QString());
        // Reply times have no such fallback: text that does not parse gives an empty string.
        QCOMPARE(socialFeedReplyTimeText(u"not a date"_s, clock), QString());
        QCOMPARE(socialFeedReplyTimeText(QString(), clock), QString());
    }

    // What a reply offers besides answering it.
    void replyActionsFollowTheMember_data()
    {
        QTest::addColumn<std::optional<qint64>>("member");
        QTest::addColumn<qint64>("author");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("remove");

        QTest::addRow("signed out")
            << std::optional<qint64>() << qint64(7) << false << false << false;
        QTest::addRow("own") << std::optional<qint64>(7) << qint64(7) << false << true << true;
        // Deletion takes away editing only; the author can still remove the reply.
        QTest::addRow("own, deleted")
            << std::optional<qint64>(7) << qint64(7) << true << false << true;
        QTest::addRow("another's")
            << std::optional<qint64>(7) << qint64(8) << false << false << false;
    }
    void replyActionsFollowTheMember()
    {
        QFETCH(std::optional<qint64>, member);
        QFETCH(qint64, author);
        QFETCH(bool, deleted);
        QFETCH(bool, edit);
        QFETCH(bool, remove);
        SocialFeedReply reply;
        reply.memberId = author;
        reply.deleted = deleted;
        QCOMPARE(socialFeedReplyActions(reply, member),
            (SocialFeedReplyActions{.edit = edit, .remove = remove}));
    }

    void memberIdAndAuthorship()
    {
        QCOMPARE(socialFeedMemberId(u"42"_s), std::optional<qint64>(42));
        // The whole text must be a number: "m42" gives no id rather than 42.
        QCOMPARE(socialFeedMemberId(u"m42"_s), std::nullopt);
        QCOMPARE(socialFeedMemberId(std::nullopt), std::nullopt);
        SocialFeedPost post;
        post.member.id = 42;
        QVERIFY(isOwnSocialFeedPost(post, 42));
        QVERIFY(!isOwnSocialFeedPost(post, 41));
        QVERIFY(!isOwnSocialFeedPost(post, std::nullopt));
        // Equal ids are not enough: 0 matches 0 here, and the post still does not count as the
        // member's own.
        post.member.id = 0;
        QVERIFY(!isOwnSocialFeedPost(post, 0));
    }

    void moreEntriesFollowItemAndAuthor_data()
    {
        QTest::addColumn<bool>("queueable");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QStringList>("labels");

        const QStringList queue{u"more_queue_last"_s, u"more_queue_clean"_s, u"more_queue_direct"_s,
            u"more_queue_next"_s};
        // The two flags act independently: a shared item brings the four queue entries, authorship
        // brings modify and delete, and the queue entries come first when both apply.
        QTest::addRow("a shared item, another's post") << true << false << queue;
        QTest::addRow("a shared item, own post")
            << true << true << (queue + QStringList{u"feed_modify"_s, u"feed_delete"_s});
        QTest::addRow("nothing shared, own post")
            << false << true << QStringList{u"feed_modify"_s, u"feed_delete"_s};
        QTest::addRow("nothing shared, another's post") << false << false << QStringList{};
    }
    void moreEntriesFollowItemAndAuthor()
    {
        QFETCH(bool, queueable);
        QFETCH(bool, own);
        QFETCH(QStringList, labels);
        QStringList got;
        for (const SocialFeedMoreEntry &entry : socialFeedMoreEntries(queueable, own))
            got.append(entry.labelKey);
        QCOMPARE(got, labels);
        // Labels alone do not show what an entry does, so the play modes are checked too. The
        // indexes follow the order of `queue` in the data function: 1 is more_queue_clean, which
        // replaces the queue.
        if (queueable) {
            const QList<SocialFeedMoreEntry> entries = socialFeedMoreEntries(true, false);
            QCOMPARE(entries.at(1).mode, QueuePlayMode::replace);
            QCOMPARE(entries.at(2).mode, QueuePlayMode::directAdd);
            QCOMPARE(entries.at(3).mode, QueuePlayMode::nextAdd);
        }
    }
};

} // namespace orvia::test::home

using orvia::test::home::SocialFeedDetailRulesTest;
ORVIA_TEST(SocialFeedDetailRulesTest)
#include "social_feed_detail_rules_test.moc"
