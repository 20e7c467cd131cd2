#include "sending/MoteurCampagne.h"

#include "commun/Erreur.h"
#include "sending/ConnexionCampagne.h"
#include "sending/DeroulementCampagne.h"
#include "sending/PiloteCampagne.h"

#include <algorithm>

using std::chrono::milliseconds;

namespace {
// The caller's thread takes the events at most this often: woken for each of thousands of
// messages a second, it would take the processor from the connections.
constexpr milliseconds kCadenceEvenements{5};
} // namespace

QString MoteurCampagne::TexteInjoignable() {
    return QStringLiteral(
        "Impossible De Joindre Le Serveur, Vérifier Vos Paramètres De Connection.");
}

MoteurCampagne::MoteurCampagne(ClientSMTP& client, Limites limites)
    : client_(client), limites_(std::move(limites)) {}

MoteurCampagne::~MoteurCampagne() {
    if (!d_)
        return;
    // Gone before its campaign ended (the program ends): the pilot and every connection end
    // before what they use goes.
    Couper();
    pilotage_.reset();
    for (auto& c : connexions_)
        c->Attendre();
}

bool MoteurCampagne::EnCours() const {
    return d_ != nullptr;
}

void MoteurCampagne::Lancer(const MessageCourriel& message, const QStringList& adresses,
                            EcouteurCampagne& ecouteur, RegistreCampagne* registre) {
    if (d_)
        throw Erreur(QStringLiteral("Une campagne est déjà en cours."));
    auto d = std::make_unique<DeroulementCampagne>();
    // After each hand-over the signal is left unread for a moment: the events of that moment
    // go over together.
    d->cadence.setSingleShot(true);
    d->cadence.setInterval(kCadenceEvenements);
    QObject::connect(&d->cadence, &QTimer::timeout,
                     [pd = d.get()] { pd->notificateur->setEnabled(true); });
    QObject::connect(d->notificateur.get(), &QSocketNotifier::activated, [this, pd = d.get()] {
        pd->signal.Vider();
        pd->notificateur->setEnabled(false);
        pd->cadence.start();
        Avancer();
    });
    auto pilote = std::make_unique<PiloteCampagne>(limites_, *horloge_, *d, registre);
    std::vector<std::unique_ptr<ConnexionCampagne>> connexions;
    std::vector<ConnexionCampagne*> voies;
    for (int k = 0; k < std::clamp(limites_.connexions, 1, 8); ++k) {
        connexions.push_back(std::make_unique<ConnexionCampagne>(
            k, client_, k > 0 ? client_.Jumeau() : nullptr, message, pilote->Boite(), d->arret));
        voies.push_back(connexions.back().get());
    }
    pilote->Preparer(adresses, historique_, std::move(voies));
    d_ = std::move(d);
    connexions_ = std::move(connexions);
    pilote_ = std::move(pilote);
    pilotage_ = std::make_unique<Tache>();
    // The pilot's end: the last events go, then the end.
    QObject::connect(pilotage_.get(), &Tache::Terminee, &contexte_, [this] { Avancer(); });
    ecouteur_ = &ecouteur;
    erreurEcouteur_ = nullptr;
    finie_ = false;
    ecouteur.Connexion();
    for (auto& c : connexions_)
        c->Lancer({});
    pilotage_->Lancer([p = pilote_.get()](Tache::Suivi&) { p->Conduire(); });
}

void MoteurCampagne::DemanderArret() {
    if (!d_ || d_->arret)
        return;
    d_->arret = true;
    pilote_->Boite().Poster({.genre = CourrierPilote::Genre::Arret});
}

void MoteurCampagne::Abandonner() {
    if (!d_ || d_->abandon)
        return;
    d_->abandon = true;
    pilote_->Boite().Poster({.genre = CourrierPilote::Genre::Abandon});
}

void MoteurCampagne::ReprendreMaintenant() {
    if (d_)
        pilote_->Boite().Poster({.genre = CourrierPilote::Genre::Reprendre});
}

void MoteurCampagne::Couper() {
    d_->abandon = true;
    for (auto& c : connexions_)
        CouperCanal(c->Client());
    pilote_->Boite().Poster({.genre = CourrierPilote::Genre::Abandon});
}

void MoteurCampagne::Finir() {
    for (auto& c : connexions_)
        c->Attendre();
    Transmettre();
    FinCampagne fin = pilote_->Fin();
    QString motif = pilote_->Motif();
    if (erreurEcouteur_) {
        fin = FinCampagne::Erreur;
        try {
            std::rethrow_exception(erreurEcouteur_);
        } catch (const std::exception& e) {
            motif = TexteErreur(e);
        } catch (...) {
        }
    }
    EcouteurCampagne& ecouteur = *ecouteur_;
    pilotage_.reset();
    pilote_.reset();
    connexions_.clear();
    d_.reset();
    ecouteur.Fin(fin, motif);
}

void MoteurCampagne::Avancer() {
    if (!d_ || finie_)
        return;
    Transmettre();
    // The listener failed: every connection is dropped, the campaign ends with the error.
    if (erreurEcouteur_ && !d_->abandon)
        Couper();
    if (!pilotage_->EnCours()) {
        // Not from inside the notifier's own call: it goes with the campaign.
        finie_ = true;
        QTimer::singleShot(0, &contexte_, [this] { Finir(); });
    }
}

void MoteurCampagne::Transmettre() {
    // One at a time: a listener that runs a nested event loop is followed by the next events
    // in their order.
    try {
        while (!erreurEcouteur_) {
            const auto evenement = d_->Suivant();
            if (!evenement)
                return;
            evenement(*ecouteur_);
        }
    } catch (...) {
        // Not through the event loop: the campaign ends with it.
        erreurEcouteur_ = std::current_exception();
    }
}
