#pragma once
// "Joindre un fichier…" and "Retirer" on "Envois Mail": the files the campaign and its test
// send with the page, listed by name with their number and total size.
#include "commun/ui/ServicesPage.h"
#include "sending/ListePiecesJointes.h"
#include "sending/ui/ControlesPiecesJointes.h"

class PiecesJointesEnvoi {
public:
    // `dossierPage`: where the file dialog opens, the page's folder.
    PiecesJointesEnvoi(const ControlesPiecesJointes& c, const ServicesPage& services,
                       const QString& dossierPage);

    void SpeedButJoindreClick();
    void SpeedButRetirerClick();
    const ListePiecesJointes& Liste() const { return liste_; }

private:
    void Afficher();

    ControlesPiecesJointes c_;
    ServicesPage s_;
    const QString& dossierPage_;
    ListePiecesJointes liste_;
};
