/*
 * Drives the attachment block of the sending page, with liste_ as the single record of the joined
 * files. The join button opens a file dialog in the page's folder and adds the chosen path; the
 * remove button drops the selected row. After either change, the list widget and the total are
 * rebuilt from liste_. Remove is enabled only while a row is current.
 */
#include "sending/ui/PiecesJointesEnvoi.h"

#include "commun/ui/Dialogues.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/LigneStatut.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

PiecesJointesEnvoi::PiecesJointesEnvoi(const ControlesPiecesJointes& c,
                                       const ServicesPage& services, const QString& dossierPage)
    : c_(c), s_(services), dossierPage_(dossierPage) {
    Gestionnaires& g = s_.gestionnaires;
    g.Relier(c.SpeedButJoindre, &QPushButton::clicked, [this] { SpeedButJoindreClick(); });
    g.Relier(c.SpeedButRetirer, &QPushButton::clicked, [this] { SpeedButRetirerClick(); });
    g.Relier(c.ListBoxPiecesJointes, &QListWidget::currentRowChanged, [this] {
        c_.SpeedButRetirer->setEnabled(c_.ListBoxPiecesJointes->currentRow() >= 0);
    });
}

void PiecesJointesEnvoi::SpeedButJoindreClick() {
    const QString chemin = s_.dialogues.OuvrirFichier(dossierPage_);
    if (chemin.isEmpty())
        return;
    // The list refuses a path already joined, and the refusal is reported in black; the display is
    // rebuilt in both cases.
    if (!liste_.Ajouter(chemin))
        s_.statut.AfficheStatut(
            QStringLiteral("\"%1\" est déjà joint.").arg(QFileInfo(chemin).fileName()),
            Couleur::Noir);
    Afficher();
}

void PiecesJointesEnvoi::SpeedButRetirerClick() {
    liste_.Retirer(c_.ListBoxPiecesJointes->currentRow());
    Afficher();
}

void PiecesJointesEnvoi::Afficher() {
    c_.ListBoxPiecesJointes->clear();
    for (const ListePiecesJointes::Fichier& f : liste_.Fichiers()) {
        auto* element = new QListWidgetItem(QFileInfo(f.chemin).fileName());
        element->setToolTip(f.chemin);
        c_.ListBoxPiecesJointes->addItem(element);
    }
    c_.LabTotalPiecesJointes->setText(liste_.Resume());
    // Rebuilding the list loses the selection, so removal waits for a new one.
    c_.SpeedButRetirer->setEnabled(false);
}
