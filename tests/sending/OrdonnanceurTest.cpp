#include "sending/Ordonnanceur.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A clock that moves only when the test moves it: the scheduler's dates and waits come out
// exact, however slow the build.
class HorlogeArretee : public Horloge {
public:
    Instant Maintenant() const override { return Instant{} + avance_; }
    qint64 Date() const override {
        return kDebut + std::chrono::duration_cast<std::chrono::milliseconds>(avance_).count();
    }
    void Avancer(std::chrono::milliseconds duree) { avance_ += duree; }

private:
    // 12 December 2026, 23:30 UTC.
    static constexpr qint64 kDebut = 1'797'118'200'000;
    std::chrono::milliseconds avance_{0};
};

// What the scheduler tells, one line each, in order; what it records, in the lines starting
// with "journal".
struct Ecouteur : EcouteurCampagne {
    QStringList& lignes;
    explicit Ecouteur(QStringList& l) : lignes(l) {}
    void Resultat(const ResultatEnvoi& r) override {
        lignes << (r.accepte ? "accepté " : "refusé ") + r.adresse;
    }
    void Pause(qint64) override { lignes << "pause"; }
    void FinPause() override { lignes << "fin de pause"; }
    void Absence(qint64, qint64) override { lignes << "absence"; }
    void FinAbsence() override { lignes << "retour"; }
    void AttenteReprise(int n, std::chrono::milliseconds) override {
        lignes << QString("attente %1").arg(n);
    }
};

struct Registre : RegistreCampagne {
    QStringList& lignes;
    explicit Registre(QStringList& l) : lignes(l) {}
    void Ouvrir() override {}
    void Essai(const QString&) override {}
    void Resultat(const ResultatEnvoi& r) override { lignes << "journal résultat " + r.adresse; }
    void Temporaire(const ResultatEnvoi& r) override {
        lignes << "journal temporaire " + r.adresse;
    }
    void Differe(const ResultatEnvoi& r, int essais, qint64) override {
        lignes << QString("journal différé %1 %2").arg(r.adresse).arg(essais);
    }
    void Pause(qint64) override { lignes << "journal pause"; }
    void Absence(qint64 depuis) override {
        lignes << (depuis ? "journal absent" : "journal présent");
    }
};

struct Sortie : Ordonnanceur::Sortie {
    QStringList lignes;
    Ecouteur ecouteur{lignes};
    Registre registre{lignes};
    void Publier(std::function<void(EcouteurCampagne&)> e) override { e(ecouteur); }
    void Consigner(const std::function<void(RegistreCampagne&)>& e) override { e(registre); }
};

Ordonnanceur::Reglages Reglages() {
    Ordonnanceur::Reglages r;
    r.reprises = {
        .ordinaires = {1min}, .grisees = {5min, 10min, 20min, 40min, 60min}, .griseesMax = 120h};
    r.absence = {1min, 2min, 4min, 8min, 16min, 30min};
    r.absenceMax = 120h;
    r.sondeQuota = 1h;
    return r;
}

ResultatEnvoi Accepte(const QString& a) {
    return {.adresse = a, .verdict = Verdict::Accepte, .accepte = true, .code = 250};
}

// A server away from the campaign for `duree`: its new tries come after 1, 2, 4, 8, 16, then
// every 30 minutes, each address keeping its place; back, it is told once. Past five days the
// campaign ends, the addresses left to a resume.
TEST(Ordonnanceur, ServeurAbsent) {
    struct Cas {
        const char* nom;
        std::chrono::minutes duree;
        int essais;
    };
    for (const Cas& c :
         {Cas{"25 minutes", 25min, 5}, Cas{"3 jours", 72h, 148}, Cas{"6 jours", 144h, -1}}) {
        SCOPED_TRACE(c.nom);
        HorlogeArretee horloge;
        Sortie sortie;
        Ordonnanceur o(Reglages(), {"a@x.fr", "b@x.fr"}, {}, horloge, sortie);
        const Ordonnanceur::Depart depart = o.Prendre(false);
        o.Conclure(depart, Accepte("a@x.fr"), true, false);
        std::vector<std::chrono::minutes> attentes;
        std::chrono::minutes absent{0};
        bool encore = true;
        while (absent < c.duree && (encore = o.Absenter("Connexion refusée"))) {
            const auto attente = std::chrono::duration_cast<std::chrono::minutes>(
                std::chrono::milliseconds(o.FinAttente(false) - horloge.Date()));
            attentes.push_back(attente);
            absent += attente;
            horloge.Avancer(attente);
            EXPECT_LE(o.FinAttente(false), horloge.Date());
        }
        if (c.essais < 0) {
            EXPECT_FALSE(encore);
            EXPECT_EQ(o.Fin(), FinCampagne::ServeurAbsent);
            EXPECT_EQ(o.Motif(), "Connexion refusée");
            o.Clore(o.Fin());
            EXPECT_EQ(sortie.lignes.filter("refusé").size(), 0) << "no address at fault";
            continue;
        }
        ASSERT_EQ(int(attentes.size()), c.essais);
        EXPECT_EQ(std::vector(attentes.begin(), attentes.begin() + 5),
                  std::vector<std::chrono::minutes>({1min, 2min, 4min, 8min, 16min}));
        EXPECT_EQ(attentes.back(), c.essais > 5 ? 30min : 16min);
        o.Retrouver();
        EXPECT_FALSE(o.Arrete());
        EXPECT_EQ(o.Prendre(false).indice, 1) << "b kept its place";
        EXPECT_EQ(sortie.lignes.filter("journal absent").size(), 1);
        EXPECT_EQ(sortie.lignes.filter(QRegularExpression("^absence$")).size(), c.essais);
        EXPECT_EQ(sortie.lignes.filter("retour").size(), 1);
        EXPECT_EQ(sortie.lignes.filter("journal présent").size(), 1);
    }
}

// The server's daily quota reached late in the evening: a pause of a day, across midnight,
// during which one message an hour tries whether the quota is back; refused, the pause goes
// on; taken, the pause ends. "Reprendre maintenant" ends a pause and a server's absence at once.
TEST(Ordonnanceur, QuotaApresMinuitSondeEtReprendreMaintenant) {
    HorlogeArretee horloge;
    Sortie sortie;
    Ordonnanceur o(Reglages(), {"a@x.fr", "b@x.fr", "c@x.fr"}, {}, horloge, sortie);
    const ResultatEnvoi quota{.adresse = "a@x.fr",
                              .message = "Daily sending quota exceeded",
                              .verdict = Verdict::Quota,
                              .code = 550,
                              .codeEtendu = "5.4.5"};
    o.Conclure(o.Prendre(false), quota, false, false);
    const qint64 refus = horloge.Date();
    EXPECT_EQ(o.FinAttente(false), refus + 24 * 3600'000) << "a day, past midnight";
    EXPECT_EQ(o.FinAttente(true), refus + 3600'000) << "a connection waits for the probe";
    EXPECT_FALSE(o.SondeDue(true));
    horloge.Avancer(1h);
    ASSERT_TRUE(o.SondeDue(true));
    const Ordonnanceur::Depart sonde = o.Prendre(true);
    EXPECT_EQ(sonde.indice, 0) << "the address held by the quota first";
    EXPECT_FALSE(sonde.quota);
    o.Conclure(sonde, quota, false, false);
    EXPECT_EQ(o.FinAttente(false), refus + 24 * 3600'000) << "refused again: the pause goes on";
    EXPECT_EQ(o.FinAttente(true), horloge.Date() + 3600'000);
    horloge.Avancer(1h);
    o.Conclure(o.Prendre(true), Accepte("a@x.fr"), true, false);
    EXPECT_LE(o.FinAttente(true), horloge.Date()) << "the probe was taken: the quota is back";
    EXPECT_EQ(sortie.lignes, QStringList({"journal pause", "pause", "fin de pause",
                                          "journal résultat a@x.fr", "accepté a@x.fr"}));

    // Another pause, cut short by the user; then a server away, cut short too.
    o.Conclure(o.Prendre(false), {.adresse = "b@x.fr", .verdict = Verdict::Quota, .code = 421},
               false, false);
    ASSERT_GT(o.FinAttente(false), horloge.Date());
    o.ReprendreMaintenant();
    EXPECT_LE(o.FinAttente(false), horloge.Date());
    EXPECT_EQ(sortie.lignes.mid(5), QStringList({"journal pause", "pause", "fin de pause"}));
    ASSERT_TRUE(o.Absenter("Connexion refusée"));
    ASSERT_GT(o.FinAttente(false), horloge.Date());
    o.ReprendreMaintenant();
    EXPECT_LE(o.FinAttente(false), horloge.Date());
    EXPECT_FALSE(o.Arrete());
}

// Greylisting and a temporary refusal: each address waits its own back-off, on record with its
// tries; a refusal of no known kind stops the campaign without blaming the address, which stays
// to send.
TEST(Ordonnanceur, GrisageEtIssueInconnueDeGenre) {
    HorlogeArretee horloge;
    Sortie sortie;
    Ordonnanceur o(Reglages(), {"a@x.fr", "b@x.fr", "c@x.fr"}, {}, horloge, sortie);
    o.Conclure(
        o.Prendre(false),
        {.adresse = "a@x.fr", .verdict = Verdict::ReessayerAdresse, .grisee = true, .code = 451},
        false, false);
    EXPECT_EQ(
        std::chrono::round<std::chrono::minutes>(o.ProchaineEcheance() - horloge.Maintenant()),
        5min);
    o.Conclure(o.Prendre(false),
               {.adresse = "b@x.fr", .message = "Bizarre", .verdict = Verdict::Inconnu}, true,
               false);
    EXPECT_EQ(o.Fin(), FinCampagne::Erreur);
    EXPECT_EQ(o.Motif(), "Bizarre");
    EXPECT_EQ(sortie.lignes,
              QStringList({"journal différé a@x.fr 1", "attente 1", "journal temporaire b@x.fr"}));
    EXPECT_EQ(o.Prendre(false).indice, 1) << "b stays to send, first";
    EXPECT_EQ(o.Faits(), 0);
}

} // namespace
