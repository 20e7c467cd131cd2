/*
 * Builds the "Retours" widgets at fixed coordinates through the Fabrique helpers and keeps their
 * pointers in ControlesRetours, for the page to connect and update.
 */
#include "commun/ui/Fabrique.h"
#include "returns/ui/ControlesRetours.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

using namespace Fabrique;

void DisposerRetours(QWidget* p, ControlesRetours& c) {
    // The '&' in each button text gives its Alt shortcut: Alt+R here, Alt+T and Alt+N below.
    c.SpeedButRelever =
        Bouton(p, "SpeedButRelever", QStringLiteral("&Relever les retours"), 8, 8, 150, 22);
    c.SpeedButRelever->setToolTip(QStringLiteral(
        "Lire les messages arrivés dans la boîte aux lettres depuis la dernière fois, sans "
        "rien y changer"));
    c.ProgressBarRetours = Creer<QProgressBar>(p, "ProgressBarRetours", 168, 11, 512, 17);
    // Progress is shown by the bar alone, with no percentage text, and starts at 0 until a reading
    // reports progress.
    c.ProgressBarRetours->setTextVisible(false);
    c.ProgressBarRetours->setValue(0);
    c.LabEtatRetours = Etiquette(p, "LabEtatRetours", QString(), 8, 38, 672, 30);
    c.LabEtatRetours->setWordWrap(true);
    c.TreeRetours = Creer<QTreeWidget>(p, "TreeRetours", 8, 72, 672, 296);
    // The first column holds the address or the campaign's subject. The second holds the reason or
    // the campaign's list and date.
    c.TreeRetours->setColumnCount(2);
    Nommer(c.TreeRetours, QStringLiteral("Retours relevés"));
    c.TreeRetours->setHeaderLabels({QStringLiteral("Adresse"), QStringLiteral("Raison")});
    // The address column starts 300 pixels wide out of the tree's 672.
    c.TreeRetours->header()->resizeSection(0, 300);
    c.SpeedButRetirerListe =
        Bouton(p, "SpeedButRetirerListe", QStringLiteral("Re&tirer de la liste"), 8, 376, 160, 22);
    c.SpeedButRetirerListe->setToolTip(
        QStringLiteral("Retirer de leur liste les adresses en échec définitif"));
    c.SpeedButNePlusEcrire =
        Bouton(p, "SpeedButNePlusEcrire", QStringLiteral("&Ne plus écrire à ces adresses"), 176,
               376, 200, 22);
    c.SpeedButNePlusEcrire->setToolTip(QStringLiteral(
        "Ajouter aux Désinscrits les demandes de désinscription et les échecs définitifs"));
}
