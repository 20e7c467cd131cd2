/*
 * Builds the attachment block of the sending page: one frame holds a labelled list of files, a
 * summary label, and the join and remove buttons. Each widget goes into the given struct so that
 * the attachment code can reach it. The two buttons and the summary also get accessible names.
 */
#include "sending/ui/DispositionPiecesJointes.h"

#include "commun/ui/Fabrique.h"
#include "sending/ui/ControlesPiecesJointes.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Fabrique;

void DisposerPiecesJointes(QWidget* page, ControlesPiecesJointes& f) {
    // One block beside the list and the subject, read by Tab as one column after them.
    auto* p = Creer<QFrame>(page, "PanelPiecesJointes", 490, 32, 190, 148);
    // Children are placed relative to the frame: a label at 0,0 sits at the frame's corner, so
    // moving the frame from 490,32 moves the whole block together.
    f.LabPiecesJointes = Etiquette(p, "LabPiecesJointes", QStringLiteral("Pièces &Jointes:"), 0, 0);
    f.ListBoxPiecesJointes =
        Decrit(f.LabPiecesJointes, Creer<QListWidget>(p, "ListBoxPiecesJointes", 0, 16, 190, 90));
    f.LabTotalPiecesJointes =
        Etiquette(p, "LabTotalPiecesJointes", QStringLiteral("Aucun fichier joint."), 0, 109, 190);
    f.SpeedButJoindre =
        Bouton(p, "SpeedButJoindre", QStringLiteral("Joindre &un fichier…"), 0, 126, 118, 22);
    f.SpeedButRetirer =
        Bouton(p, "SpeedButRetirer", QStringLiteral("Retirer"), 122, 126, 68, 22, false);
    Nommer(f.SpeedButJoindre, QStringLiteral("Joindre un fichier au message"));
    Nommer(f.SpeedButRetirer, QStringLiteral("Retirer le fichier choisi"));
    Nommer(f.LabTotalPiecesJointes, QStringLiteral("Nombre et taille des pièces jointes"));
}
