// Long work on a thread of its own: what it tells comes back to the starting thread, in order
// and with its end last; a cancel reaches a blocked work through its cut; a task that goes
// waits for its work, or lets it go when told so.
#include "commun/Tache.h"
#include "commun/Erreur.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>

TEST(Tache, ProgressionPuisFinSurLeFilQuiLaLancee) {
    Tache tache;
    QList<qint64> faits;
    bool finie = false, progressionApresFin = false, horsDuFil = false;
    std::exception_ptr echec = std::make_exception_ptr(0);
    QObject::connect(&tache, &Tache::Progression, [&](qint64 fait, qint64 total) {
        horsDuFil |= QThread::currentThread() != tache.thread();
        progressionApresFin |= finie;
        EXPECT_EQ(total, 10000);
        faits << fait;
    });
    QObject::connect(&tache, &Tache::Terminee, [&](std::exception_ptr e) {
        horsDuFil |= QThread::currentThread() != tache.thread();
        EXPECT_FALSE(tache.EnCours());
        finie = true;
        echec = e;
    });
    tache.Lancer([](Tache::Suivi& suivi) {
        for (int i = 1; i <= 10000; ++i)
            suivi.Progresser(i, 10000);
    });
    EXPECT_TRUE(tache.EnCours());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finie; }, 10000));
    EXPECT_FALSE(horsDuFil);
    EXPECT_FALSE(progressionApresFin);
    EXPECT_EQ(echec, nullptr);
    // Merged when they come faster than they are read, in order, the last one shown.
    ASSERT_FALSE(faits.isEmpty());
    EXPECT_TRUE(std::is_sorted(faits.begin(), faits.end()));
    EXPECT_EQ(faits.last(), 10000);
}

TEST(Tache, AnnulerCoupeLAttenteEtLaFinVientQuandMeme) {
    Tache tache;
    std::promise<void> coupure;
    int coupes = 0;
    bool annuleeVue = false, finie = false;
    QObject::connect(&tache, &Tache::Terminee, [&] { finie = true; });
    tache.Lancer(
        [&, attente = coupure.get_future().share()](Tache::Suivi& suivi) {
            attente.wait();
            annuleeVue = suivi.Annulee();
        },
        [&] {
            ++coupes;
            coupure.set_value();
        });
    tache.Annuler();
    tache.Annuler();
    EXPECT_EQ(coupes, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finie; }, 10000));
    EXPECT_TRUE(annuleeVue);
    // Started again once ended.
    bool encore = false;
    tache.Lancer([&](Tache::Suivi&) { throw Erreur(QStringLiteral("Boîte injoignable.")); });
    QObject::connect(&tache, &Tache::Terminee, [&](std::exception_ptr e) {
        if (!e)
            return;
        try {
            std::rethrow_exception(e);
        } catch (const Erreur& erreur) {
            encore = erreur.Message() == QStringLiteral("Boîte injoignable.");
        }
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return encore; }, 10000));
}

TEST(Tache, QuiPartAttendOuLaisseSonTravail) {
    std::atomic<bool> fini = false;
    bool finie = false;
    {
        Tache tache;
        QObject::connect(&tache, &Tache::Terminee, [&] { finie = true; });
        tache.Lancer([&](Tache::Suivi& suivi) {
            while (!suivi.Annulee())
                QThread::msleep(1);
            fini = true;
        });
    }
    EXPECT_TRUE(fini) << "the task's end waited for its work";
    QTest::qWait(50);
    EXPECT_FALSE(finie) << "nothing is told once the task is gone";

    std::promise<void> liberation;
    auto libre = std::make_shared<std::atomic<bool>>(false);
    {
        Tache tache(Tache::AuDepart::Laisser);
        tache.Lancer([attente = liberation.get_future().share(), libre](Tache::Suivi&) {
            attente.wait();
            *libre = true;
        });
    }
    EXPECT_FALSE(*libre) << "the task went without waiting";
    liberation.set_value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return libre->load(); }, 10000));

    // One that goes after its end has nothing left to let go.
    Tache tache(Tache::AuDepart::Laisser);
    bool terminee = false;
    QObject::connect(&tache, &Tache::Terminee, [&] { terminee = true; });
    tache.Lancer([](Tache::Suivi&) {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return terminee; }, 10000));
}
