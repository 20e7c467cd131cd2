/*
 * Builds the Tools tab's widgets at fixed positions and stores each one in ControlesOutils, from
 * which the tab's behaviour wires and resizes them. The raw HTML editor fills the top of the page.
 * The tool panel below it holds the replace, remarks, search, full screen and wrap controls, each
 * field paired with its label.
 */
#include "page/ui/DispositionOutils.h"

#include "commun/ui/Fabrique.h"
#include "commun/ui/Forme.h"
#include "page/ui/ControlesOutils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Fabrique;

void DisposerOutils(QWidget* page, ControlesOutils& f) {
    QWidget* p = page;
    // The editor starts at y -5 and is 297 high, so it ends at 292, exactly where the panel below
    // begins.
    f.MemoHtmlBrut = Creer<QPlainTextEdit>(p, "MemoHtmlBrut", -1, -5, 689, 297);
    // No wrap at first; the wrap check box switches it, and leaving wrap restores the scroll
    // policy set below.
    f.MemoHtmlBrut->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab leaves the editor, as in every other field: HTML needs no typed tab, and one pasted
    // in stays.
    f.MemoHtmlBrut->setTabChangesFocus(true);
    Nommer(f.MemoHtmlBrut, QStringLiteral("Code HTML de la page"));
    // This AlwaysOn policy is what the tab's behaviour saves at construction and puts back when
    // wrapping is turned off.
    f.MemoHtmlBrut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    f.MemoHtmlBrut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Police(f.MemoHtmlBrut, QStringLiteral("Tahoma"), 8);

    // Same width as the editor; this geometry is recorded as the normal one, and in full screen
    // the panel moves to the page's bottom.
    f.PanelOutils = Panneau(p, "PanelOutils", -1, 292, 689, 116);
    f.PanelOutils->setFrameShape(QFrame::NoFrame);
    QWidget* o = f.PanelOutils;
    f.EditBefore = Decrit(Etiquette(o, "", QStringLiteral("&Remplacer:"), 8, 9),
                          Champ(o, "EditBefore", 66, 5, 359, 21));
    f.EditAfter = Decrit(Etiquette(o, "", QStringLiteral("&par:"), 8, 39),
                         Champ(o, "EditAfter", 66, 35, 359, 21));
    f.SpeedButRemplacer =
        Bouton(o, "SpeedButRemplacer", QStringLiteral("&Tous Remplacer"), 425, 30, 116, 26);
    f.ComboBoxRemarquesPage = Decrit(Etiquette(o, "", QStringLiteral("R&emarques:"), 8, 62),
                                     Creer<QComboBox>(o, "ComboBoxRemarquesPage", 66, 58, 475, 21));
    f.ComboBoxRemarquesPage->setToolTip(
        QStringLiteral("Ce que le dernier chargement a remarqué dans la page"));
    f.EditChercherInHtmBrut = Decrit(Etiquette(o, "", QStringLiteral("&Chercher:"), 8, 89),
                                     Champ(o, "EditChercherInHtmBrut", 66, 85, 359, 21));
    f.SpeedButFindInHtmlBrut =
        Bouton(o, "SpeedButFindInHtmlBrut", QStringLiteral("C&hercher"), 425, 80, 99, 26);
    f.SpeedButtonPleinEcran =
        Bouton(o, "SpeedButtonPleinEcran", QStringLiteral("P&lein écran"), 586, 5, 98, 26);
    f.CheckBoxRetourChariotAuto = Case(o, "CheckBoxRetourChariotAuto",
                                       QStringLiteral("Retour chariot &auto"), 574, 89, 114, 17);
    // A grey shape in the panel; lower() puts it beneath the controls already made, and the layout
    // later sizes it to the whole panel.
    f.ShapePanelOutils = new Forme(o, QColor(128, 128, 128));
    f.ShapePanelOutils->setObjectName(QStringLiteral("ShapePanelOutils"));
    f.ShapePanelOutils->lower();
}
