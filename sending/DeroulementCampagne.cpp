#include "sending/DeroulementCampagne.h"

#include "commun/Erreur.h"

#include <unistd.h>

void CouperCanal(ClientSMTP& client) {
    client.Canal().VerifierDeconnexion(false, false);
    client.Canal().Fermer();
}

QString TexteErreur(const std::exception& e) {
    const auto* erreur = dynamic_cast<const Erreur*>(&e);
    return erreur ? erreur->Message() : QString::fromLocal8Bit(e.what());
}

std::function<void(EcouteurCampagne&)>
ErreurPour(std::exception_ptr erreur, void (EcouteurCampagne::*cible)(const std::exception&)) {
    return [erreur, cible](EcouteurCampagne& e) {
        try {
            std::rethrow_exception(erreur);
        } catch (const std::exception& x) {
            (e.*cible)(x);
        } catch (...) {
        }
    };
}

void DeroulementCampagne::Publier(std::function<void(EcouteurCampagne&)> evenement) {
    const bool reveiller = evenements.empty();
    evenements.push_back(std::move(evenement));
    if (reveiller)
        Reveiller();
}

void DeroulementCampagne::Consigner(const std::function<void(RegistreCampagne&)>& ecriture) {
    if (!registre)
        return;
    try {
        ecriture(*registre);
    } catch (...) {
        // The sending matters more than its record: it goes on without it.
        registre = nullptr;
        Publier(ErreurPour(std::current_exception(), &EcouteurCampagne::ErreurRegistre));
    }
}

void DeroulementCampagne::Reveiller() const {
    const quint64 un = 1;
    (void)!::write(signal, &un, sizeof un);
}
