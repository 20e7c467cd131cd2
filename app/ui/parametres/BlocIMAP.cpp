/*
 * Runs the IMAP mailbox block of the settings page: four fields that show the active settings and
 * are saved into the settings file together with the page's own save. The IMAP password goes to or
 * comes from the desktop keyring through PageParametres' queue of keyring operations. When no IMAP
 * server is saved, the server field shows a guess derived from the SMTP server. A DNS-based search
 * (ChercherServeur) may replace that guess while the user has not typed over it. The block shares
 * the page's Enregistrer and Annuler buttons, and it reads their enabled state to know whether
 * changes are still pending.
 */
#include "app/ui/parametres/BlocIMAP.h"

#include "app/ui/parametres/PageParametres.h"
#include "commun/ui/Fabrique.h"
#include "commun/ui/Gestionnaires.h"
#include "reglages/FichierReglages.h"
#include "reglages/OperationTrousseau.h"
#include "reglages/Reglages.h"
#include "returns/PropositionIMAP.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

using namespace Fabrique;

BlocIMAP::BlocIMAP(QWidget& page, QTabWidget& onglets, Gestionnaires& gestionnaires,
                   Reglages& actifs, QString cheminParametres, PageParametres& parametres,
                   QPushButton& enregistrer, QPushButton& annuler)
    : actifs_(actifs), cheminParametres_(std::move(cheminParametres)), parametres_(parametres),
      enregistrer_(enregistrer), annuler_(annuler) {
    QWidget* p = &page;
    Police(Etiquette(p, "LabTitreIMAP", QStringLiteral("Boîte des retours (IMAP) :"), 343, 212),
           QStringLiteral("Tahoma"), 8, true);
    c_.EditIMAPServeur = Decrit(Etiquette(p, "", QStringLiteral("Serveur &IMAP:"), 343, 238),
                                Champ(p, "EditIMAPServeur", 430, 234, 160, 21));
    c_.EditIMAPPort = Decrit(Etiquette(p, "", QStringLiteral("Port:"), 598, 238),
                             Champ(p, "EditIMAPPort", 630, 234, 53, 21));
    // The port accepts only digits, and it may be empty; the text is only parsed by
    // PortSMTP::Depuis at save time.
    c_.EditIMAPPort->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), c_.EditIMAPPort));
    c_.EditIMAPPort->setToolTip(QStringLiteral("993 : TLS dès la connexion ; 143 : STARTTLS"));
    c_.EditIMAPUser = Decrit(Etiquette(p, "", QStringLiteral("Utilisateur:"), 343, 264),
                             Champ(p, "EditIMAPUser", 430, 260, 253, 21));
    c_.EditIMAPPassword = Decrit(Etiquette(p, "", QStringLiteral("Mot de Passe:"), 343, 290),
                                 Champ(p, "EditIMAPPassword", 430, 286, 253, 21));
    c_.EditIMAPPassword->setEchoMode(QLineEdit::Password);
    // An empty user or password field shows a placeholder that points to the SMTP value.
    for (QLineEdit* champ : {c_.EditIMAPUser, c_.EditIMAPPassword})
        champ->setPlaceholderText(QStringLiteral("Celui du SMTP"));
    // Any edit of these four fields by the user marks the page as modified, so it can then be
    // saved or restored.
    for (QLineEdit* champ :
         {c_.EditIMAPServeur, c_.EditIMAPPort, c_.EditIMAPUser, c_.EditIMAPPassword})
        gestionnaires.Relier(champ, &QLineEdit::textEdited, [this] { parametres_.Modifie(); });
    // After the page's own handlers: it saved when it left its buttons disabled.
    gestionnaires.Relier(&enregistrer, &QPushButton::clicked, [this] {
        // If Annuler is still enabled, the page's save did not go through, so the block saves
        // nothing either.
        if (!annuler_.isEnabled())
            Enregistrer();
    });
    // Annuler puts the active settings back into the fields, which drops whatever was typed and
    // not saved.
    gestionnaires.Relier(&annuler, &QPushButton::clicked, [this] { Afficher(); });
    // The search answers asynchronously; ServeurTrouve decides whether its answer still applies.
    QObject::connect(&decouverte_, &DecouverteIMAP::Trouve,
                     [this](const QString& hote, quint16 port) { ServeurTrouve(hote, port); });
    // The guess follows an SMTP server saved meanwhile; what the user typed and did not save
    // yet stays.
    gestionnaires.Relier(&onglets, &QTabWidget::currentChanged, [this, &onglets, &page] {
        // The fields are refreshed only when this page becomes the current one and has no pending
        // changes.
        if (onglets.currentWidget() == &page && !annuler_.isEnabled())
            Afficher();
    });
}

void BlocIMAP::Afficher() {
    const Reglages& r = actifs_;
    // With no IMAP server saved, the field shows ProposerServeurIMAP's suggestion based on the
    // SMTP server. The tooltip asking the user to check and save appears only when that suggestion
    // is not empty.
    const bool propose = r.ValIMAPServeur.isEmpty();
    c_.EditIMAPServeur->setText(propose ? ProposerServeurIMAP(r.ValSMTPServeur) : r.ValIMAPServeur);
    c_.EditIMAPServeur->setToolTip(
        propose && !c_.EditIMAPServeur->text().isEmpty()
            ? QStringLiteral("Proposé d'après le serveur SMTP : vérifiez-le, puis enregistrez.")
            : QString());
    // The port is shown as the text that was stored, not rebuilt from a number.
    c_.EditIMAPPort->setText(r.ValIMAPPort.Texte);
    c_.EditIMAPUser->setText(r.ValIMAPUser);
    c_.EditIMAPPassword->setText(r.ValIMAPPassword);
}

void BlocIMAP::Enregistrer() {
    // The copy starts from the active settings, so fields outside this block reach EcrireIMAP
    // unchanged.
    Reglages saisis = actifs_;
    // The server and the user are trimmed, while the password is kept exactly as typed.
    saisis.ValIMAPServeur = c_.EditIMAPServeur->text().trimmed();
    saisis.ValIMAPPort = PortSMTP::Depuis(c_.EditIMAPPort->text());
    saisis.ValIMAPUser = c_.EditIMAPUser->text().trimmed();
    saisis.ValIMAPPassword = c_.EditIMAPPassword->text();
    // A file without the block stays so while the block is left as it was.
    if (saisis.ValIMAPServeur == actifs_.ValIMAPServeur &&
        saisis.ValIMAPPort.Texte == actifs_.ValIMAPPort.Texte &&
        saisis.ValIMAPUser == actifs_.ValIMAPUser &&
        saisis.ValIMAPPassword == actifs_.ValIMAPPassword)
        return;
    FichierReglages fichier(cheminParametres_);
    // The keyring entry that the file names is read before the write, because after it the file
    // may no longer name that entry.
    const bool nouveauMotDePasse = saisis.ValIMAPPassword != actifs_.ValIMAPPassword;
    const QString ancienneEntree = fichier.AuTrousseau(FichierReglages::Secret::IMAP)
                                       ? fichier.EntreeTrousseau(FichierReglages::Secret::IMAP)
                                       : QString();
    // Without a session bus there is no keyring to wait for: the file, as before there were.
    const bool trousseau = !OperationTrousseau::SansBus();
    // The last flag is true when the password changed and either no keyring is reachable or the
    // new password is empty. Otherwise a changed password is left to EnregistrerMotDePasse below.
    fichier.EcrireIMAP(actifs_, saisis,
                       nouveauMotDePasse && (!trousseau || saisis.ValIMAPPassword.isEmpty()));
    // Once the server is saved it is no longer a suggestion, so the tooltip that said so is
    // removed.
    c_.EditIMAPServeur->setToolTip(QString());
    if (nouveauMotDePasse && trousseau)
        EnregistrerMotDePasse(ancienneEntree);
}

void BlocIMAP::EnregistrerMotDePasse(const QString& ancienneEntree) {
    using Secret = FichierReglages::Secret;
    // The password is taken from the active settings, not from the field; Enregistrer calls this
    // only after EcrireIMAP.
    const QString motDePasse = actifs_.ValIMAPPassword;
    if (motDePasse.isEmpty()) {
        // The file no longer names the entry: removing it is only tidying.
        if (!ancienneEntree.isEmpty())
            parametres_.AttendreTrousseau(
                [ancienneEntree] { return OperationTrousseau::Effacer(ancienneEntree); },
                [](OperationTrousseau&) {});
        return;
    }
    // The entry name is read after the save, from the file as it was just rewritten.
    const QString entree = FichierReglages(cheminParametres_).EntreeTrousseau(Secret::IMAP);
    parametres_.AttendreTrousseau(
        [entree, motDePasse] { return OperationTrousseau::Ecrire(entree, motDePasse); },
        [this, entree, motDePasse](OperationTrousseau& op) {
            // When the write answers, ApresEcritureTrousseau turns the operation's state into
            // where the password ended up, and the page shows that on the status line.
            parametres_.MontrerEnregistrement(
                FichierReglages(cheminParametres_)
                    .ApresEcritureTrousseau(Secret::IMAP, op.EtatActuel(), entree, motDePasse));
        });
}

// This acts only when the file keeps the IMAP password in the keyring. Without a session bus, the
// password is reported as unread at once instead of being queued.
void BlocIMAP::LireMotDePasse() {
    const FichierReglages fichier(cheminParametres_);
    if (!fichier.AuTrousseau(FichierReglages::Secret::IMAP))
        return;
    if (OperationTrousseau::SansBus()) {
        parametres_.MontrerNonLu(QStringLiteral("Mot de passe IMAP"));
        return;
    }
    parametres_.AttendreTrousseau(
        [entree = fichier.EntreeTrousseau(FichierReglages::Secret::IMAP)] {
            return OperationTrousseau::Lire(entree);
        },
        [this](OperationTrousseau& op) { MotDePasseLu(op); });
}

void BlocIMAP::MotDePasseLu(OperationTrousseau& op) {
    // On any state other than success, the field keeps its text and the page reports that it could
    // not read the password.
    if (op.EtatActuel() != OperationTrousseau::Etat::Reussie) {
        parametres_.MontrerNonLu(QStringLiteral("Mot de passe IMAP"));
        return;
    }
    actifs_.ValIMAPPassword = op.MotDePasse();
    // The field is filled as read, not as typed, so the page does not count as modified.
    parametres_.RemplirDepuisTrousseau(*c_.EditIMAPPassword, actifs_.ValIMAPPassword);
}

// The search runs only while no IMAP server is saved. devine_ keeps the field's text at launch, so
// the answer can tell whether the user typed over it.
void BlocIMAP::ChercherServeur(const QString& adresse) {
    if (!actifs_.ValIMAPServeur.isEmpty())
        return;
    devine_ = c_.EditIMAPServeur->text();
    // The DNS server is taken from the active settings at each search.
    decouverte_.ServeurDNS = QHostAddress(actifs_.ValServeurDNS);
    decouverte_.Chercher(adresse);
}

void BlocIMAP::ServeurTrouve(const QString& hote, quint16 port) {
    // The answer replaces the guess only while the user has not typed over it.
    if (!actifs_.ValIMAPServeur.isEmpty() || c_.EditIMAPServeur->text() != devine_)
        return;
    c_.EditIMAPServeur->setText(hote);
    c_.EditIMAPPort->setText(QString::number(port));
    c_.EditIMAPServeur->setToolTip(DecouverteIMAP::TexteOrigine());
    // Both buttons are enabled as an edit would enable them, so the user can save or drop the
    // found server; nothing is saved here.
    enregistrer_.setEnabled(true);
    annuler_.setEnabled(true);
}
