/*
 * Builds the hidden import overlay on the given page and stores each of its widgets in the shared
 * ControlesListes fields, so other code can connect and show them later. The left column holds a
 * path field with a browse button, a file-type choice, a progress bar and a hidden raw-text box.
 * The right side holds a preview tree with its count above it, and the import and close buttons
 * sit at the bottom left. No signal is connected here; the panel is handed to
 * Recouvrement::Installer with its close button and starts hidden.
 */
#include "lists/ui/DispositionImport.h"

#include "commun/ui/Fabrique.h"
#include "commun/ui/Recouvrement.h"
#include "lists/ui/ControlesListes.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

using namespace Fabrique;

// The import overlay; the start-up sequence sizes it to the whole page.
void DisposerImport(QWidget* page, ControlesListes& f) {
    f.PanelImporterMAil = Panneau(page, "PanelImporterMAil", 0, 0, 688, 408);
    QWidget* p = f.PanelImporterMAil;
    f.Label24 =
        Bandeau(p, "Label24",
                QStringLiteral("Importer Des Adresses Mail Dans La liste Ouverte de Lettrova "
                               "Depuis Un Fichier Provenant D'Une Autre Application:"),
                8, 8, 672, 40);
    f.Label24->setWordWrap(true);
    Couleurs(f.Label24, Qt::white, QColor(0, 70, 140));
    Police(f.Label24, QStringLiteral("Tahoma"), 10, true);
    f.EditCheminImportMAil = Decrit(Etiquette(p, "", QStringLiteral("Charger Un Fichier:"), 16, 79),
                                    Champ(p, "EditCheminImportMAil", 16, 95, 349, 25));
    f.SpeedButCheminImport =
        Bouton(p, "SpeedButCheminImport", QStringLiteral("..."), 365, 98, 23, 22);
    // "..." says nothing to a screen reader.
    Nommer(f.SpeedButCheminImport, QStringLiteral("Choisir le fichier à importer"));
    f.ComboBoxTypeImport =
        Decrit(Etiquette(p, "", QStringLiteral("Type De Fichier A Importer:"), 19, 146),
               Liste(p, "ComboBoxTypeImport", 19, 162, 262, 26));
    f.ComboBoxTypeImport->addItems({QStringLiteral("Mozilla Thunderbird | *.LDIF"),
                                    QStringLiteral("Test Sur Fichier Brut | *.TXT *.CSV")});
    // With index -1 the box starts blank, so the user's first pick of either entry arrives as a
    // real choice of type.
    f.ComboBoxTypeImport->setCurrentIndex(-1);
    f.ProgressBarImportFindAdresse =
        Creer<QProgressBar>(p, "ProgressBarImportFindAdresse", 19, 188, 262, 17);
    // The bar shows progress only by its fill; the import code sets its maximum to the file's line
    // count and resets it to 0 after each scan.
    f.ProgressBarImportFindAdresse->setTextVisible(false);
    f.ProgressBarImportFindAdresse->setValue(0);
    f.MemoImportBrut = Creer<QPlainTextEdit>(p, "MemoImportBrut", 19, 220, 262, 100);
    // The raw-text box stays hidden: the scan clears it but keeps the file's text in memory
    // instead.
    f.MemoImportBrut->hide();
    Nommer(f.MemoImportBrut, QStringLiteral("Texte du fichier à importer"));
    QLabel* apercu = Etiquette(p, "", QString::fromUtf8("Aperçu Adresse Trouvée:"), 403, 79);
    f.LabTotalAdresse3 = Bandeau(p, "LabTotalAdresse3", QStringLiteral(" 0 "), 592, 79, 88, 13);
    f.LabTotalAdresse3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As with the path field and the type box, Decrit gives back its second argument, so the tree
    // is stored directly while the caption describes it.
    f.TreeViewApercu = Decrit(apercu, Creer<QTreeView>(p, "TreeViewApercu", 403, 95, 277, 301));
    f.TreeViewApercu->setHeaderHidden(true);
    // The preview is read-only: its items are only replaced as a whole by a scan or emptied after
    // an import.
    f.TreeViewApercu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f.TreeViewApercu->setUniformRowHeights(true);
    // The trailing false is the only difference from the other buttons here; the scan code enables
    // this button after each scan, and the import disables it again.
    f.SpeedButImporterListeMail =
        Bouton(p, "SpeedButImporterListeMail", QStringLiteral("Importer dans la liste"), 19, 340,
               160, 22, false);
    f.SpeedButFermerImportMail =
        Bouton(p, "SpeedButFermerImportMail", QStringLiteral("Fermer"), 190, 340, 91, 22);
    Recouvrement::Installer(p, nullptr, f.SpeedButFermerImportMail);
    // The panel stays hidden until the import button's handler shows it and raises it above the
    // page.
    p->hide();
}
