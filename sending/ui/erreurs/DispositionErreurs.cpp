/*
 * Builds the errors page: the list of failed addresses with its count banner, a description label
 * under it, the error file's path beside the save button and its success mark, the button that
 * makes a list of those addresses, and a help label. Two hidden widgets, a report editor and a
 * list of descriptions, hold data that the page code reads without showing.
 */
#include "sending/ui/erreurs/DispositionErreurs.h"

#include "commun/ui/Fabrique.h"
#include "commun/ui/ImageMarque.h"
#include "commun/ui/ImagesFenetre.h"
#include "commun/ui/ListeImages.h"
#include "sending/ui/erreurs/ControlesErreurs.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Fabrique;

void DisposerErreurs(QWidget* p, const ImagesFenetre& images, ControlesErreurs& f) {
    QLabel* adresses = Etiquette(p, "", QStringLiteral("&Adresses en erreur:"), 16, 24);
    // The count starts at " 0 " and is right aligned; the errors page sets it to the number of
    // addresses once there is at least one.
    f.LabTotalErr = Bandeau(p, "LabTotalErr", QStringLiteral(" 0 "), 281, 24, 88, 16);
    f.LabTotalErr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.ListBoxErrAdresse =
        Decrit(adresses, Creer<QListWidget>(p, "ListBoxErrAdresse", 16, 43, 353, 269));
    Couleurs(f.ListBoxErrAdresse, QColor(0, 0, 128));
    Police(f.ListBoxErrAdresse, QStringLiteral("Tahoma"), 11);
    f.LabErrDiscription =
        Etiquette(p, "LabErrDiscription", QStringLiteral("..."), 16, 318, 353, 42);
    f.LabErrDiscription->setWordWrap(true);
    f.LabErrDiscription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f.LabFichierErrEnvois =
        Etiquette(p, "LabFichierErrEnvois", QStringLiteral("..."), 10, 386, 492, 14);
    f.LabFichierErrEnvois->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.SpeedButton1 =
        Bouton(p, "SpeedButton1", QStringLiteral("&Enregistrer fichier .err"), 508, 382, 160, 22);
    f.SpeedButRenvoyerErreurs =
        Bouton(p, "SpeedButRenvoyerErreurs",
               QStringLiteral("&Créer une liste des adresses en erreur"), 415, 345, 250, 22);
    // The save mark sits to the right of the file path and stays hidden until a save leaves the
    // error file on disk.
    f.LMDLImageEnregistrementErrOk = new ImageMarque(*images.ImageList1, 1, p);
    f.LMDLImageEnregistrementErrOk->setObjectName(QStringLiteral("LMDLImageEnregistrementErrOk"));
    f.LMDLImageEnregistrementErrOk->setGeometry(670, 385, 16, 16);
    f.LMDLImageEnregistrementErrOk->hide();
    // The two hidden widgets still get accessible names. Row k of ListBoxErrDescription holds the
    // description for row k of ListBoxErrAdresse, so the two must always be filled together.
    f.MemoErreurEnvois = Creer<QPlainTextEdit>(p, "MemoErreurEnvois", 0, 0, 10, 10);
    f.MemoErreurEnvois->hide();
    Nommer(f.MemoErreurEnvois, QStringLiteral("Rapport des erreurs d'envoi"));
    f.ListBoxErrDescription = Creer<QListWidget>(p, "ListBoxErrDescription", 0, 0, 10, 10);
    f.ListBoxErrDescription->hide();
    Nommer(f.ListBoxErrDescription, QStringLiteral("Descriptions des erreurs"));
    f.Label31 =
        Etiquette(p, "Label31",
                  QStringLiteral("Erreur sur Adresse Mail:\n\nSimple Click:\n"
                                 "Description de l'erreur sous la liste.\n\nDouble Click:\n"
                                 "Envois l'adresse selectionnée dans [Gestion d'adresses] "
                                 "pour éditer celle-ci.\n\nBouton [Enregister fichier .err]:\n"
                                 "Enregistre dans un fichier type text la liste des "
                                 "adresses en erreur.\n\nBouton [Créer une liste des adresses "
                                 "en erreur]:\nCrée une liste (.list) de ces adresses et la "
                                 "sélectionne dans [Envois Mail] pour un nouvel envoi."),
                  415, 119, 250, 218);
    Couleurs(f.Label31, QColor(0, 0, 128));
    f.Label31->setWordWrap(true);
    f.Label31->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
