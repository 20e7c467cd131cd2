/*
 * Lays out the settings page's controls at fixed pixel positions and stores them in
 * ControlesParametres for the page and its helpers. The left column holds the SMTP fields, the TLS
 * and pipelining boxes, the pace counters, the sender and unsubscribe fields, the HTML options and
 * the save and cancel buttons. The right column holds the read-only server help, then the hourly
 * and daily quotas and the pinned-certificate area. Between the help (y 0 to 205) and the quotas
 * (y 318), the right column stays free for BlocIMAP, which places its fields from y 212.
 */
#include "app/ui/parametres/DispositionParametres.h"

#include "app/ui/parametres/ControlesParametres.h"
#include "commun/ui/Fabrique.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTextEdit>

using namespace Fabrique;

namespace {
// A count of the pace row, from 0, which reads "Sans limite".
QSpinBox* Compteur(QWidget* p, const char* nom, int x, int y, int largeur, int maximum,
                   const QString& aide) {
    // Every counter built here starts at 0, and 0 shows "Sans limite" instead of the digit, so a
    // zero in these counters means no limit.
    auto* c = Creer<QSpinBox>(p, nom, x, y, largeur, 21);
    c->setRange(0, maximum);
    c->setSpecialValueText(QStringLiteral("Sans limite"));
    c->setToolTip(aide);
    return c;
}
} // namespace

void DisposerParametres(QWidget* p, ControlesParametres& f) {
    Police(Etiquette(p, "", QStringLiteral("Paramètre SMTP:"), 13, 24, -1, 16),
           QStringLiteral("Tahoma"), 10, true);
    f.EditSMTPServeur = Decrit(Etiquette(p, "", QStringLiteral("&Serveur:"), 13, 68),
                               Champ(p, "EditSMTPServeur", 97, 64, 149, 21));
    f.EditSMTPPort = Decrit(Etiquette(p, "", QStringLiteral("&Port:"), 13, 100),
                            Champ(p, "EditSMTPPort", 97, 96, 64, 21));
    // The port accepts only digits and may be left empty.
    f.EditSMTPPort->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), f.EditSMTPPort));
    f.EditSMTPUser = Decrit(Etiquette(p, "", QStringLiteral("&Utilisateur:"), 13, 132),
                            Champ(p, "EditSMTPUser", 97, 128, 149, 21));
    f.EditSMTPPassword = Decrit(Etiquette(p, "", QStringLiteral("&Mot de Passe:"), 13, 164),
                                Champ(p, "EditSMTPPassword", 97, 160, 149, 21));
    f.EditSMTPPassword->setEchoMode(QLineEdit::Password);
    f.EditSMTPPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 88;"));
    const QString expediteur = QStringLiteral("Adresse de l'expediteur");
    QLabel* exp = Etiquette(p, "", QStringLiteral("Adresse E&XP.:"), 13, 196);
    exp->setToolTip(expediteur);
    f.EditMailEXP = Decrit(exp, Champ(p, "EditMailEXP", 97, 192, 216, 21));
    f.EditMailEXP->setToolTip(expediteur);
    f.CheckBoxTLS = Case(p, "CheckBoxTLS", QStringLiteral("Connection Sécurisé T&LS (Type Gmail)"),
                         13, 232, 220, 17);
    f.CheckBoxPipelining =
        Case(p, "CheckBoxPipelining", QStringLiteral("Pipelinin&g"), 240, 232, 90, 17);
    f.CheckBoxPipelining->setToolTip(QStringLiteral(
        "Envoyer les commandes d'un message d'un seul bloc quand le serveur le permet"));
    // The pace of a campaign, on one row: messages per minute, messages per connection.
    f.SpinEditMessagesMinute =
        Decrit(Etiquette(p, "", QStringLiteral("Par mi&nute:"), 13, 262),
               Compteur(p, "SpinEditMessagesMinute", 80, 258, 78, 100000,
                        QStringLiteral("Messages envoyés par minute au plus (Sans limite : 0)")));
    f.SpinEditMessagesConnexion =
        Decrit(Etiquette(p, "", QStringLiteral("Par &connexion:"), 166, 262),
               Compteur(p, "SpinEditMessagesConnexion", 252, 258, 78, 1000000,
                        QStringLiteral("Messages par connexion, puis une nouvelle connexion (Sans "
                                       "limite : 0)")));
    // The connections of a campaign, under the messages per connection.
    f.SpinEditConnexions = Decrit(Etiquette(p, "", QStringLiteral("C&onnexions:"), 166, 286),
                                  Creer<QSpinBox>(p, "SpinEditConnexions", 252, 282, 78, 21));
    // The range starts at 1, so this counter has no "Sans limite" value.
    f.SpinEditConnexions->setRange(1, 8);
    f.SpinEditConnexions->setToolTip(
        QStringLiteral("Connexions ouvertes en même temps pour envoyer une campagne (1 à 8)"));
    // Below the page's own settings and above its buttons.
    f.EditNomExpediteur = Decrit(Etiquette(p, "", QStringLiteral("Nom de l'expé&diteur:"), 13, 343),
                                 Champ(p, "EditNomExpediteur", 150, 339, 180, 20));
    f.EditDesinscription =
        Decrit(Etiquette(p, "", QStringLiteral("Adresse de désinscription:"), 13, 364),
               Champ(p, "EditDesinscription", 150, 360, 180, 20));
    f.EditDesinscription->setToolTip(
        QStringLiteral("Une adresse mailto: ou https:, ou rien pour aucun lien"));
    // This title shares its row (y 284) with the connections counter on the right half of the
    // column.
    Police(Etiquette(p, "", QStringLiteral("Fichier Html:"), 13, 284), QStringLiteral("Tahoma"), 8,
           true);
    f.CheckBoxChargeHtmlAuto =
        Case(p, "CheckBoxChargeHtmlAuto",
             QStringLiteral("C&hargement automatique du dernier fichier HTML utilisé."), 24, 304,
             306, 17);
    f.CheckBoxJoindreImages =
        Case(p, "CheckBoxJoindreImages", QStringLiteral("&Joindre les images locales au message"),
             24, 321, 306, 17);
    f.CheckBoxJoindreImages->setToolTip(
        QStringLiteral("Les images de la page prises sur cet ordinateur voyagent dans le message"));
    f.SpeedButAnnulerServeur =
        Bouton(p, "SpeedButAnnulerServeur", QStringLiteral("&Annuler"), 62, 382, 129, 22, false);
    f.SpeedButEnrServeur =
        Bouton(p, "SpeedButEnrServeur", QStringLiteral("&Enregistrer"), 203, 382, 129, 22, false);

    // The help leaves the room under it to the mailbox's block (BlocIMAP).
    QFrame* aide = Panneau(p, "PanelAideServeur", 337, 0, 351, 205);
    aide->setFrameShape(QFrame::NoFrame);
    // The help text fills its frame exactly, at the same 351 by 205 size.
    f.RichEditAideServeur = Creer<QTextEdit>(aide, "RichEditAideServeur", 0, 0, 351, 205);
    // The quotas, under the help: the left half has no row left beside "Par minute:".
    f.SpinEditMessagesHeure = Decrit(
        Etiquette(p, "", QStringLiteral("Par heure:"), 343, 322),
        Compteur(p, "SpinEditMessagesHeure", 405, 318, 90, 10000000,
                 QStringLiteral("Messages envoyés par heure au plus, toutes campagnes comprises "
                                "(Sans limite : 0)")));
    f.SpinEditMessagesJour = Decrit(
        Etiquette(p, "", QStringLiteral("Par jour:"), 513, 322),
        Compteur(p, "SpinEditMessagesJour", 593, 318, 90, 100000000,
                 QStringLiteral("Messages envoyés par jour au plus, toutes campagnes comprises "
                                "(Sans limite : 0)")));
    f.RichEditAideServeur->setReadOnly(true);
    Nommer(f.RichEditAideServeur, QStringLiteral("Aide sur les paramètres du serveur"));
    Police(Etiquette(p, "LabTitreEmpreinteTLS", QStringLiteral("Certificat épinglé :"), 343, 352),
           QStringLiteral("Tahoma"), 8, true);
    f.SpeedButOublierEmpreinte =
        Bouton(p, "SpeedButOublierEmpreinte", QStringLiteral("Ou&blier l'empreinte"), 554, 347, 129,
               22, false);
    // The fingerprint wraps over two lines and can be selected with the mouse to copy it; the
    // label starts empty.
    f.LabEmpreinteTLS = Etiquette(p, "LabEmpreinteTLS", QString(), 343, 373, 340, 30);
    f.LabEmpreinteTLS->setWordWrap(true);
    f.LabEmpreinteTLS->setTextInteractionFlags(Qt::TextSelectableByMouse);
}
