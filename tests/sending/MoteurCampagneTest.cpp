#include "sending/MoteurCampagne.h"

#include "mail/ClientSMTP.h"
#include "tests/support/BancMoteur.h"
#include "tests/support/CourrielDeTest.h"
#include "tests/support/HorlogeReglable.h"
#include "tests/support/PairScripte.h"
#include "tests/support/ServeurSMTPReel.h"
#include "tests/support/SocketLocale.h"

#include "sending/Cadenceur.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A scripted peer that takes a message to a@exemple.fr up to its DATA, then plays `suite`.
QStringList JusquaDonnees(const QStringList& suite) {
    return QStringList{"S: 220 pair", "C: EHLO client.test",
                       "S: 250 pair", "C: RSET",
                       "S: 250 ok",   "C: MAIL FROM: <club@exemple.org>",
                       "S: 250 ok",   "C: RCPT TO:<a@exemple.fr>",
                       "S: 250 ok",   "C: DATA",
                       "S: 354 go"} +
           suite;
}

// The address's outcome and the campaign's end as the server saw them: each told once, in order.
TEST(MoteurCampagne, UneCampagneEntiereAvecUnRefus) {
    ServeurSMTPReel serveur({.refuser = {"refuse@exemple.fr"}});
    Banc b(serveur.Port());
    EXPECT_EQ(b.Executer({"a@exemple.fr", "refuse@exemple.fr", "c@exemple.fr, d@exemple.fr"}),
              FinCampagne::Terminee);
    EXPECT_EQ(b.journal.lignes,
              QStringList({"connexion", "connecté", "début 3", "accepté a@exemple.fr 250", "1/3",
                           "refusé refuse@exemple.fr 550 5.1.1", "2/3",
                           "accepté c@exemple.fr, d@exemple.fr 250", "3/3", "fin terminée"}));
    EXPECT_EQ(serveur.NombreMessages(), 2);
}

// A campaign that never connects: refused, silent beyond the limit, stopped, refused login.
TEST(MoteurCampagne, ConnexionQuiNAboutitPas) {
    {
        Banc b(PortLibre());
        EXPECT_EQ(b.Executer({"a@exemple.fr"}), FinCampagne::Injoignable);
        EXPECT_EQ(b.journal.lignes, QStringList({"connexion", "fin injoignable"}));
        EXPECT_FALSE(b.journal.motif.isEmpty()) << "the connection's own error is kept";
    }
    {
        PairScripte muet({"PAUSE 2000"});
        Banc b(muet.Port());
        b.moteur.LimitesEnVigueur().connexion = 400ms;
        EXPECT_EQ(b.Executer({"a@exemple.fr"}), FinCampagne::Injoignable);
        EXPECT_EQ(b.journal.lignes, QStringList({"connexion", "fin injoignable"}));
        EXPECT_EQ(b.journal.motif, "") << "a time-out has no words of the server";
    }
    {
        // The limit covers the login too: a server silent after AUTH is given up the same way.
        PairScripte muet({"S: 220 pair", "C: EHLO client.test", "S: 250-pair", "S: 250 AUTH LOGIN",
                          "C: AUTH LOGIN", "PAUSE 2000"});
        Banc b(muet.Port());
        b.client.NomHelo = "client.test";
        b.moteur.LimitesEnVigueur().connexion = 400ms;
        EXPECT_EQ(b.Executer({"a@exemple.fr"}), FinCampagne::Injoignable);
        EXPECT_EQ(b.journal.lignes, QStringList({"connexion", "fin injoignable"}));
    }
    {
        PairScripte muet({"PAUSE 2000"});
        Banc b(muet.Port());
        QTimer::singleShot(100, [&] { b.moteur.DemanderArret(); });
        EXPECT_EQ(b.Executer({"a@exemple.fr"}), FinCampagne::ConnexionAnnulee);
        EXPECT_EQ(b.journal.lignes, QStringList({"connexion", "fin annulée"}));
    }
    {
        ServeurSMTPReel serveur({.motDePasse = QStringLiteral("autre")});
        Banc b(serveur.Port());
        EXPECT_EQ(b.Executer({"a@exemple.fr", "b@exemple.fr"}), FinCampagne::SessionRefusee);
        EXPECT_EQ(b.journal.lignes.first(), "connexion");
        EXPECT_EQ(b.journal.lignes.last(), "fin session");
        EXPECT_FALSE(b.journal.lignes.join(' ').contains("refusé")) << "no address is at fault";
        EXPECT_TRUE(b.journal.motif.startsWith("Le serveur a refusé le nom d'utilisateur"));
        EXPECT_EQ(serveur.JournalAuth(), QStringList{"LOGIN refus"});
    }
}

// A stop once the end-of-data line has left: the reply, held by the server, is waited for, and
// the message it delivered is told as accepted; nothing after it starts.
TEST(MoteurCampagne, ArretApresLaFinDesDonneesAttendLaReponse) {
    ServeurSMTPReel serveur({.retenue = 2});
    Banc b(serveur.Port());
    b.ArreterApres(serveur, 1);
    EXPECT_EQ(b.Executer({"a@exemple.fr", "b@exemple.fr"}), FinCampagne::Stoppee);
    EXPECT_EQ(b.journal.lignes, QStringList({"connexion", "connecté", "début 2", "arrêt 1/2",
                                             "accepté a@exemple.fr 250", "1/2", "fin stoppée"}));
    EXPECT_EQ(serveur.NombreMessages(), 1);
}

// A stop while the text is still being written: the end-of-data line never leaves, so the
// server cannot deliver it, and it is told as not sent.
TEST(MoteurCampagne, ArretAvantLaFinDesDonneesNeLivreRien) {
    PairScripte pair(JusquaDonnees({"PAUSE 3000", "C*"}));
    Banc b(pair.Port());
    b.Scripte();
    // Far more than the socket buffers hold: the client is still writing while the peer waits.
    MessageCourriel message = MessageDeTest(
        "a@exemple.fr", "Lettre", QStringList(200000, QStringLiteral("<p>ligne de la page</p>")));
    b.journal.surDebutEnvois = [&] { QTimer::singleShot(500, [&] { b.moteur.DemanderArret(); }); };
    EXPECT_EQ(b.Executer({"a@exemple.fr", "b@exemple.fr"}, message), FinCampagne::Stoppee);
    ASSERT_EQ(b.journal.lignes.size(), 7) << b.journal.lignes.join(" | ").toStdString();
    EXPECT_EQ(b.journal.lignes[3], "arrêt 1/2");
    EXPECT_TRUE(b.journal.lignes[4].startsWith("refusé a@exemple.fr 0"));
    EXPECT_EQ(b.journal.lignes.mid(5), QStringList({"1/2", "fin stoppée"}));
    pair.Terminer();
    EXPECT_FALSE(pair.Recu().contains("\r\n.\r\n")) << "the end-of-data line never left";
}

// A temporary refusal is tried again after each back-off, on the engine's clock, while the
// other addresses go on; out of tries, it is final with the server's last reply. A server
// that ends the connection with 421 after two messages is joined again, and the 421 uses no
// try of the address it met. Every address is told once, and delivered once.
TEST(MoteurCampagne, ReprisesApresUnRefusTemporaireOuUneConnexionFermee) {
    ServeurSMTPReel serveur(
        {.temporaires = {"b@exemple.fr=2", "d@exemple.fr=9"}, .parConnexion = 2});
    Banc b(serveur.Port());
    // The server's 450 to RCPT TO waits the settings' back-offs, not greylisting's.
    b.moteur.LimitesEnVigueur().grisees.clear();
    HorlogeRapide horloge;
    b.Accelerer(horloge);
    b.journal.avecDelais = false;
    EXPECT_EQ(b.Executer({"a@exemple.fr", "b@exemple.fr", "c@exemple.fr", "d@exemple.fr"}),
              FinCampagne::Terminee);
    // How the waits of b and d interleave depends on the real time between them.
    QStringList issues, attentes;
    for (const QString& l : std::as_const(b.journal.lignes))
        (l.startsWith("attente") ? attentes : issues) << l;
    EXPECT_EQ(issues, QStringList({"connexion", "connecté", "début 4", "accepté a@exemple.fr 250",
                                   "1/4", "accepté c@exemple.fr 250", "2/4",
                                   // "Trop de messages sur cette connexion": a limit.
                                   "ralenti", "accepté b@exemple.fr 250", "3/4",
                                   // d's fourth refusal: out of tries.
                                   "refusé d@exemple.fr 450 4.2.1", "4/4", "fin terminée"}))
        << b.journal.lignes.join(" | ").toStdString();
    EXPECT_EQ(attentes.first(), "attente 1");
    EXPECT_TRUE(attentes.contains("attente 2")) << "b and d wait together";
    EXPECT_EQ(attentes.last(), "attente 0");
    QStringList livres;
    for (int n = 1; n <= serveur.NombreMessages(); ++n)
        livres << serveur.Enveloppe(n)["rcpt_tos"].toArray().first().toString();
    EXPECT_EQ(livres, QStringList({"a@exemple.fr", "c@exemple.fr", "b@exemple.fr"}));
}

// A stop while addresses wait for a new try: each is told with the reply it last had, and the
// campaign ends at once.
TEST(MoteurCampagne, ArretPendantUneAttenteDeReprise) {
    ServeurSMTPReel serveur({.temporaires = {"b@exemple.fr=9"}});
    Banc b(serveur.Port());
    // The server's 450 to RCPT TO waits the settings' back-offs, not greylisting's.
    b.moteur.LimitesEnVigueur().grisees.clear();
    b.journal.surAttente = [&] { QTimer::singleShot(50, [&] { b.moteur.DemanderArret(); }); };
    EXPECT_EQ(b.Executer({"a@exemple.fr", "b@exemple.fr"}), FinCampagne::Stoppee);
    EXPECT_EQ(b.journal.lignes,
              QStringList({"connexion", "connecté", "début 2", "accepté a@exemple.fr 250", "1/2",
                           "attente 1 60s", "refusé b@exemple.fr 450 4.2.1", "fin stoppée"}));
}

// The connection lost after the end-of-data line: the server may have delivered the message,
// so it is told as such and never tried again.
TEST(MoteurCampagne, IssueInconnueJamaisRenvoyee) {
    PairScripte pair(JusquaDonnees({"C*", "COUPE"}));
    Banc b(pair.Port());
    b.Scripte();
    EXPECT_EQ(b.Executer({"a@exemple.fr"}), FinCampagne::Terminee);
    EXPECT_EQ(b.journal.lignes, QStringList({"connexion", "connecté", "début 1",
                                             "inconnu a@exemple.fr", "1/1", "fin terminée"}));
    pair.Terminer();
    EXPECT_EQ(pair.Donnees().size(), 1);
}

// The record follows the campaign, a try before its outcome (only a message whose end of data
// may leave: a refused recipient was never tried); one that fails is told once and the
// sending goes on without it.
TEST(MoteurCampagne, RegistreDeLaCampagne) {
    ServeurSMTPReel serveur({.refuser = {"refuse@exemple.fr"}, .temporaires = {"b@exemple.fr=1"}});
    const QStringList adresses{"a@exemple.fr", "b@exemple.fr", "refuse@exemple.fr"};
    {
        Banc b(serveur.Port());
        HorlogeRapide horloge;
        b.Accelerer(horloge);
        Registre registre;
        EXPECT_EQ(b.Executer(adresses, MessageDeTest(), &registre), FinCampagne::Terminee);
        EXPECT_EQ(registre.lignes,
                  QStringList({"ouvert", "essai a@exemple.fr", "accepté a@exemple.fr",
                               "temporaire b@exemple.fr", "refusé refuse@exemple.fr",
                               "essai b@exemple.fr", "accepté b@exemple.fr"}))
            << "a try is on record only once its end-of-data line may leave";
    }
    Banc b(serveur.Port());
    b.moteur.LimitesEnVigueur().reprises = {};
    Registre registre;
    registre.echec = 3;
    EXPECT_EQ(b.Executer(adresses, MessageDeTest(), &registre), FinCampagne::Terminee);
    EXPECT_EQ(registre.lignes, QStringList({"ouvert", "essai a@exemple.fr"}));
    EXPECT_EQ(b.journal.lignes.count("registre perdu: disque plein"), 1);
    EXPECT_EQ(b.journal.lignes.last(), "fin terminée");
    EXPECT_EQ(serveur.NombreMessages(), 2 + 2) << "a and b delivered by each campaign";
}

// The user's pace: five messages, two per connection (QUIT, then a new one), six a minute.
TEST(MoteurCampagne, CadenceParMinuteEtParConnexion) {
    ServeurSMTPReel serveur({});
    Banc b(serveur.Port());
    b.moteur.LimitesEnVigueur().messagesParConnexion = 2;
    b.moteur.LimitesEnVigueur().messagesParMinute = 6;
    // A hundred times faster: the ten seconds between two messages pass in 100 ms.
    HorlogeRapide horloge(100);
    b.Accelerer(horloge);
    const Horloge::Instant debut = horloge.Maintenant();
    EXPECT_EQ(b.Executer(
                  {"a@exemple.fr", "b@exemple.fr", "c@exemple.fr", "d@exemple.fr", "e@exemple.fr"}),
              FinCampagne::Terminee);
    EXPECT_GE(horloge.Maintenant() - debut, 40s) << "four gaps of ten seconds";
    ASSERT_EQ(serveur.NombreMessages(), 5);
    QList<int> connexions;
    for (int n = 1; n <= 5; ++n)
        connexions << serveur.Enveloppe(n)["connexion"].toInt();
    EXPECT_EQ(connexions[0], connexions[1]);
    EXPECT_NE(connexions[1], connexions[2]);
    EXPECT_EQ(connexions[2], connexions[3]);
    EXPECT_NE(connexions[3], connexions[4]);
}

} // namespace

// Three connections share the list: every address is told once and delivered once, by the
// server's count, a temporary refusal included; the progress counts each address once, in order.
TEST(MoteurCampagne, TroisConnexionsSePartagentLaListe) {
    // Each reply held a little: every connection has opened before the list runs out.
    ServeurSMTPReel serveur(
        {.refuser = {"refuse@exemple.fr"}, .temporaires = {"b@exemple.fr=1"}, .retenue = 0.2});
    Banc b(serveur.Port());
    b.moteur.LimitesEnVigueur().connexions = 3;
    HorlogeRapide horloge;
    b.Accelerer(horloge);
    QStringList adresses{"refuse@exemple.fr", "b@exemple.fr"};
    for (int i = 0; i < 13; ++i)
        adresses << QString("n%1@exemple.fr").arg(i);
    EXPECT_EQ(b.Executer(adresses), FinCampagne::Terminee);
    QStringList resultats, progression;
    for (const QString& l : std::as_const(b.journal.lignes)) {
        if (l.startsWith("accepté") || l.startsWith("refusé"))
            resultats << l.section(' ', 1, 1);
        else if (l.contains('/') && !l.startsWith("arrêt"))
            progression << l;
    }
    resultats.sort();
    QStringList attendus = adresses;
    attendus.sort();
    EXPECT_EQ(resultats, attendus) << "each address told once";
    ASSERT_EQ(progression.size(), 15);
    EXPECT_EQ(progression.last(), "15/15");
    EXPECT_TRUE(b.journal.lignes.contains("refusé refuse@exemple.fr 550 5.1.1"));
    QMap<QString, int> livraisons;
    QSet<int> connexions;
    for (int n = 1; n <= serveur.NombreMessages(); ++n) {
        livraisons[serveur.Enveloppe(n)["rcpt_tos"].toArray().first().toString()] += 1;
        connexions << serveur.Enveloppe(n)["connexion"].toInt();
    }
    EXPECT_EQ(livraisons.size(), 14) << "every address but the refused one";
    for (auto it = livraisons.cbegin(); it != livraisons.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    EXPECT_EQ(connexions.size(), 3);
}

// A stop while three connections send: nothing is told twice and the campaign ends stopped,
// every message the server delivered told as accepted.
TEST(MoteurCampagne, ArretAvecTroisConnexions) {
    ServeurSMTPReel serveur({.retenue = 1});
    Banc b(serveur.Port());
    b.moteur.LimitesEnVigueur().connexions = 3;
    QStringList adresses;
    for (int i = 0; i < 12; ++i)
        adresses << QString("n%1@exemple.fr").arg(i);
    b.ArreterApres(serveur, 2);
    EXPECT_EQ(b.Executer(adresses), FinCampagne::Stoppee);
    QStringList acceptes;
    for (const QString& l : std::as_const(b.journal.lignes))
        if (l.startsWith("accepté"))
            acceptes << l.section(' ', 1, 1);
    QStringList livres;
    for (int n = 1; n <= serveur.NombreMessages(); ++n)
        livres << serveur.Enveloppe(n)["rcpt_tos"].toArray().first().toString();
    acceptes.sort();
    livres.sort();
    EXPECT_EQ(acceptes, livres) << b.journal.lignes.join(" | ").toStdString();
    EXPECT_LT(livres.size(), 12);
    EXPECT_EQ(b.journal.lignes.last(), "fin stoppée");
}

// A server that takes 20 messages a second and defers MAIL beyond: every connection slows
// down together, no address is put in error, each is delivered once.
TEST(MoteurCampagne, UnServeurQuiLimiteLeDebit) {
    for (const int connexions : {1, 4}) {
        ServeurSMTPReel serveur({.debit = 20});
        Banc b(serveur.Port());
        b.moteur.LimitesEnVigueur().connexions = connexions;
        QStringList adresses;
        for (int i = 0; i < 40; ++i)
            adresses << QString("n%1@exemple.fr").arg(i);
        Registre registre;
        EXPECT_EQ(b.Executer(adresses, MessageDeTest(), &registre), FinCampagne::Terminee);
        EXPECT_TRUE(b.journal.lignes.contains("ralenti")) << connexions;
        EXPECT_EQ(b.journal.lignes.filter("refusé").size(), 0)
            << b.journal.lignes.join(" | ").toStdString();
        EXPECT_EQ(b.journal.lignes.filter("accepté").size(), 40);
        QSet<QString> livres;
        for (int n = 1; n <= serveur.NombreMessages(); ++n)
            livres << serveur.Enveloppe(n)["rcpt_tos"].toArray().first().toString();
        EXPECT_EQ(serveur.NombreMessages(), 40);
        EXPECT_EQ(livres.size(), 40);
        EXPECT_EQ(registre.lignes.filter("refusé").size(), 0);
    }
}

// A daily quota reached: the campaign pauses a day after the refusal, the addresses waiting,
// none in error; the next day it goes on by itself and sends nothing twice.
TEST(MoteurCampagne, QuotaJournalierPauseEtReprise) {
    ServeurSMTPReel serveur({.quota = 2});
    Banc b(serveur.Port());
    HorlogeReglable horloge;
    b.moteur.DefinirHorloge(horloge);
    Registre registre;
    qint64 refus = 0;
    b.journal.surPause = [&] {
        refus = horloge.Date();
        serveur.RemettreQuota();
        horloge.Avancer(24h);
    };
    const QStringList adresses{"a@exemple.fr", "b@exemple.fr", "c@exemple.fr", "d@exemple.fr",
                               "e@exemple.fr"};
    EXPECT_EQ(b.Executer(adresses, MessageDeTest(), &registre), FinCampagne::Terminee);
    EXPECT_EQ(b.journal.lignes,
              QStringList({"connexion", "connecté", "début 5", "accepté a@exemple.fr 250", "1/5",
                           "accepté b@exemple.fr 250", "2/5", "pause", "fin de pause",
                           "accepté c@exemple.fr 250", "3/5", "accepté d@exemple.fr 250", "4/5",
                           "accepté e@exemple.fr 250", "5/5", "fin terminée"}));
    EXPECT_NEAR(double(b.journal.finPause - refus), double(Cadenceur::kJour), 60'000)
        << "a day after the refusal, the server giving no date";
    EXPECT_TRUE(registre.lignes.contains("pause"));
    QStringList livres;
    for (int n = 1; n <= serveur.NombreMessages(); ++n)
        livres << serveur.Enveloppe(n)["rcpt_tos"].toArray().first().toString();
    EXPECT_EQ(livres, adresses);
}

// A refusal after the end of data that speaks neither of the address nor of its mailbox: the
// message is refused, not the address. The campaign ends with the server's words at once, no
// address in error, the one tried on record as still to send.
TEST(MoteurCampagne, MessageRefuseApresSesDonneesArreteLaCampagne) {
    ServeurSMTPReel serveur({.refusDonnees = "554 5.7.1 Message refuse: contenu non accepte"});
    Banc b(serveur.Port());
    Registre registre;
    EXPECT_EQ(b.Executer({"a@exemple.fr", "b@exemple.fr", "c@exemple.fr", "d@exemple.fr"},
                         MessageDeTest(), &registre),
              FinCampagne::SessionRefusee);
    EXPECT_EQ(b.journal.lignes, QStringList({"connexion", "connecté", "début 4", "fin session"}));
    EXPECT_EQ(b.journal.motif, "Message refuse: contenu non accepte");
    EXPECT_EQ(registre.lignes.filter("refusé").size(), 0);
    EXPECT_EQ(registre.lignes.filter("temporaire").size(), 1);
    EXPECT_EQ(serveur.NombreMessages(), 0);
}

// A sender the server refuses for good: the campaign ends with its words, no address blamed.
// A refused login is known at the connection: no journal is begun, no address tried.
TEST(MoteurCampagne, ExpediteurOuConnexionRefusesNeMettentAucuneAdresseEnErreur) {
    {
        PairScripte pair({"S: 220 pair", "C: EHLO client.test", "S: 250 pair", "C: RSET",
                          "S: 250 ok", "C: MAIL FROM: <club@exemple.org>",
                          "S: 553 5.7.1 <club@exemple.org>: Sender address rejected: not owned "
                          "by user",
                          "C: QUIT", "S: 221 bye"});
        Banc b(pair.Port());
        b.Scripte();
        EXPECT_EQ(b.Executer({"a@exemple.fr", "b@exemple.fr"}), FinCampagne::SessionRefusee);
        EXPECT_EQ(b.journal.lignes,
                  QStringList({"connexion", "connecté", "début 2", "fin session"}));
        EXPECT_EQ(b.journal.motif,
                  "<club@exemple.org>: Sender address rejected: not owned by user");
        pair.Terminer();
        EXPECT_TRUE(pair.Ecarts().isEmpty()) << pair.Ecarts().join('\n').toStdString();
    }
    ServeurSMTPReel serveur({.motDePasse = QStringLiteral("autre")});
    Banc b(serveur.Port());
    Registre registre;
    EXPECT_EQ(b.Executer({"a@exemple.fr"}, MessageDeTest(), &registre),
              FinCampagne::SessionRefusee);
    EXPECT_EQ(b.journal.lignes, QStringList({"connexion", "fin session"}));
    EXPECT_TRUE(registre.lignes.isEmpty()) << registre.lignes.join(' ').toStdString();
}

// An address that cannot travel to this server (accents without SMTPUTF8) is the address's
// fault: it is in error, and the campaign goes on.
TEST(MoteurCampagne, AdresseQuiNePeutPartirEstEnErreur) {
    ServeurSMTPReel serveur({});
    Banc b(serveur.Port());
    EXPECT_EQ(b.Executer({"élise@exemple.fr", "b@exemple.fr"}), FinCampagne::Terminee);
    EXPECT_EQ(b.journal.lignes.filter("refusé élise@exemple.fr").size(), 1)
        << b.journal.lignes.join(" | ").toStdString();
    EXPECT_TRUE(b.journal.lignes.contains("accepté b@exemple.fr 250"));
    EXPECT_EQ(serveur.NombreMessages(), 1);
}

// A real server on a port of its own, which the test takes away and brings back, and an engine
// on the test's clock at one message a minute: the server goes away between two messages, after
// the `apres`-th outcome.
struct BancAbsence {
    explicit BancAbsence(int apres) {
        b.moteur.DefinirHorloge(horloge);
        b.moteur.LimitesEnVigueur().messagesParMinute = 1;
        b.journal.surResultat = [this, apres] {
            if (++resultats == apres) {
                livres += Livres(*serveur);
                serveur.reset();
            }
            horloge.Avancer(1min);
        };
    }
    void Relancer() {
        serveur = std::make_unique<ServeurSMTPReel>(ServeurSMTPReel::Options{.port = port});
    }
    // What the servers received, in order.
    QStringList Recus() const { return livres + (serveur ? Livres(*serveur) : QStringList()); }

    const quint16 port = PortLibre();
    std::unique_ptr<ServeurSMTPReel> serveur =
        std::make_unique<ServeurSMTPReel>(ServeurSMTPReel::Options{.port = port});
    Banc b{port};
    HorlogeReglable horloge;
    QStringList livres;
    int resultats = 0;
};

// The server goes away after the second of six messages (its process gone, connections
// refused) and comes back on the same port after `duree`: the campaign waits for it, tries it
// again after 1, 2, 4, 8, 16 and then every 30 minutes, and goes on. Every address is
// delivered once, none is refused; an outage longer than the campaign waits ends it with the
// addresses left for a resume, none at fault.
TEST(MoteurCampagne, UnServeurAbsentEstUnePauseDeLaCampagne) {
    struct Cas {
        const char* nom;
        std::chrono::minutes duree;
        int essais;
    };
    for (const Cas& c :
         {Cas{"25 minutes", 25min, 5}, Cas{"3 jours", 72h, 148}, Cas{"6 jours", 144h, 0}}) {
        SCOPED_TRACE(c.nom);
        BancAbsence banc(2);
        Banc& b = banc.b;
        Registre registre;
        std::chrono::milliseconds absent{0};
        b.journal.surAbsence = [&] {
            const std::chrono::milliseconds attente(b.journal.prochainEssai - banc.horloge.Date());
            EXPECT_LE(attente, std::chrono::milliseconds(30min));
            absent += attente;
            // Back before the clock reaches the next try.
            if (absent >= c.duree && c.essais > 0)
                banc.Relancer();
            banc.horloge.Avancer(attente);
        };
        QStringList adresses;
        for (const char* a : {"a", "b", "c", "d", "e", "f"})
            adresses << QString("%1@exemple.fr").arg(a);
        const FinCampagne fin = b.Executer(adresses, MessageDeTest(), &registre);
        EXPECT_EQ(b.journal.lignes.filter("refusé").size(), 0)
            << b.journal.lignes.join(" | ").toStdString();
        EXPECT_EQ(registre.lignes.filter("refusé").size(), 0);
        if (c.essais == 0) {
            EXPECT_EQ(fin, FinCampagne::ServeurAbsent);
            EXPECT_EQ(banc.Recus(), adresses.mid(0, 2));
            EXPECT_GE(absent, std::chrono::milliseconds(120h - 1min)) << "five days waited";
            EXPECT_TRUE(registre.lignes.contains("absence"));
            continue;
        }
        EXPECT_EQ(fin, FinCampagne::Terminee)
            << b.journal.motif.toStdString() << b.journal.lignes.join(" | ").toStdString();
        EXPECT_EQ(b.journal.lignes.filter("absence").size(), c.essais);
        EXPECT_EQ(b.journal.lignes.filter("retour").size(), 1);
        EXPECT_EQ(registre.lignes.filter("retour").size(), 1);
        EXPECT_EQ(banc.Recus(), adresses) << "each address delivered once, in order";
    }
}

// A campaign resumed while its server is still away waits for it from when it went away; a
// stop during that wait ends it as a stop while connecting, nothing tried.
TEST(MoteurCampagne, RepriseEncoreSansServeurPuisStoppee) {
    Banc b(PortLibre());
    HorlogeReglable horloge;
    b.moteur.DefinirHorloge(horloge);
    MoteurCampagne::Historique historique;
    historique.absence = horloge.Date() - 60 * 60'000;
    b.moteur.DefinirHistorique(historique);
    b.journal.surAbsence = [&] { b.moteur.DemanderArret(); };
    EXPECT_EQ(b.Executer({"a@exemple.fr", "b@exemple.fr"}), FinCampagne::ConnexionAnnulee);
    EXPECT_EQ(b.journal.lignes, QStringList({"connexion", "absence", "fin annulée"}));
}

// "Reprendre maintenant" during the server's absence: tried at once, without the clock moving.
TEST(MoteurCampagne, ReprendreMaintenantEssaieAussitot) {
    BancAbsence banc(1);
    banc.b.journal.surAbsence = [&] {
        banc.Relancer();
        banc.b.moteur.ReprendreMaintenant();
    };
    EXPECT_EQ(banc.b.Executer({"a@exemple.fr", "b@exemple.fr"}), FinCampagne::Terminee);
    EXPECT_EQ(banc.b.journal.lignes.filter("absence").size(), 1);
    EXPECT_EQ(banc.Recus(), QStringList({"a@exemple.fr", "b@exemple.fr"}));
}

// A campaign resumed with an address that an earlier run had deferred (greylisting, two tries
// used): it waits until its date while the others go, then its refusal waits the third
// back-off of greylisting, not the first.
TEST(MoteurCampagne, LaRepriseGardeLeCalendrierDesAdressesDifferees) {
    ServeurSMTPReel serveur({.temporaires = {"b@exemple.fr=1"}});
    Banc b(serveur.Port());
    HorlogeReglable horloge;
    b.moteur.DefinirHorloge(horloge);
    MoteurCampagne::Historique historique;
    historique.differees.insert("b@exemple.fr", {.essais = 2,
                                                 .echeance = horloge.Date() + 10 * 60'000,
                                                 .code = 451,
                                                 .message = "Greylisted"});
    b.moteur.DefinirHistorique(historique);
    Registre registre;
    int resultats = 0;
    b.journal.surResultat = [&] {
        if (++resultats == 2)
            horloge.Avancer(10min);
    };
    b.journal.surAttente = [&] {
        // The refusal after the resume: the third back-off of greylisting, 20 minutes.
        if (b.journal.lignes.last().startsWith("attente 1 1200"))
            horloge.Avancer(20min);
    };
    EXPECT_EQ(
        b.Executer({"a@exemple.fr", "b@exemple.fr", "c@exemple.fr"}, MessageDeTest(), &registre),
        FinCampagne::Terminee);
    ASSERT_GE(b.journal.lignes.size(), 4);
    // Ten minutes from the start, less the time the connection took.
    const QRegularExpressionMatch attente =
        QRegularExpression("^attente 1 (\\d+)s$").match(b.journal.lignes[3]);
    ASSERT_TRUE(attente.hasMatch()) << "b waits for its date from the start";
    EXPECT_GE(attente.captured(1).toInt(), 590);
    EXPECT_LE(attente.captured(1).toInt(), 600);
    EXPECT_TRUE(b.journal.lignes.contains("attente 1 1200s"))
        << b.journal.lignes.join(" | ").toStdString();
    EXPECT_EQ(Livres(serveur), QStringList({"a@exemple.fr", "c@exemple.fr", "b@exemple.fr"}));
    EXPECT_EQ(b.journal.lignes.filter("refusé").size(), 0);
}
