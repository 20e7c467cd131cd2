#include "sending/MoteurCampagne.h"

#include "commun/Erreur.h"
#include "commun/MessageSysteme.h"
#include "sending/ConnexionCampagne.h"
#include "sending/DeroulementCampagne.h"

#include <algorithm>
#include <cerrno>
#include <sys/eventfd.h>
#include <unistd.h>

using std::chrono::milliseconds;

namespace {
// The longest the caller's thread sleeps before it looks at the limits again: a clock that a
// test moves is seen soon.
constexpr milliseconds kTranche{100};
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
    // Gone before its campaign ended (the program ends): every connection is cut and its
    // worker ends before what it uses goes.
    d_->abandon = true;
    {
        const DeroulementCampagne::Verrou l(d_->verrou);
        for (auto& v : d_->voies)
            CouperCanal(*v->client);
    }
    d_->reveil.notify_all();
    for (auto& v : d_->voies)
        v->travailleur.Arreter();
    ::close(d_->signal);
}

bool MoteurCampagne::EnCours() const {
    return d_ != nullptr;
}

void MoteurCampagne::Lancer(const MessageCourriel& message, const QStringList& adresses,
                            EcouteurCampagne& ecouteur, RegistreCampagne* registre) {
    if (d_)
        throw Erreur(QStringLiteral("Une campagne est déjà en cours."));
    auto pd = std::make_unique<DeroulementCampagne>(limites_, *horloge_);
    DeroulementCampagne& d = *pd;
    d.signal = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (d.signal < 0)
        throw Erreur(MessageSysteme(errno));
    d.notificateur = std::make_unique<QSocketNotifier>(d.signal, QSocketNotifier::Read);
    // After each hand-over the signal is left unread for a moment: the events of that moment
    // go over together.
    d.cadence.setSingleShot(true);
    d.cadence.setInterval(kCadenceEvenements);
    QObject::connect(&d.cadence, &QTimer::timeout, [&d] { d.notificateur->setEnabled(true); });
    QObject::connect(d.notificateur.get(), &QSocketNotifier::activated, [this, &d] {
        quint64 compte = 0;
        (void)!::read(d.signal, &compte, sizeof compte);
        d.notificateur->setEnabled(false);
        d.cadence.start();
        Avancer();
    });
    // Wakes the campaign at the nearest limit of a connection.
    d.minuteur.setSingleShot(true);
    d.minuteur.setTimerType(Qt::PreciseTimer);
    QObject::connect(&d.minuteur, &QTimer::timeout, [this] { Avancer(); });
    d.ecouteur = &ecouteur;
    d.registre = registre;
    d.ordonnanceur.emplace(
        Ordonnanceur::Reglages{
            {limites_.reprises, limites_.grisees, limites_.griseesMax},
            {limites_.messagesParMinute, limites_.messagesParHeure, limites_.messagesParJour},
            limites_.absence,
            limites_.absenceMax,
            limites_.sondeQuota},
        adresses, historique_, *horloge_, d);
    for (int k = 0; k < std::clamp(limites_.connexions, 1, 8); ++k) {
        auto v = std::make_unique<VoieCampagne>();
        if (k > 0)
            v->propre = client_.Jumeau();
        v->client = k > 0 ? v->propre.get() : &client_;
        v->message = message;
        // On the worker, for every block of a message written: a confirmed stop cuts the
        // message before its end-of-data line; once that line has left, the reply decides.
        v->client->SurProgression = [&d](ClientSMTP& emetteur, SensTravail, qint64) {
            if (d.arret && emetteur.DemanderArret()) {
                emetteur.Canal().VerifierDeconnexion(true, false);
                emetteur.Canal().Fermer();
            }
        };
        // The try goes on record only now, when the message may reach the server: a login
        // refused or a sender deferred leaves no "perhaps received" behind.
        v->client->AvantFinDeDonnees = [&d, &voie = *v](ClientSMTP& emetteur) {
            if (d.arret) {
                emetteur.DemanderArret();
                return;
            }
            const DeroulementCampagne::Verrou l(d.verrou);
            voie.essaiConsigne = true;
            d.Consigner([&voie](RegistreCampagne& r) { r.Essai(voie.adresse); });
        };
        d.voies.push_back(std::move(v));
    }
    d_ = std::move(pd);
    ecouteur.Connexion();
    for (auto& v : d.voies)
        v->travailleur.Lancer([&d, &voie = *v] { ConnexionCampagne(d, voie).Parcourir(); },
                              [&d] { d.Reveiller(); });
}

void MoteurCampagne::DemanderArret() {
    if (!d_ || d_->arret)
        return;
    d_->arret = true;
    Interrompre(false);
    Avancer();
}

void MoteurCampagne::Abandonner() {
    if (!d_ || d_->abandon)
        return;
    d_->abandon = true;
    Interrompre(true);
    Avancer();
}

void MoteurCampagne::ReprendreMaintenant() {
    if (!d_)
        return;
    {
        const DeroulementCampagne::Verrou l(d_->verrou);
        d_->ordonnanceur->ReprendreMaintenant();
    }
    d_->reveil.notify_all();
}

void MoteurCampagne::Finir() {
    DeroulementCampagne& d = *d_;
    for (auto& v : d.voies) {
        v->travailleur.Arreter();
        v->client->SurProgression = nullptr;
        v->client->AvantFinDeDonnees = nullptr;
    }
    FinCampagne fin = d.ordonnanceur->Fin();
    if (d.demarree) {
        if (d.Interrompu() && fin == FinCampagne::Terminee)
            fin = d.arret ? FinCampagne::Stoppee : FinCampagne::Fermeture;
        const DeroulementCampagne::Verrou l(d.verrou);
        d.ordonnanceur->Clore(fin);
    }
    Transmettre();
    QString motif = d.ordonnanceur->Motif();
    if (d.erreurEcouteur) {
        fin = FinCampagne::Erreur;
        try {
            std::rethrow_exception(d.erreurEcouteur);
        } catch (const std::exception& e) {
            motif = TexteErreur(e);
        } catch (...) {
        }
    }
    EcouteurCampagne& ecouteur = *d.ecouteur;
    ::close(d.signal);
    d_.reset();
    ecouteur.Fin(fin, motif);
}

void MoteurCampagne::Avancer() {
    if (!d_ || d_->finie)
        return;
    DeroulementCampagne& d = *d_;
    Transmettre();
    if (d.erreurEcouteur && !d.abandon) {
        // The listener failed: every connection is dropped, the campaign ends with the error.
        d.abandon = true;
        {
            const DeroulementCampagne::Verrou l(d.verrou);
            for (auto& v : d.voies)
                CouperCanal(*v->client);
        }
        d.reveil.notify_all();
    }
    const MomentCampagne echeance = Surveiller();
    if (std::none_of(d.voies.begin(), d.voies.end(),
                     [](const auto& v) { return v->travailleur.EnCours(); })) {
        // Not from inside the notifier's or a timer's own call: they go with the campaign.
        d.finie = true;
        QTimer::singleShot(0, &contexte_, [this] { Finir(); });
        return;
    }
    // At most a slice ahead: a clock that a test moves is seen soon.
    if (echeance != kJamais)
        d.minuteur.start(
            int(std::clamp(std::chrono::ceil<milliseconds>(echeance - horloge_->Maintenant()),
                           milliseconds(1), kTranche)
                    .count()));
}

void MoteurCampagne::Transmettre() {
    DeroulementCampagne& d = *d_;
    // One at a time: a listener that runs a nested event loop is followed by the next events
    // in their order.
    try {
        for (;;) {
            std::function<void(EcouteurCampagne&)> e;
            {
                const DeroulementCampagne::Verrou l(d.verrou);
                if (d.evenements.empty() || d.erreurEcouteur)
                    return;
                e = std::move(d.evenements.front());
                d.evenements.pop_front();
            }
            e(*d.ecouteur);
        }
    } catch (...) {
        // Not through the event loop: the campaign ends with it.
        d.erreurEcouteur = std::current_exception();
    }
}

void MoteurCampagne::Interrompre(bool fermeture) {
    DeroulementCampagne& d = *d_;
    {
        const DeroulementCampagne::Verrou l(d.verrou);
        const MomentCampagne maintenant = horloge_->Maintenant();
        for (auto& pv : d.voies) {
            VoieCampagne& v = *pv;
            switch (v.etat) {
            case VoieCampagne::Etat::Repos:
                break;
            case VoieCampagne::Etat::Connexion:
                // Closed without QUIT; the worker blocked in the connection fails by itself.
                CouperCanal(*v.client);
                break;
            case VoieCampagne::Etat::Envoi:
                if (!v.arretSignale) {
                    v.arretSignale = true;
                    // Before its end-of-data line, the message is cut; once that line has
                    // left, its reply is waited for.
                    const bool finDeDonneesPartie = !v.client->DemanderArret();
                    if (d.arret)
                        d.Publier([numero = v.numero, nombre = d.ordonnanceur->Nombre()](
                                      EcouteurCampagne& e) { e.ArretEnCours(numero, nombre); });
                    v.echeance = maintenant + (finDeDonneesPartie ? d.limites.reponseFinDeDonnees
                                               : fermeture        ? milliseconds(0)
                                                                  : d.limites.finEnvoiArrete);
                } else if (fermeture && !v.client->FinDeDonneesPartie())
                    v.echeance = maintenant;
                break;
            case VoieCampagne::Etat::Adieu:
                // A server slow to say goodbye is left without waiting long after a stop, and
                // not at all when the window closes.
                v.echeance =
                    std::min(v.echeance,
                             maintenant + (fermeture ? milliseconds(0) : d.limites.finEnvoiArrete));
                break;
            }
        }
    }
    d.reveil.notify_all();
}

MomentCampagne MoteurCampagne::Surveiller() {
    DeroulementCampagne& d = *d_;
    const DeroulementCampagne::Verrou l(d.verrou);
    const MomentCampagne maintenant = horloge_->Maintenant();
    MomentCampagne prochaine = kJamais;
    for (auto& pv : d.voies) {
        VoieCampagne& v = *pv;
        if (v.echeance == kJamais)
            continue;
        if (v.echeance > maintenant) {
            prochaine = std::min(prochaine, v.echeance);
            continue;
        }
        v.echeance = kJamais;
        if (v.etat == VoieCampagne::Etat::Connexion) {
            v.delaiDepasse = true;
            CouperCanal(*v.client);
        } else
            v.client->Canal().Fermer();
    }
    return prochaine;
}
