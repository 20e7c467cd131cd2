/*
 * Finds the sender's SMTP server from the domain of the sender address. This happens when the user
 * clicks "Trouver", or by itself when the address field is left while the server field is empty.
 * DecouverteServeur answers asynchronously, and its Trouve and Introuvable signals are run through
 * the handler runner. demande_ records whether the user asked for the search, which decides
 * whether a found server may override what was typed and how loudly a failure is shown. A found
 * server fills the fields only after the user accepts it, and any provider limits are then offered
 * in a second question.
 */
#include "app/ui/parametres/DecouverteParametres.h"

#include "app/ui/parametres/ControlesConnexion.h"
#include "app/ui/parametres/ControlesParametres.h"
#include "commun/ui/Dialogues.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/LigneStatut.h"
#include "reglages/Reglages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Aucune, and any value the switch does not list, falls through to the final "no secure
// connection" wording.
QString TexteSecurite(SecuriteServeur s) {
    switch (s) {
    case SecuriteServeur::TLSImplicite:
        return QStringLiteral("connexion sécurisée TLS dès le premier octet");
    case SecuriteServeur::STARTTLS:
        return QStringLiteral("connexion sécurisée TLS (STARTTLS)");
    case SecuriteServeur::Aucune:
        break;
    }
    return QStringLiteral("sans connexion sécurisée");
}
} // namespace

DecouverteParametres::DecouverteParametres(const ServicesConnexion& s, const Reglages& actifs)
    : s_(s), c_(s.c), actifs_(actifs) {
    s.gestionnaires.Relier(s.connexion.SpeedButTrouverServeur, &QPushButton::clicked,
                           [this] { SpeedButTrouverServeurClick(); });
    s.gestionnaires.Relier(s.c.EditMailEXP, &QLineEdit::editingFinished,
                           [this] { EditMailEXPExit(); });
    // decouverte_ is the context object, so Qt drops these connections when it is destroyed.
    QObject::connect(&decouverte_, &DecouverteServeur::Trouve, &decouverte_,
                     [this](const ServeurTrouve& trouve) {
                         s_.gestionnaires.Executer([&] { Trouve(trouve); });
                     });
    QObject::connect(
        &decouverte_, &DecouverteServeur::Introuvable, &decouverte_,
        [this](const QString& t) { s_.gestionnaires.Executer([&] { Introuvable(t); }); });
}

void DecouverteParametres::SpeedButTrouverServeurClick() {
    // An address with no domain gives nothing to search, so the button only explains this, in red.
    if (DecouverteServeur::Domaine(c_.EditMailEXP->text()).isEmpty()) {
        s_.statut.AfficheStatut(QStringLiteral("Saisissez d'abord l'adresse de l'expéditeur "
                                               "(« Adresse EXP. ») : son domaine dit où chercher."),
                                Couleur::Rouge);
        return;
    }
    Chercher(true);
}

void DecouverteParametres::EditMailEXPExit() {
    const QString adresse = c_.EditMailEXP->text().trimmed();
    // The automatic search is skipped in four cases: a server is already typed, the address equals
    // the last one searched automatically, the address has no domain, or a search is running.
    // derniereAdresse_ is updated only here, so each new address triggers at most one automatic
    // search.
    if (!c_.EditSMTPServeur->text().trimmed().isEmpty() || adresse == derniereAdresse_ ||
        DecouverteServeur::Domaine(adresse).isEmpty() || decouverte_.EnCours())
        return;
    derniereAdresse_ = adresse;
    Chercher(false);
}

void DecouverteParametres::Chercher(bool demande) {
    demande_ = demande;
    // The button stays disabled until Trouve or Introuvable enables it again, and a fixed status
    // line is shown in the meantime.
    s_.connexion.SpeedButTrouverServeur->setEnabled(false);
    s_.statut.AfficheStatutFixe(QStringLiteral("Recherche du serveur d'envoi de %1…")
                                    .arg(DecouverteServeur::Domaine(c_.EditMailEXP->text())),
                                Couleur::Noir);
    // Read at each search: the settings are read after the page is made.
    decouverte_.ServeurDNS = QHostAddress(actifs_.ValServeurDNS);
    decouverte_.Chercher(c_.EditMailEXP->text());
}

void DecouverteParametres::Trouve(const ServeurTrouve& s) {
    s_.connexion.SpeedButTrouverServeur->setEnabled(true);
    // Found by itself while the user typed a server meanwhile: the user's stands.
    if (!demande_ && !c_.EditSMTPServeur->text().trimmed().isEmpty()) {
        s_.statut.ViderStatut(true);
        return;
    }
    // The question lists the host, the port, the security wording and where the server was found.
    // The connection text is added only when there is one.
    QString question = QStringLiteral("Serveur d'envoi trouvé : %1, port %2, %3.\n%4")
                           .arg(s.Hote)
                           .arg(s.Port)
                           .arg(TexteSecurite(s.Securite), s.TexteOrigine());
    if (!s.TexteConnexion().isEmpty())
        question += QStringLiteral("\n\n") + s.TexteConnexion();
    question += QStringLiteral("\n\nRemplir « Serveur: », « Port: » et la case TLS avec ces "
                               "valeurs ?");
    // If the user declines, no field changes and only the status line says so.
    if (!s_.dialogues.Question(question)) {
        s_.statut.AfficheStatut(QStringLiteral("Serveur trouvé non retenu."), Couleur::Noir);
        return;
    }
    c_.EditSMTPServeur->setText(s.Hote);
    c_.EditSMTPPort->setText(QString::number(s.Port));
    // Both TLS from the first byte and STARTTLS tick the TLS box; only Aucune leaves it unticked.
    c_.CheckBoxTLS->setChecked(s.Securite != SecuriteServeur::Aucune);
    // Most providers take the whole address as the user name.
    if (c_.EditSMTPUser->text().isEmpty())
        c_.EditSMTPUser->setText(c_.EditMailEXP->text().trimmed());
    // The fields are filled but nothing is saved; the status line asks the user to test and then
    // save.
    s_.statut.AfficheStatut(QStringLiteral("Serveur d'envoi rempli : %1, port %2. Vérifiez-le avec "
                                           "« Tester la connexion », puis « Enregistrer ».")
                                .arg(s.Hote)
                                .arg(s.Port),
                            Couleur::Vert);
    ProposerLimites(s);
}

void DecouverteParametres::ProposerLimites(const ServeurTrouve& s) {
    if (s.TexteLimites().isEmpty())
        return;
    if (!s_.dialogues.Question(s.TexteLimites() +
                               QStringLiteral("\n\nLes reprendre dans « Par heure: » et « Par "
                                              "jour: » ?")))
        return;
    // Only a limit above zero is copied, so a zero leaves the matching counter as it was.
    if (s.Fournisseur->MessagesParHeure > 0)
        c_.SpinEditMessagesHeure->setValue(s.Fournisseur->MessagesParHeure);
    if (s.Fournisseur->MessagesParJour > 0)
        c_.SpinEditMessagesJour->setValue(s.Fournisseur->MessagesParJour);
}

void DecouverteParametres::Introuvable(const QString& texte) {
    s_.connexion.SpeedButTrouverServeur->setEnabled(true);
    // A failure shows in red only when the user asked for the search; an automatic miss shows in
    // black.
    s_.statut.AfficheStatut(texte, demande_ ? Couleur::Rouge : Couleur::Noir);
}
