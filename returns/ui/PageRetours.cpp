/*
 * The "Retours" page. Relever copies the server settings and `bilan_` into a shared Lecture and
 * runs ReleveRetours::Relever on it in a Tache thread. When the Tache ends, Releve adopts the
 * copy's bilan, but only if the reading succeeded. The two other buttons act on `bilan_`: they
 * update the list files or the Désinscrits, rebuild the tree and rewrite the FichierBilan.
 * `bilan_` is always displayed through Afficher, which also decides which buttons are enabled.
 */
#include "returns/ui/PageRetours.h"

#include "commun/Erreur.h"
#include "commun/ui/Couleur.h"
#include "commun/ui/Dialogues.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/LigneStatut.h"
#include "lists/Desinscrits.h"
#include "reglages/Reglages.h"
#include "returns/FichierBilan.h"
#include "returns/NatureEchec.h"
#include "returns/ProcessusSisimai.h"
#include "returns/ReleveRetours.h"
#include "returns/RetraitListe.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <exception>
#include <functional>
#include <memory>

namespace {
// Example: Nombre(1, "message lu", "messages lus") gives "1 message lu". Both 0 and 1 take the
// singular form.
QString Nombre(qsizetype n, const char* un, const char* plusieurs) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n > 1 ? plusieurs : un));
}

// "Boîte pleine : 5.2.2 Mailbox full"; the status and the server's words alone when the reason
// has no name.
QString Raison(const QString& libelle, const AdresseEnRetour& a) {
    // Example: statut "5.1.1", an empty diagnostic and libellé "Adresse inconnue" give "Adresse
    // inconnue : 5.1.1". With neither status nor diagnostic, the libellé stands alone.
    const QString serveur = (a.statut + u' ' + a.diagnostic).trimmed();
    if (libelle.isEmpty())
        return serveur;
    return serveur.isEmpty() ? libelle : libelle + QStringLiteral(" : ") + serveur;
}

QString Indisponibilite(const AdresseEnRetour& a) {
    QString libelle = LibelleRaison(a.raison);
    if (libelle.isEmpty())
        libelle = QStringLiteral("Indisponible");
    // qMax turns a series of 0 into "depuis 1 campagne".
    return libelle + QStringLiteral(" depuis ") + Nombre(qMax(1, a.serie), "campagne", "campagnes");
}

QTreeWidgetItem* Groupe(QTreeWidgetItem* parent, const QString& titre, qsizetype nombre) {
    return new QTreeWidgetItem(parent, {QStringLiteral("%1 (%2)").arg(titre).arg(nombre)});
}

void AjouterAdresses(QTreeWidgetItem* parent, const QString& titre,
                     const QList<AdresseEnRetour>& adresses,
                     const std::function<QString(const AdresseEnRetour&)>& libelle) {
    // Empty groups are not shown.
    if (adresses.isEmpty())
        return;
    QTreeWidgetItem* groupe = Groupe(parent, titre, adresses.size());
    for (const AdresseEnRetour& a : adresses)
        new QTreeWidgetItem(groupe, {a.adresse, Raison(libelle(a), a)});
}

// Once per kind of refusal: what was refused, how many recipients, the servers' own words.
void AjouterRefus(QTreeWidgetItem* parent, const QList<RefusEnvoi>& refus) {
    // Each kind of refusal gets a row counting its recipients, with the server's answer as a child
    // row.
    for (const RefusEnvoi& r : refus) {
        QString libelle = LibelleRaison(r.raison);
        if (libelle.isEmpty())
            libelle = QStringLiteral("Envoi refusé");
        auto* groupe = new QTreeWidgetItem(
            parent,
            {QStringLiteral("Problème de l'envoi : %1").arg(libelle),
             Nombre(r.destinataires.size(), "destinataire touché", "destinataires touchés")});
        new QTreeWidgetItem(groupe, {QStringLiteral("Réponse du serveur"),
                                     (r.statut + u' ' + r.diagnostic).trimmed()});
    }
}

void AjouterDemandes(QTreeWidget& arbre, const char* titre, const QStringList& adresses) {
    if (adresses.isEmpty())
        return;
    auto* groupe = new QTreeWidgetItem(
        &arbre, {QStringLiteral("%1 (%2)").arg(QString::fromUtf8(titre)).arg(adresses.size())});
    for (const QString& a : adresses)
        new QTreeWidgetItem(groupe, {a});
}
} // namespace

PageRetours::PageRetours(QWidget& page, Services services) : s_(std::move(services)) {
    DisposerRetours(&page, c_);
    s_.gestionnaires.Relier(c_.SpeedButRelever, &QPushButton::clicked,
                            [this] { SpeedButReleverClick(); });
    s_.gestionnaires.Relier(c_.SpeedButRetirerListe, &QPushButton::clicked,
                            [this] { SpeedButRetirerListeClick(); });
    s_.gestionnaires.Relier(c_.SpeedButNePlusEcrire, &QPushButton::clicked,
                            [this] { SpeedButNePlusEcrireClick(); });
    QObject::connect(&tache_, &Tache::Progression, [this](qint64 lus, qint64 total) {
        // The maximum is kept at least 1. With a maximum of 0 a QProgressBar shows a busy
        // indicator instead of a level.
        c_.ProgressBarRetours->setMaximum(static_cast<int>(qMax<qint64>(1, total)));
        c_.ProgressBarRetours->setValue(static_cast<int>(lus));
    });
    QObject::connect(&tache_, &Tache::Terminee, [this](std::exception_ptr echec) {
        // The end of the thread is handled on the window's side through gestionnaires.Executer,
        // which runs Releve.
        s_.gestionnaires.Executer([&] { Releve(echec); });
    });
    // What earlier readings found and the user has not handled yet.
    try {
        // If the saved bilan cannot be read, the error is shown and the page starts with an empty
        // bilan.
        bilan_ = FichierBilan::Lire(s_.repertoire);
    } catch (const Erreur& e) {
        Etat(e.Message(), true);
    }
    Afficher();
}

ServeurIMAP PageRetours::Serveur() const {
    const Reglages& r = s_.reglages;
    ServeurIMAP s;
    s.hote = r.ValIMAPServeur.trimmed();
    s.port = r.ValIMAPPort.Exiger();
    // Port 143 means STARTTLS. Any other port, for example 993, means TLS from the first byte.
    s.implicite = s.port != 143;
    // Empty IMAP credentials fall back to the SMTP ones.
    s.utilisateur = r.ValIMAPUser.isEmpty() ? r.ValSMTPUser : r.ValIMAPUser;
    s.motDePasse = r.ValIMAPPassword.isEmpty() ? r.ValSMTPPassword : r.ValIMAPPassword;
    if (!s.hote.isEmpty())
        s.empreinteConnue = s_.Fichier().Empreinte(s.hote, s.port);
    return s;
}

void PageRetours::SpeedButReleverClick() {
    // A click while a reading is running does nothing.
    if (tache_.EnCours())
        return;
    const ServeurIMAP serveur = Serveur();
    // Copied for the reading's thread: "Paramètres" may be saved meanwhile.
    const QString desinscription = s_.reglages.ValDesinscription;
    // The record is the reading's until it ends.
    for (QPushButton* b : {c_.SpeedButRelever, c_.SpeedButRetirerListe, c_.SpeedButNePlusEcrire})
        b->setEnabled(false);
    c_.ProgressBarRetours->setValue(0);
    Etat(QStringLiteral("Lecture de la boîte aux lettres de %1...").arg(serveur.hote), false);
    // Written by the reading's thread until it ends; the window's reading of it comes after.
    auto lecture = std::make_shared<Lecture>(Lecture{serveur, bilan_, {}});
    lecture_ = lecture;
    tache_.Lancer([lecture, desinscription, repertoire = s_.repertoire](Tache::Suivi& suivi) {
        lecture->releve = ReleveRetours::Relever(lecture->serveur, repertoire, desinscription,
                                                 ProcessusSisimai::Script(), lecture->bilan,
                                                 [&](int lus, int total) {
                                                     // Returning false after a cancellation tells the
                                                     // reading to stop.
                                                     suivi.Progresser(lus, total);
                                                     return !suivi.Annulee();
                                                 });
    });
}

bool PageRetours::Fermer() {
    tache_.Annuler();
    // The return value tells the caller whether the thread is still running. When it has ended,
    // Releve calls ApresFin once `s_.fermeture` is set.
    return tache_.EnCours();
}

void PageRetours::Releve(std::exception_ptr echec) {
    const ServeurIMAP& serveur = lecture_->serveur;
    const ReleveRetours::Releve& releve = lecture_->releve;
    // Only Relever is re-enabled here. The other two buttons are re-enabled by Afficher, according
    // to the bilan.
    c_.SpeedButRelever->setEnabled(true);
    if (s_.fermeture) {
        if (ApresFin)
            ApresFin();
        return;
    }
    // On failure this still redraws from the unchanged `bilan_`, which re-enables the other
    // buttons.
    Afficher();
    try {
        // Only Erreur is caught here. Any other exception type leaves this method.
        if (echec)
            std::rethrow_exception(echec);
    } catch (const Erreur& e) {
        Etat(e.Message(), true);
        return;
    }
    // The server's fingerprint is pinned only after a reading that succeeded.
    if (!releve.empreinteAEpingler.isEmpty())
        s_.Fichier().EcrireEmpreinte(serveur.hote, serveur.port, releve.empreinteAEpingler);
    // Adopted only on success. After a failure, `bilan_` keeps what it held before the click.
    bilan_ = std::move(lecture_->bilan);
    c_.ProgressBarRetours->setMaximum(qMax(1, releve.lus));
    c_.ProgressBarRetours->setValue(releve.lus);
    Afficher();
    // Unavailable addresses are counted one per address, and refusals one per recipient touched,
    // summed over the campaigns.
    qsizetype indisponibles = 0, refus = 0;
    for (const RetoursCampagne& c : bilan_.campagnes) {
        indisponibles += c.indisponibles.size();
        for (const RefusEnvoi& r : c.refus)
            refus += r.destinataires.size();
    }
    const QString messagesLus = Nombre(releve.lus, "message lu", "messages lus");
    QString texte =
        QStringLiteral("%1 : %2, %3, %4, %5, %6, %7.")
            .arg(messagesLus,
                 Nombre(bilan_.Definitifs().size(), "adresse à retirer", "adresses à retirer"),
                 Nombre(indisponibles, "adresse indisponible", "adresses indisponibles"),
                 Nombre(refus, "envoi refusé", "envois refusés"),
                 Nombre(bilan_.desinscriptions.size(), "demande de désinscription",
                        "demandes de désinscription"),
                 Nombre(bilan_.plaintes.size(), "plainte pour spam", "plaintes pour spam"),
                 Nombre(bilan_.reponsesAutomatiques, "réponse automatique ignorée",
                        "réponses automatiques ignorées"));
    // Without the library, most plain-text bounces go unread: the user must know it.
    if (releve.sisimai.isEmpty())
        texte += QStringLiteral(" Sisimai (paquet libsisimai-perl) est absent : seules les "
                                "notifications au format standard (RFC 3464) ont été comprises.");
    // The status bar gets the short summary, while the label keeps the full text.
    Etat(texte, false, QStringLiteral("Retours relevés : %1.").arg(messagesLus));
}

void PageRetours::SpeedButRetirerListeClick() {
    const qsizetype nombre = bilan_.Definitifs().size();
    if (nombre == 0) {
        s_.statut.AfficheStatut(QStringLiteral("Aucune adresse en échec définitif à retirer."),
                                Couleur::Rouge);
        return;
    }
    // Nothing is changed unless the user confirms.
    if (!s_.dialogues.QuestionPrudente(
            QStringLiteral("Retirer de leur liste %1 ? Elles seront gardées dans le fichier "
                           "« .retirees » à côté de chaque liste.")
                .arg(Nombre(nombre, "adresse en échec définitif", "adresses en échec définitif"))))
        return;
    QStringList retirees;
    for (const RetoursCampagne& c : std::as_const(bilan_.campagnes)) {
        QStringList adresses;
        for (const AdresseEnRetour& a : c.definitifs)
            adresses << a.adresse;
        // An unavailable address whose series has reached kSerieProposee is removed along with the
        // dead ones.
        for (const AdresseEnRetour& a : c.indisponibles)
            if (a.serie >= BilanRetours::kSerieProposee)
                adresses << a.adresse;
        const QString liste = QDir(s_.repertoire).filePath(c.campagne.liste);
        // A missing list file is skipped. Its addresses are still added to `retirees`, so the
        // bilan drops them either way.
        if (QFile::exists(liste))
            RetraitListe::Retirer(liste, adresses);
        retirees += adresses;
    }
    // The bilan is changed, redrawn and then saved, so the file matches what the tree shows.
    bilan_.RetirerDefinitifs(retirees);
    Afficher();
    FichierBilan::Ecrire(s_.repertoire, bilan_);
    if (s_.listesModifiees)
        s_.listesModifiees();
    s_.statut.AfficheStatut(QStringLiteral("%1 de la liste.")
                                .arg(Nombre(nombre, "adresse retirée", "adresses retirées")),
                            Couleur::Vert);
}

void PageRetours::SpeedButNePlusEcrireClick() {
    QStringList adresses = bilan_.Demandes();
    // Requests come first and dead addresses are added after them, without repeats, ignoring case.
    // For example, "A@x" among the requests and "a@x" among the dead give one entry.
    for (const QString& a : bilan_.Definitifs())
        if (!adresses.contains(a, Qt::CaseInsensitive))
            adresses << a;
    if (adresses.isEmpty()) {
        s_.statut.AfficheStatut(QStringLiteral("Aucune adresse à ajouter aux Désinscrits."),
                                Couleur::Rouge);
        return;
    }
    if (!s_.dialogues.QuestionPrudente(
            QStringLiteral("Ne plus jamais écrire à %1 (demandes de désinscription, plaintes et "
                           "adresses à retirer) ?")
                .arg(Nombre(adresses.size(), "adresse", "adresses"))))
        return;
    // The status message reports Ajouter's count, not the number of addresses asked for.
    const int ajoutees = Desinscrits(s_.repertoire).Ajouter(adresses);
    // Requests and complaints are cleared. Dead addresses stay in the bilan until Retirer removes
    // them.
    bilan_.desinscriptions.clear();
    bilan_.plaintes.clear();
    Afficher();
    FichierBilan::Ecrire(s_.repertoire, bilan_);
    s_.statut.AfficheStatut(QStringLiteral("%1 aux Désinscrits.")
                                .arg(Nombre(ajoutees, "adresse ajoutée", "adresses ajoutées")),
                            Couleur::Vert);
}

void PageRetours::Afficher() {
    QTreeWidget& arbre = *c_.TreeRetours;
    // The tree is rebuilt whole from `bilan_` on every call.
    arbre.clear();
    for (const RetoursCampagne& c : bilan_.campagnes) {
        auto* campagne = new QTreeWidgetItem(
            &arbre, {QStringLiteral("« %1 »").arg(c.campagne.sujet),
                     QStringLiteral("%1, le %2")
                         .arg(c.campagne.liste,
                              c.campagne.debut.toString(QStringLiteral("dd/MM/yyyy hh:mm")))});
        AjouterAdresses(campagne, QStringLiteral("Adresses mortes"), c.definitifs,
                        [](const AdresseEnRetour& a) { return LibelleRaison(a.raison); });
        AjouterAdresses(campagne, QStringLiteral("Indisponibles pour l'instant"), c.indisponibles,
                        Indisponibilite);
        AjouterAdresses(campagne, QStringLiteral("Retardés, le serveur réessaie"), c.temporaires,
                        [](const AdresseEnRetour&) { return QString(); });
        AjouterRefus(campagne, c.refus);
    }
    AjouterDemandes(arbre, "Demandes de désinscription", bilan_.desinscriptions);
    AjouterDemandes(arbre, "Plaintes pour spam", bilan_.plaintes);
    arbre.expandAll();
    // The buttons follow the bilan: Retirer needs a dead address, and Ne plus écrire needs a dead
    // address or a request.
    c_.SpeedButRetirerListe->setEnabled(!bilan_.Definitifs().isEmpty());
    c_.SpeedButNePlusEcrire->setEnabled(!bilan_.Definitifs().isEmpty() ||
                                        !bilan_.Demandes().isEmpty());
}

void PageRetours::Etat(const QString& texte, bool echec, const QString& resume) {
    c_.LabEtatRetours->setText(texte);
    c_.LabEtatRetours->setStyleSheet(echec ? QStringLiteral("color: red;") : QString());
    // When `resume` is empty, the status bar shows the label's text.
    s_.statut.AfficheStatutFixe(resume.isEmpty() ? texte : resume,
                                echec ? Couleur::Rouge : Couleur::Noir);
}
