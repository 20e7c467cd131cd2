/*
 * Carries one keyring request through asynchronous stages, each ending in Finir, which only the
 * first call can settle. Demarrer ends at once with Absent when SansBus() sees no bus; otherwise
 * AuLoin asks, on the Tache thread, whether a keyring service is on the bus, and Presence then
 * builds the QtKeychain job for the request's kind. While the job runs, Surveiller pings the
 * service every kDelaiMs, and Vivant gets the answer, so a live keyring is waited for without
 * limit and a silent one ends as Refusee.
 */
#include "reglages/OperationTrousseau.h"

#include "reglages/BusSession.h"

#include <QFileInfo>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
// The name under which every entry of the program is filed in the keyring.
const QString kService = QStringLiteral("Lettrova");
} // namespace

bool OperationTrousseau::SansBus() {
    const QString adresse = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (adresse.isEmpty())
        return true;
    const QString prefixe = QStringLiteral("unix:path=");
    // Any other address form is not checked here and counts as a bus.
    if (!adresse.startsWith(prefixe))
        return false;
    // The path runs to the first comma: "unix:path=/x/bus,guid=ab" gives "/x/bus"; without a
    // comma, left(-1) keeps the whole rest.
    QString chemin = adresse.mid(prefixe.size());
    chemin = chemin.left(chemin.indexOf(u','));
    return !QFileInfo::exists(chemin);
}

std::unique_ptr<OperationTrousseau> OperationTrousseau::Lire(const QString& entree) {
    // The constructor is private, hence new rather than std::make_unique; Demarrer runs only after
    // the constructor has connected question_.
    std::unique_ptr<OperationTrousseau> op(new OperationTrousseau(Sorte::Lecture, entree, {}));
    op->Demarrer();
    return op;
}

std::unique_ptr<OperationTrousseau> OperationTrousseau::Ecrire(const QString& entree,
                                                               const QString& motDePasse) {
    std::unique_ptr<OperationTrousseau> op(
        new OperationTrousseau(Sorte::Ecriture, entree, motDePasse));
    op->Demarrer();
    return op;
}

std::unique_ptr<OperationTrousseau> OperationTrousseau::Effacer(const QString& entree) {
    std::unique_ptr<OperationTrousseau> op(new OperationTrousseau(Sorte::Effacement, entree, {}));
    op->Demarrer();
    return op;
}

OperationTrousseau::OperationTrousseau(Sorte sorte, QString entree, QString motDePasse)
    : sorte_(sorte), entree_(std::move(entree)), motDePasse_(std::move(motDePasse)) {
    // Every question launched by AuLoin ends here: the answer left in reponse_ goes to whichever
    // member suite_ names at that moment.
    connect(&question_, &Tache::Terminee, this, [this] { (this->*suite_)(*reponse_); });
}

OperationTrousseau::~OperationTrousseau() {
    // A job still waiting for the keyring is let go: it deletes itself whenever it ends.
    if (job_ != nullptr) {
        job_->disconnect(this);
        job_->setAutoDelete(true);
    }
}

void OperationTrousseau::Demarrer() {
    if (SansBus()) {
        // Deferred through the event loop so that Terminee is emitted only after the caller holds
        // the object and can connect to it.
        QTimer::singleShot(0, this, [this] { Finir(Etat::Absent); });
        return;
    }
    AuLoin([] { return BusSession::ServiceTrousseau(kDelaiMs); }, &OperationTrousseau::Presence);
    // A bus that does not answer the check is a keyring that answers nothing.
    QTimer::singleShot(kDelaiMs, this, [this] {
        // An empty service_ after the delay means Presence has not run yet; if it already ended
        // the operation, Finir ignores this.
        if (service_.isEmpty())
            Finir(Etat::Refusee);
    });
}

void OperationTrousseau::Presence(const QString& service) {
    if (etat_ != Etat::EnCours)
        return;
    if (service.isEmpty()) {
        Finir(Etat::Absent);
        return;
    }
    service_ = service;
    QKeychain::Job* job = nullptr;
    switch (sorte_) {
    case Sorte::Lecture:
        job = new QKeychain::ReadPasswordJob(kService);
        break;
    case Sorte::Ecriture: {
        auto* ecriture = new QKeychain::WritePasswordJob(kService);
        ecriture->setTextData(motDePasse_);
        job = ecriture;
        break;
    }
    case Sorte::Effacement:
        job = new QKeychain::DeletePasswordJob(kService);
        break;
    }
    job->setKey(entree_);
    // Kept alive after it finishes so that the handler can still read error() and textData(); the
    // handler or the destructor frees it.
    job->setAutoDelete(false);
    // QtKeychain must not store the password anywhere but the keyring.
    job->setInsecureFallback(false);
    job_ = job;
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        job_ = nullptr;
        const bool reussie =
            job->error() == QKeychain::NoError ||
            (sorte_ == Sorte::Effacement && job->error() == QKeychain::EntryNotFound);
        if (reussie && sorte_ == Sorte::Lecture)
            motDePasse_ = static_cast<QKeychain::ReadPasswordJob*>(job)->textData();
        job->deleteLater();
        Finir(reussie ? Etat::Reussie : Etat::Refusee);
    });
    job->start();
    QTimer::singleShot(kDelaiMs, this, &OperationTrousseau::Surveiller);
}

void OperationTrousseau::AuLoin(std::function<QString()> travail,
                                void (OperationTrousseau::*suite)(const QString&)) {
    auto reponse = std::make_shared<QString>();
    // A fresh string for each question, shared with the worker, so that a question let go with its
    // thread still writes into memory it owns.
    reponse_ = reponse;
    suite_ = suite;
    question_.Lancer(
        [travail = std::move(travail), reponse](Tache::Suivi&) { *reponse = travail(); });
}

void OperationTrousseau::Surveiller() {
    if (etat_ != Etat::EnCours)
        return;
    // A keyring that answers a ping is alive, its question most likely on the screen: waited
    // for. One that does not is let go.
    AuLoin([service =
                service_] { return BusSession::Repond(service, kDelaiMs) ? service : QString(); },
           &OperationTrousseau::Vivant);
}

void OperationTrousseau::Vivant(const QString& service) {
    if (etat_ != Etat::EnCours)
        return;
    if (service.isEmpty())
        Finir(Etat::Refusee);
    else
        QTimer::singleShot(kDelaiMs, this, &OperationTrousseau::Surveiller);
}

void OperationTrousseau::Finir(Etat etat) {
    if (etat_ != Etat::EnCours)
        return;
    etat_ = etat;
    // A failed read leaves MotDePasse() empty; a write keeps the password it was given.
    if (etat != Etat::Reussie && sorte_ == Sorte::Lecture)
        motDePasse_.clear();
    emit Terminee(etat);
}
