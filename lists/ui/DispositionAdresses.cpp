/*
 * Lays out the address-list page: each control is created on `page` and stored in its field of
 * `f`, through which the page's code reaches it, and DisposerImport then adds the import controls
 * to the same page and structure.
 */
#include "lists/ui/DispositionAdresses.h"

#include "commun/ui/Fabrique.h"
#include "commun/ui/ImageMarque.h"
#include "commun/ui/ImagesFenetre.h"
#include "commun/ui/ListeImages.h"
#include "lists/ui/ControlesListes.h"
#include "lists/ui/DispositionImport.h"
#include "lists/ui/RechercheAdresse.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

using namespace Fabrique;

void DisposerAdresses(QWidget* page, const ImagesFenetre& images, ControlesListes& f) {
    QWidget* p = page;
    // The '&' in each label and button text marks its Alt shortcut letter; the letters on this
    // page are all distinct (h, l, d, c, a, t, o, r, n, j, i, m, e, f, u, g), so a new text needs
    // another.
    f.ComboBoxListe2 = Decrit(Etiquette(p, "", QStringLiteral("C&harger Une Liste:"), 6, 6),
                              Liste(p, "ComboBoxListe2", 6, 22, 187, 26));
    // Built by hand rather than by a Fabrique helper, so its object name, geometry, cursor, focus
    // and name are each set below.
    f.LMDLImageListe2 = new ImageMarque(*images.ImageList24x24, 3, p);
    f.LMDLImageListe2->setObjectName(QStringLiteral("LMDLImageListe2"));
    f.LMDLImageListe2->setGeometry(194, 23, 24, 24);
    // The pointing-hand cursor shows that it reacts to a click.
    f.LMDLImageListe2->setCursor(Qt::PointingHandCursor);
    // Reached by Tab and switched by Space, its frame showing the focus.
    f.LMDLImageListe2->setFocusPolicy(Qt::StrongFocus);
    // The QLabel:focus selector draws the dotted border only while it has focus; it matches an
    // ImageMarque only if that class is or derives from QLabel.
    f.LMDLImageListe2->setStyleSheet(QStringLiteral("QLabel:focus { border: 1px dotted black; }"));
    Nommer(f.LMDLImageListe2, QStringLiteral("Liste favorite"));
    f.LabTotalAdresse = Bandeau(p, "LabTotalAdresse", QStringLiteral(" 0 "), 237, 41, 88, 13);
    // Right-aligned, so the count keeps to the right edge as its digits grow.
    f.LabTotalAdresse->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.TreeViewListingListe = Creer<QTreeView>(p, "TreeViewListingListe", 6, 54, 319, 326);
    // A flat, read-only list: no header, no editing in the view, whole rows selected with the
    // focus frame across them.
    f.TreeViewListingListe->setHeaderHidden(true);
    Nommer(f.TreeViewListingListe, QStringLiteral("Adresses de la liste"));
    f.TreeViewListingListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f.TreeViewListingListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    f.TreeViewListingListe->setAllColumnsShowFocus(true);
    // Uniform row heights let QTreeView place rows without measuring each one, which keeps long
    // lists quick.
    f.TreeViewListingListe->setUniformRowHeights(true);
    f.TreeViewListingListe->setIconSize(QSize(16, 16));
    Couleurs(f.TreeViewListingListe, QColor(0, 0, 128));
    Police(f.TreeViewListingListe, QStringLiteral("Arial"), 11);
    f.SpeedButSupprimerListe = Bouton(p, "SpeedButSupprimerListe",
                                      QStringLiteral("Supprimer Cette &Liste"), 3, 383, 142, 22);
    f.SpeedButSupDoublon =
        Bouton(p, "SpeedButSupDoublon", QStringLiteral("Supprimer Tous Les &Doublons"), 154, 383,
               174, 22, false);

    f.EditNomNouvelleListe =
        Decrit(Etiquette(p, "", QString::fromUtf8("&Créer Une Liste:"), 358, 3),
               Champ(p, "EditNomNouvelleListe", 358, 19, 307, 25));
    f.SpeedButCreerFichier =
        Bouton(p, "SpeedButCreerFichier", QString::fromUtf8("Créer une Liste D'&Adresse"), 358, 46,
               163, 22);
    f.EditFindAdresse =
        Decrit(Etiquette(p, "", QStringLiteral("&Trouver une adresse dans la liste:"), 358, 93),
               Champ(p, "EditFindAdresse", 358, 109, 307, 25, false));
    // The search field opens holding RechercheAdresse's hint text, given the light grey (192, 192,
    // 192) where the list gets dark blue.
    f.EditFindAdresse->setText(RechercheAdresse::Indication());
    Couleurs(f.EditFindAdresse, QColor(192, 192, 192));
    f.ImageRechercheSuite = Creer<QLabel>(p, "ImageRechercheSuite", 342, 128, 16, 16);
    f.ImageRechercheSuite->setPixmap(images.ImageList1->Image(0));
    // Starts hidden, holding the first image of ImageList1.
    f.ImageRechercheSuite->hide();
    f.SpeedButFindAdresse =
        Bouton(p, "SpeedButFindAdresse", QStringLiteral("Tr&ouve"), 358, 136, 129, 22, false);
    f.SpeedButArreterRecherche =
        Bouton(p, "SpeedButArreterRecherche", QStringLiteral("A&rreter"), 493, 136, 129, 22, false);
    f.EditAjoutAdresse =
        Decrit(Etiquette(p, "", QString::fromUtf8("Créer une &Nouvelle Adresse:"), 358, 182),
               Champ(p, "EditAjoutAdresse", 358, 198, 307, 25, false));
    f.SpeedButAjouterAdresse =
        Bouton(p, "SpeedButAjouterAdresse", QStringLiteral("A&jouter Cette Adresse"), 358, 225, 144,
               22, false);
    f.SpeedButImporterMail =
        Bouton(p, "SpeedButImporterMail", QStringLiteral("&Importer Depuis Un Ficher"), 508, 225,
               157, 22, false);
    f.EditAdresseListeSelected = Decrit(
        Etiquette(p, "", QStringLiteral("&Modifier/Supprimer une Adresse selectionnée"), 358, 271),
        Champ(p, "EditAdresseListeSelected", 358, 287, 307, 25, false));
    f.SpeedButRenommerAdresse =
        Bouton(p, "SpeedButRenommerAdresse", QStringLiteral("R&enommer Cette Adresse"), 358, 314,
               156, 22, false);
    f.SpeedButSupprimerAdresse =
        Bouton(p, "SpeedButSupprimerAdresse", QStringLiteral("E&ffacer Cette Adresse"), 520, 315,
               144, 22, false);
    f.SpeedButAnnuleModifGestionAdresse =
        Bouton(p, "SpeedButAnnuleModifGestionAdresse", QStringLiteral("Ann&uler"), 403, 376, 111,
               22, false);
    f.SpeedButSaveGestionAdresse = Bouton(p, "SpeedButSaveGestionAdresse",
                                          QStringLiteral("Enre&gistrer"), 520, 376, 111, 22, false);
    // Last, so the import controls go on the same page and into the same `f`.
    DisposerImport(page, f);
}
