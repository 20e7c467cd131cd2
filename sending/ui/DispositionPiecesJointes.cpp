#include "sending/ui/DispositionPiecesJointes.h"

#include "commun/ui/Fabrique.h"
#include "sending/ui/ControlesPiecesJointes.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Fabrique;

void DisposerPiecesJointes(QWidget* page, ControlesPiecesJointes& f) {
    QWidget* p = page;
    f.LabPiecesJointes =
        Etiquette(p, "LabPiecesJointes", QStringLiteral("Pièces Jointes:"), 490, 32);
    f.ListBoxPiecesJointes =
        Decrit(f.LabPiecesJointes, Creer<QListWidget>(p, "ListBoxPiecesJointes", 490, 48, 190, 90));
    f.LabTotalPiecesJointes = Etiquette(p, "LabTotalPiecesJointes",
                                        QStringLiteral("Aucun fichier joint."), 490, 141, 190);
    f.SpeedButJoindre =
        Bouton(p, "SpeedButJoindre", QStringLiteral("Joindre un fichier…"), 490, 158, 118, 22);
    f.SpeedButRetirer =
        Bouton(p, "SpeedButRetirer", QStringLiteral("Retirer"), 612, 158, 68, 22, false);
    Nommer(f.SpeedButJoindre, QStringLiteral("Joindre un fichier au message"));
    Nommer(f.SpeedButRetirer, QStringLiteral("Retirer le fichier choisi"));
    Nommer(f.LabTotalPiecesJointes, QStringLiteral("Nombre et taille des pièces jointes"));
}
