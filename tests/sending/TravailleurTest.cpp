/*
 * Tests a worker that runs each task given to Lancer on one thread of its own and then calls the
 * task's end callback. The tests expect every task on that same thread, never the caller's, and
 * EnCours false inside the end callback. They also expect a task that throws not to stop later
 * tasks, and tasks and end callbacks in call order, all done before the worker's destruction ends.
 */
#include "sending/Travailleur.h"

#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(Travailleur, UnFilPourToutesLesTachesQuiSeSuivent) {
    Travailleur t;
    std::thread::id fils[3];
    for (auto& id : fils) {
        std::promise<bool> fin;
        t.Lancer([&id] { id = std::this_thread::get_id(); },
                 [&t, &fin] { fin.set_value(t.EnCours()); });
        // get() blocks until the end callback has run, so each loop turn waits for its task.
        EXPECT_FALSE(fin.get_future().get()) << "the piece is over when its end is told";
    }
    EXPECT_NE(fils[0], std::this_thread::get_id());
    EXPECT_EQ(fils[0], fils[1]);
    EXPECT_EQ(fils[1], fils[2]);
}

TEST(Travailleur, UneErreurNeTuePasLeTravailleur) {
    Travailleur t;
    std::promise<void> premier;
    // The end callback must still run after the throw, or this future would block the test
    // forever.
    t.Lancer([] { throw std::runtime_error("refus"); }, [&] { premier.set_value(); });
    premier.get_future().get();
    std::promise<void> second;
    bool fait = false;
    t.Lancer([&] { fait = true; }, [&] { second.set_value(); });
    second.get_future().get();
    EXPECT_TRUE(fait);
}

TEST(Travailleur, LancerAttendLaTachePrecedenteEtLaFinJoint) {
    std::atomic<int> ordre{0};
    int premier = -1, apres = -1, second = -1;
    {
        Travailleur t;
        t.Lancer(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                premier = ordre++;
            },
            [&] { apres = ordre++; });
        EXPECT_TRUE(t.EnCours());
        // Called while the first task still sleeps; the counter expects this task only after that
        // task and its end callback.
        t.Lancer([&] { second = ordre++; });
    }
    EXPECT_EQ(premier, 0);
    EXPECT_EQ(apres, 1) << "a piece's end is told before the next piece starts";
    EXPECT_EQ(second, 2) << "the last piece ran before the worker was destroyed";
}

} // namespace
