/*
 * Builds the "Envois Mail" page's controls at fixed positions and stores each one in the
 * ControlesEnvois that the page loading and the campaign use. Two panels are laid over the page
 * and created hidden. The first is the confirmation with "Oui" and "Non". The second is the
 * progress overlay with its picture, title, bar, count and buttons. Campagne shows, fills and
 * hides both, and Recouvrement::Installer gives each panel the buttons its keys lead to.
 */
#include "sending/ui/DispositionEnvois.h"

#include "commun/ui/Fabrique.h"
#include "commun/ui/Forme.h"
#include "commun/ui/ImageAnimee.h"
#include "commun/ui/ImageMarque.h"
#include "commun/ui/ImagesFenetre.h"
#include "commun/ui/Recouvrement.h"
#include "sending/ui/Campagne.h"
#include "sending/ui/ControlesEnvois.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace Fabrique;

void DisposerEnvois(QWidget* page, const ImagesFenetre& images, ControlesEnvois& f) {
    QWidget* p = page;
    f.ComboBoxListe1 = Decrit(Etiquette(p, "", QStringLiteral("&Liste D'Adresses:"), 154, 32),
                              Liste(p, "ComboBoxListe1", 154, 48, 241, 26));
    // Wide enough for " 1000000 ", growing to the left from the design's right edge.
    f.LabTotalAdresse2 = Bandeau(p, "LabTotalAdresse2", QStringLiteral(" 0 "), 318, 32, 75, 16);
    f.LabTotalAdresse2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.EditSujetMessage =
        Decrit(Etiquette(p, "", QStringLiteral("&Sujet De Votre Message:"), 77, 130),
               Champ(p, "EditSujetMessage", 77, 146, 393, 21));
    f.EditFichierACharger =
        Decrit(Etiquette(p, "", QStringLiteral("&Fichier Html A Charger:"), 187, 196),
               Champ(p, "EditFichierACharger", 187, 212, 415, 24));
    Police(f.EditFichierACharger, QStringLiteral("Arial"), 10);
    f.SpeedButton2 = Bouton(p, "SpeedButton2", QStringLiteral("..."), 602, 212, 23, 22);
    // "..." says nothing to a screen reader.
    Nommer(f.SpeedButton2, QStringLiteral("Choisir le fichier Html à charger"));
    f.SpeedButCharger = Bouton(p, "SpeedButCharger", QStringLiteral("&Charger"), 187, 239, 129, 22);
    f.LMDLImageStatusChargement = new ImageMarque(*images.ImageList1, 1000, p);
    f.LMDLImageStatusChargement->setObjectName(QStringLiteral("LMDLImageStatusChargement"));
    f.LMDLImageStatusChargement->setGeometry(333, 245, 16, 16);
    f.SpeedButApercuMAil =
        Bouton(p, "SpeedButApercuMAil", QString::fromUtf8("&Aperçu"), 368, 239, 129, 22, false);
    f.SpeedButEnvoyer =
        Bouton(p, "SpeedButEnvoyer", QStringLiteral("&Envoyer"), 98, 360, 96, 22, false);
    f.SpeedButEnvoyerTest = Bouton(p, "SpeedButEnvoyerTest", QStringLiteral("Envoyer un &test"),
                                   200, 360, 120, 22, false);
    f.ShapeEnvoiValide = new Forme(p);
    f.ShapeEnvoiValide->setObjectName(QStringLiteral("ShapeEnvoiValide"));
    f.ShapeEnvoiValide->setGeometry(151, 84, 5, 278);
    f.ShapeEnvoiValide->DefinirPointille(true);
    f.ShapeParametresOK = new Forme(p);
    f.ShapeParametresOK->setObjectName(QStringLiteral("ShapeParametresOK"));
    f.ShapeParametresOK->setGeometry(106, 306, 5, 64);
    f.ShapeParametresOK->DefinirPointille(true);
    // Not kept in the controls: its text never changes.
    Etiquette(p, "", QString::fromUtf8("Paramètres OK"), 20, 290);

    // Covers x 200 to 520 and y 301 to 380, over the row of "Envoyer" and "Envoyer un test" at y
    // 360, while the question waits.
    f.PanelConfirmeEnvois = Panneau(p, "PanelConfirmeEnvois", 200, 301, 320, 79);
    QWidget* c = f.PanelConfirmeEnvois;
    f.Label30 = Etiquette(c, "Label30", QStringLiteral("Confimation:"), 8, 6);
    f.LabQuestion = Etiquette(c, "LabQuestion", QStringLiteral("Question ?"), 8, 22, 304, 16);
    f.LabQuestion->setAlignment(Qt::AlignCenter);
    Police(f.LabQuestion, QStringLiteral("Tahoma"), 8, true);
    // Created empty and hidden; it is shown only when the question has unsubscribed addresses to
    // tell.
    f.LabDesinscrits = Etiquette(c, "LabDesinscrits", {}, 8, 40, 304, 16);
    f.LabDesinscrits->setAlignment(Qt::AlignCenter);
    f.LabDesinscrits->hide();
    f.SpeedButOui = Bouton(c, "SpeedButOui", QStringLiteral("&Oui"), 60, 48, 90, 22);
    f.SpeedButNon = Bouton(c, "SpeedButNon", QStringLiteral("&Non"), 170, 48, 90, 22);
    // Sending is what the user has just asked for; "Non" is the way out.
    Recouvrement::Installer(c, f.SpeedButOui, f.SpeedButNon);
    // Hidden until "Envoyer" asks its question.
    c->hide();

    // Spans x 38 to 541 and y 285 to 393, so it hides the confirmation panel's area and the
    // sending buttons while a campaign runs.
    f.PanelVisuEnvoisMail = Panneau(p, "PanelVisuEnvoisMail", 38, 285, 503, 108);
    QWidget* v = f.PanelVisuEnvoisMail;
    f.ImageProcessEnvois = new ImageAnimee(v);
    f.ImageProcessEnvois->setObjectName(QStringLiteral("ImageProcessEnvois"));
    f.ImageProcessEnvois->setGeometry(5, 5, 16, 16);
    // Room for the title it takes once the campaign has ended.
    f.Envoi = Etiquette(v, "Envoi", Campagne::TitreEnCours(), 28, 7, 300);
    // No percentage is drawn; the count appears in LabNbEnvois as "sent / total".
    f.ProgressBarEnvoisMail = Creer<QProgressBar>(v, "ProgressBarEnvoisMail", 7, 40, 482, 17);
    f.ProgressBarEnvoisMail->setTextVisible(false);
    f.ProgressBarEnvoisMail->setValue(0);
    f.Label11 = Etiquette(v, "Label11", QString::fromUtf8("Nombres de mail envoyé:"), 7, 66);
    // 120 pixels wide, for a count like "1000000 / 1000000".
    f.LabNbEnvois = Etiquette(v, "LabNbEnvois", QStringLiteral("0"), 140, 66, 120);
    // Read with what it counts: its name stays its text, which changes.
    f.LabNbEnvois->setAccessibleDescription(f.Label11->text().chopped(1));
    f.SpeedButFermerVisuEnvoisMail = Bouton(v, "SpeedButFermerVisuEnvoisMail",
                                            QStringLiteral("Fe&rmer"), 398, 78, 96, 22, false);
    f.SpeedButStopperEnvois =
        Bouton(v, "SpeedButStopperEnvois", QStringLiteral("Sto&pper"), 296, 78, 96, 22);
    // Shown during a pause only: the server gone away, its quota, its pace.
    f.SpeedButReprendreMaintenant =
        Bouton(v, "SpeedButReprendreMaintenant", QStringLiteral("Reprendre &maintenant"), 166, 82,
               124, 22);
    f.SpeedButReprendreMaintenant->setAccessibleName(QStringLiteral("Reprendre maintenant"));
    f.SpeedButReprendreMaintenant->setAccessibleDescription(
        QStringLiteral("Essaie le serveur tout de suite, sans attendre la fin de la pause."));
    f.SpeedButReprendreMaintenant->hide();
    // Escape never stops a campaign: it closes the panel once the campaign has ended.
    Recouvrement::Installer(v, f.SpeedButFermerVisuEnvoisMail, f.SpeedButFermerVisuEnvoisMail);
    // Hidden until Preparer shows and raises it when a campaign starts.
    v->hide();
}
