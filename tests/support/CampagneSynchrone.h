#pragma once
// A campaign run to its end in an event loop of the caller's own, for the tests and the
// benchmarks: the engine itself returns at once and tells its end from the event loop.
#include "sending/MoteurCampagne.h"

#include <QCoreApplication>
#include <optional>

inline FinCampagne ExecuterCampagne(MoteurCampagne& moteur, const MessageCourriel& message,
                                    const QStringList& adresses, EcouteurCampagne& ecouteur,
                                    RegistreCampagne* registre = nullptr) {
    // Every event goes on to `cible`; the end is kept for the caller.
    struct Relais : EcouteurCampagne {
        explicit Relais(EcouteurCampagne& c) : cible(c) {}
        void Connexion() override { cible.Connexion(); }
        void Connecte() override { cible.Connecte(); }
        void EmpreinteAEpingler(const QString& h, quint16 p, const QString& e) override {
            cible.EmpreinteAEpingler(h, p, e);
        }
        void DebutEnvois(int n) override { cible.DebutEnvois(n); }
        void ArretEnCours(int i, int n) override { cible.ArretEnCours(i, n); }
        void Resultat(const ResultatEnvoi& r) override { cible.Resultat(r); }
        void AttenteReprise(int n, std::chrono::milliseconds p) override {
            cible.AttenteReprise(n, p);
        }
        void Ralentissement(double a) override { cible.Ralentissement(a); }
        void Repli(const QString& n) override { cible.Repli(n); }
        void Pause(qint64 j) override { cible.Pause(j); }
        void FinPause() override { cible.FinPause(); }
        void Absence(qint64 d, qint64 p) override { cible.Absence(d, p); }
        void FinAbsence() override { cible.FinAbsence(); }
        void Progression(int e, int n) override { cible.Progression(e, n); }
        void ErreurEnvoi(const QString& m, const QString& a) override { cible.ErreurEnvoi(m, a); }
        void ErreurRegistre(const std::exception& e) override { cible.ErreurRegistre(e); }
        void ErreurDeconnexion(const std::exception& e) override { cible.ErreurDeconnexion(e); }
        void Fin(FinCampagne f, const QString& m) override {
            fin = f;
            cible.Fin(f, m);
        }
        EcouteurCampagne& cible;
        std::optional<FinCampagne> fin;
    } relais(ecouteur);
    moteur.Lancer(message, adresses, relais, registre);
    while (!relais.fin)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return *relais.fin;
}
