// The same campaigns to a server that announces PIPELINING and to one that does not: the
// window, the record and the server are told and given the same, while the grouped run sends
// each message's end with the next message's commands.
#include "tests/support/BancMoteur.h"
#include "tests/support/PairScripte.h"

#include <QJsonArray>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Issue {
    FinCampagne fin;
    QStringList evenements;
    QStringList registre;
    QStringList livres;
    // Each message's connection, numbered in the order they first appear.
    QList<int> connexions;
    bool operator==(const Issue&) const = default;
};

void PrintTo(const Issue& i, std::ostream* os) {
    *os << "fin " << int(i.fin) << "\n  " << i.evenements.join(" | ").toStdString() << "\n  "
        << i.registre.join(" | ").toStdString() << "\n  " << i.livres.join(' ').toStdString();
}

struct Cas {
    const char* nom;
    ServeurSMTPReel::Options serveur;
    QStringList adresses;
    std::function<void(MoteurCampagne::Limites&)> regler = {};
    // Several connections: the order between them is the scheduler's, not the messages'.
    bool trier = false;
    // Messages leave one after the other with nothing between: an end held waits for the
    // next message's commands. Not when the server keeps nothing, nor when the pace makes
    // each message wait (its end is read before the wait).
    bool enchaines = true;
    // How much faster than real time the campaign's clock runs. A pace's wait must outlast a
    // message's real time, even in a checking build under load, or the next message is due at
    // once and rightly leaves with the end.
    int acceleration = 1000;
};

struct Execution {
    Issue issue;
    // Messages whose end of data came with the next commands.
    int groupes = 0;
};

Execution Executer(const Cas& c, bool groupement) {
    ServeurSMTPReel::Options options = c.serveur;
    options.pipelining = groupement;
    ServeurSMTPReel serveur(options);
    Banc b(serveur.Port());
    HorlogeRapide horloge(c.acceleration);
    b.Accelerer(horloge);
    // A 450 to RCPT TO waits the settings' back-offs, not greylisting's.
    b.moteur.LimitesEnVigueur().grisees.clear();
    if (c.regler)
        c.regler(b.moteur.LimitesEnVigueur());
    Registre registre;
    Execution e;
    e.issue.fin = b.Executer(c.adresses, MessageDeTest(), &registre);
    // How waits interleave with the outcomes depends on the real time between them.
    for (const QString& l : std::as_const(b.journal.lignes))
        if (!l.startsWith("attente") && !(c.trier && l.contains('/')))
            e.issue.evenements << l;
    e.issue.registre = registre.lignes;
    e.issue.livres = Livres(serveur);
    QList<int> vues;
    for (int n = 1; n <= serveur.NombreMessages(); ++n) {
        const QJsonObject enveloppe = serveur.Enveloppe(n);
        const int connexion = enveloppe["connexion"].toInt();
        if (!vues.contains(connexion))
            vues << connexion;
        e.issue.connexions << vues.indexOf(connexion);
        e.groupes += enveloppe["groupe"].toBool();
    }
    if (c.trier) {
        e.issue.evenements.sort();
        e.issue.registre.sort();
        e.issue.livres.sort();
        e.issue.connexions.clear();
    }
    return e;
}

} // namespace

TEST(CampagneGroupee, LesMemesIssuesQueCommandeParCommande) {
    const Cas cas[] = {
        {"un destinataire refusé",
         {.refuser = {"refuse@exemple.fr"}},
         {"a@exemple.fr", "refuse@exemple.fr", "c@exemple.fr, d@exemple.fr", "e@exemple.fr"}},
        {"refus temporaires et 421 après deux messages",
         {.temporaires = {"b@exemple.fr=2", "d@exemple.fr=9"}, .parConnexion = 2},
         {"a@exemple.fr", "b@exemple.fr", "c@exemple.fr", "d@exemple.fr", "e@exemple.fr"}},
        {"message refusé après ses données",
         {.refusDonnees = "554 5.7.1 Message refuse: contenu non accepte"},
         {"a@exemple.fr", "b@exemple.fr", "c@exemple.fr"},
         {},
         false,
         false},
        {"une adresse qui ne peut partir entre deux autres",
         {},
         {"a@exemple.fr", "élise@exemple.fr", "b@exemple.fr", "c@exemple.fr"}},
        {"cadence et deux messages par connexion",
         {},
         {"a@exemple.fr", "b@exemple.fr", "c@exemple.fr", "d@exemple.fr", "e@exemple.fr"},
         [](MoteurCampagne::Limites& l) {
             l.messagesParConnexion = 2;
             l.messagesParMinute = 6;
         },
         false,
         false,
         // 10 s between messages: 200 ms of real time.
         50},
        {"trois connexions",
         {.refuser = {"refuse@exemple.fr"}, .temporaires = {"b@exemple.fr=1"}, .retenue = 0.1},
         {"refuse@exemple.fr", "b@exemple.fr", "c@exemple.fr", "d@exemple.fr", "e@exemple.fr",
          "f@exemple.fr", "g@exemple.fr", "h@exemple.fr"},
         [](MoteurCampagne::Limites& l) { l.connexions = 3; },
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Execution seul = Executer(c, false);
        const Execution groupe = Executer(c, true);
        EXPECT_EQ(groupe.issue, seul.issue);
        EXPECT_EQ(seul.groupes, 0);
        if (c.enchaines) {
            EXPECT_GT(groupe.groupes, 0);
        } else {
            EXPECT_EQ(groupe.groupes, 0);
        }
    }
}

// A stop while the server holds the reply to an end that left with the next message's
// commands: that reply is waited for and told; the next message, cut before its end, goes
// back to the list untold, as when it waited for that reply to start.
TEST(CampagneGroupee, ArretPendantLaReponseDUneFinGroupee) {
    ServeurSMTPReel serveur({.retenue = 2, .pipelining = true});
    Banc b(serveur.Port());
    b.ArreterApres(serveur, 1);
    EXPECT_EQ(b.Executer({"a@exemple.fr", "b@exemple.fr", "c@exemple.fr"}), FinCampagne::Stoppee);
    EXPECT_EQ(b.journal.lignes, QStringList({"connexion", "connecté", "début 3", "arrêt 1/3",
                                             "accepté a@exemple.fr 250", "1/3", "fin stoppée"}));
    EXPECT_EQ(Livres(serveur), QStringList{"a@exemple.fr"});
    EXPECT_TRUE(serveur.Enveloppe(1)["groupe"].toBool());
}

// A server that announces PIPELINING and answers a grouped write with one reply too many: the
// connection is dropped as a lost one (its address not at fault) and the campaign says once
// that it goes on one command at a time.
TEST(CampagneGroupee, UnServeurQuiRepondMalAuGroupementEstSignale) {
    PairScripte pair({"S: 220 pair", "C: EHLO client.test", "S: 250-pair", "S: 250 PIPELINING",
                      "C: RSET", "C: MAIL FROM: <club@exemple.org>", "C: RCPT TO:<a@exemple.fr>",
                      "C: DATA", "S~250 ok\r\n250 ok\r\n250 ok\r\n354 go\r\n250 ok\r\n"});
    Banc b(pair.Port());
    b.Scripte();
    // The peer takes one connection: the next one waits for a greeting that never comes. The
    // first one's login must fit in the limit under the thread checker too.
    b.moteur.LimitesEnVigueur().connexion = 3s;
    b.journal.surAbsence = [&] { b.moteur.DemanderArret(); };
    b.Executer({"a@exemple.fr"});
    EXPECT_EQ(b.journal.lignes.filter("repli").join('\n'),
              "repli: Le serveur annonce PIPELINING mais ses réponses ne suivent pas les "
              "commandes groupées : commandes envoyées une à une pour la suite de la campagne.")
        << b.journal.lignes.join(" | ").toStdString();
    EXPECT_EQ(b.journal.lignes.filter("refusé").size(), 0);
    pair.Terminer();
    EXPECT_TRUE(pair.Ecarts().isEmpty()) << pair.Ecarts().join('\n').toStdString();
}
