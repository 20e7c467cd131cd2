#pragma once
// An engine against a test server, and what it tells: the events of the campaign and the calls
// on its record, one line each, in order.
#include "mail/ClientSMTP.h"
#include "sending/MoteurCampagne.h"
#include "tests/support/CampagneSynchrone.h"
#include "tests/support/CourrielDeTest.h"
#include "tests/support/ServeurSMTPReel.h"

#include <QJsonArray>
#include <QStringList>
#include <QTimer>
#include <functional>

using namespace std::chrono_literals;

// Every event as one line, in the order it came.
class Journal : public EcouteurCampagne {
public:
    QStringList lignes;
    std::function<void()> surDebutEnvois;
    std::function<void()> surAttente;
    std::function<void()> surPause;
    std::function<void()> surResultat;
    std::function<void()> surAbsence;
    qint64 prochainEssai = 0;
    qint64 finPause = 0;
    bool avecDelais = true;

    void Connexion() override { lignes << "connexion"; }
    void Connecte() override { lignes << "connecté"; }
    void DebutEnvois(int n) override {
        lignes << QString("début %1").arg(n);
        if (surDebutEnvois)
            surDebutEnvois();
    }
    void ArretEnCours(int i, int n) override { lignes << QString("arrêt %1/%2").arg(i).arg(n); }
    void Resultat(const ResultatEnvoi& r) override {
        if (surResultat)
            surResultat();
        if (r.accepte)
            lignes << QString("accepté %1 %2").arg(r.adresse).arg(r.code);
        else if (r.issueInconnue)
            lignes << QString("inconnu %1").arg(r.adresse);
        else
            lignes << QString("refusé %1 %2 %3").arg(r.adresse).arg(r.code).arg(r.codeEtendu);
    }
    void AttenteReprise(int n, std::chrono::milliseconds dans) override {
        lignes << (avecDelais ? QString("attente %1 %2s").arg(n).arg((dans.count() + 500) / 1000)
                              : QString("attente %1").arg(n));
        if (surAttente)
            surAttente();
    }
    void Progression(int i, int n) override { lignes << QString("%1/%2").arg(i).arg(n); }
    void Ralentissement(double) override {
        if (!lignes.endsWith("ralenti"))
            lignes << "ralenti";
    }
    void Repli(const QString& note) override { lignes << "repli: " + note; }
    void Pause(qint64 jusqua) override {
        lignes << "pause";
        finPause = jusqua;
        if (surPause)
            surPause();
    }
    void FinPause() override { lignes << "fin de pause"; }
    void Absence(qint64, qint64 prochain) override {
        lignes << "absence";
        prochainEssai = prochain;
        if (surAbsence)
            surAbsence();
    }
    void FinAbsence() override { lignes << "retour"; }
    void ErreurRegistre(const std::exception& e) override {
        lignes << QString("registre perdu: %1").arg(e.what());
    }
    void Fin(FinCampagne fin, const QString& motif) override {
        static const char* noms[] = {"terminée", "annulée", "injoignable", "stoppée",
                                     "session",  "erreur",  "fermeture",   "absent"};
        lignes << QString("fin %1").arg(noms[int(fin)]);
        this->motif = motif;
    }
    QString motif;
};

// The record as the engine keeps it, one line per call; the call numbered `echec` (from 1)
// fails.
class Registre : public RegistreCampagne {
public:
    QStringList lignes;
    int echec = 0;

    void Ouvrir() override { Noter("ouvert"); }
    void Essai(const QString& a) override { Noter("essai " + a); }
    void Resultat(const ResultatEnvoi& r) override {
        Noter((r.accepte ? "accepté " : "refusé ") + r.adresse);
    }
    void Temporaire(const ResultatEnvoi& r) override { Noter("temporaire " + r.adresse); }
    void Pause(qint64) override { Noter("pause"); }
    void Absence(qint64 depuis) override { Noter(depuis ? "absence" : "retour"); }

private:
    void Noter(const QString& ligne) {
        if (lignes.size() + 1 == echec)
            throw std::runtime_error("disque plein");
        lignes << ligne;
    }
};

// Faster than the system's (a thousand times by default: a back-off of a minute passes in
// 60 ms).
class HorlogeRapide : public Horloge {
public:
    explicit HorlogeRapide(int facteur = 1000) : facteur_(facteur) {}
    Instant Maintenant() const override {
        return debut_ + (std::chrono::steady_clock::now() - debut_) * facteur_;
    }

private:
    const int facteur_;
    const Instant debut_ = std::chrono::steady_clock::now();
};

struct Banc {
    ClientSMTP client;
    // A checking build under load may take seconds to connect; the silent-server case shortens it.
    MoteurCampagne moteur{client,
                          {.connexion = 25s, .reponseFinDeDonnees = 30s, .finEnvoiArrete = 300ms}};
    Journal journal;
    QTimer guet;

    explicit Banc(quint16 port) {
        client.Hote = "127.0.0.1";
        client.Port = port;
        client.Utilisateur = "jean";
        client.MotDePasse = "secret";
    }
    // A fast clock: the limits, counted on it, grow with it so that a real connection still
    // has its seconds.
    void Accelerer(const HorlogeRapide& horloge) {
        moteur.DefinirHorloge(horloge);
        moteur.LimitesEnVigueur().connexion = 10h;
        moteur.LimitesEnVigueur().reponseFinDeDonnees = 10h;
    }
    // For a scripted peer: the greeting name it expects, no login.
    void Scripte() {
        client.NomHelo = "client.test";
        client.Utilisateur.clear();
    }
    // Asks for a stop once the server has kept `messages` messages.
    void ArreterApres(const ServeurSMTPReel& serveur, int messages) {
        QObject::connect(&guet, &QTimer::timeout, [this, &serveur, messages] {
            if (serveur.NombreMessages() >= messages) {
                guet.stop();
                moteur.DemanderArret();
            }
        });
        journal.surDebutEnvois = [this] { guet.start(20); };
    }
    FinCampagne Executer(const QStringList& adresses,
                         const MessageCourriel& message = MessageDeTest(),
                         RegistreCampagne* registre = nullptr) {
        return ExecuterCampagne(moteur, message, adresses, journal, registre);
    }
};

// The recipients a server received, in order.
inline QStringList Livres(const ServeurSMTPReel& serveur) {
    QStringList livres;
    for (int n = 1; n <= serveur.NombreMessages(); ++n)
        livres << serveur.Enveloppe(n)["rcpt_tos"].toArray().first().toString();
    return livres;
}
