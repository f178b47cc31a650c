// The in-process notification centre: delivery by name and sender, in order, observers that go
// away, and the user info a post carries.
#include "platform/NotificationCenter.h"

#include <QObject>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::NotificationCenter;

TEST(NotificationCenter, PostsReachTheObserversOfTheNameAndSender)
{
    NotificationCenter center;
    QObject observer;
    QObject slider;
    QObject other;
    std::vector<const QObject*> anySender;
    std::vector<const QObject*> sliderOnly;
    // Registered without a sender, so it hears the name from anyone; the second registration
    // passes &slider as a filter. Both belong to the same observer and name, and neither replaces
    // the other.
    center.addObserver(&observer, "MouseUpOnSlider",
                       [&](const QObject* sender) { anySender.push_back(sender); });
    center.addObserver(
        &observer, "MouseUpOnSlider", [&](const QObject* sender) { sliderOnly.push_back(sender); },
        &slider);
    center.postNotification("MouseUpOnSlider", &slider);
    center.postNotification("MouseUpOnSlider", &other);
    center.postNotification("SomethingElse", &slider);
    // Vector equality checks order as well as content: the slider's post comes first, then the
    // other's, and SomethingElse adds to neither list.
    EXPECT_EQ(anySender, (std::vector<const QObject*>{&slider, &other}));
    EXPECT_EQ(sliderOnly, (std::vector<const QObject*>{&slider}));
}

TEST(NotificationCenter, ObserversThatAreGoneOrRemovedHearNothing)
{
    NotificationCenter center;
    int heard = 0;
    auto gone = std::make_unique<QObject>();
    QObject removed;
    center.addObserver(gone.get(), "N", [&](const QObject*) { ++heard; });
    center.addObserver(&removed, "N", [&](const QObject*) { ++heard; });
    // Destroyed without a removeObserver call, so the centre itself has to notice that the object
    // has gone.
    gone.reset();
    center.removeObserver(&removed);
    center.postNotification("N", nullptr);
    EXPECT_EQ(heard, 0);
    // The count must fall to zero too: an entry that is skipped on delivery but still held would
    // fail here.
    EXPECT_EQ(center.observerCount(), 0);
}

TEST(NotificationCenter, AHandlerMayRemoveObserversWhileAPostRuns)
{
    NotificationCenter center;
    QObject first;
    QObject second;
    int heard = 0;
    center.addObserver(&first, "N", [&](const QObject*) {
        ++heard;
        // The handler drops its own registration while the centre is still delivering, so the
        // delivery must survive a change to the observers it is going through.
        center.removeObserver(&first);
    });
    center.addObserver(&second, "N", [&](const QObject*) { ++heard; });
    center.postNotification("N", nullptr);
    center.postNotification("N", nullptr);
    // The first post reaches both handlers (2), the second only the remaining one (1). A total of
    // 2 would mean that the removal cost the second observer the running post, and 4 that the
    // removal had no effect.
    EXPECT_EQ(heard, 3);
}

TEST(NotificationCenter, APostCarriesItsUserInfo)
{
    NotificationCenter center;
    QObject observer;
    QObject matrix;
    std::vector<QVariantMap> infos;
    int plain = 0;
    center.addObserver(&observer, "ThumbClickedNotification",
                       [&](const QObject* sender, const QVariantMap& info) {
                           EXPECT_EQ(sender, &matrix);
                           infos.push_back(info);
                       });
    // A handler that takes only the sender is accepted beside one that also takes the info, and it
    // hears both posts.
    center.addObserver(&observer, "ThumbClickedNotification", [&](const QObject*) { ++plain; });
    center.postNotification("ThumbClickedNotification", &matrix, {{"INDEX", 3u}});
    center.postNotification("ThumbClickedNotification", &matrix);
    // Stops the test here on a wrong count, because the next lines index both entries.
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].value("INDEX").toUInt(), 3u);
    EXPECT_TRUE(infos[1].isEmpty());
    EXPECT_EQ(plain, 2);
}
