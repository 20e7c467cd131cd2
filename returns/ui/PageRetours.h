#pragma once
// The "Retours" page: reads the sender's mailbox on a thread of its own, shows by campaign
// what came back, and acts on it: the definitive failures removed from their list, the
// unsubscribe requests and failures never written to again.
#include "commun/Tache.h"
#include "commun/ui/ServicesPage.h"
#include "returns/BilanRetours.h"
#include "returns/ReleveRetours.h"
#include "returns/ServeurIMAP.h"
#include "returns/ui/ControlesRetours.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>

class PageRetours {
public:
    struct Services : ServicesPage {
        // Lists were saved here: the loaded one is read again.
        std::function<void()> listesModifiees;
    };
    PageRetours(QWidget& page, Services services);

    // Starts the reading and returns; its end is shown when it comes.
    void SpeedButReleverClick();
    void SpeedButRetirerListeClick();
    void SpeedButNePlusEcrireClick();

    const ControlesRetours& Controles() const { return c_; }
    // The mailbox of the active settings, its pinned certificate included.
    ServeurIMAP Serveur() const;
    // The window closes: a reading under way stops. True while it has not ended yet;
    // ApresFin is called once it has.
    bool Fermer();
    std::function<void()> ApresFin;

private:
    // The reading has ended: what it found is shown and kept.
    void Releve(std::exception_ptr echec);
    void Afficher();
    // `texte` on the page; `resume`, when given, on the status line, which has less room.
    void Etat(const QString& texte, bool echec, const QString& resume = {});

    ControlesRetours c_;
    Services s_;
    BilanRetours bilan_;
    // The reading under way or last ended: its mailbox, the record it adds to, what it read.
    struct Lecture {
        ServeurIMAP serveur;
        BilanRetours bilan;
        ReleveRetours::Releve releve;
    };
    std::shared_ptr<Lecture> lecture_;
    // Last: a reading under way ends before what it reports to.
    Tache tache_;
};
