/*
 * Gives the Tools tab its behaviour: search with highlighting and selection of the last hit,
 * replace all, line wrap, and a full-screen mode that lets the fixed-size window grow. The
 * constructor records the normal geometry of the tabs and panel and the editor's horizontal scroll
 * policy before any change, so leaving full screen and turning wrap off can restore them.
 * pleinEcran_ is the shared state. EntrerPleinEcran sets it before laying out and
 * QuitterPleinEcran clears it. The resize filters on the tabs' parent and the Tools page re-lay
 * out only while it is set.
 */
#include "page/ui/OutilsHtml.h"

#include "commun/ui/Echelle.h"
#include "commun/ui/FiltreEvenements.h"
#include "commun/ui/Forme.h"
#include "commun/ui/Gestionnaires.h"
#include "page/RemplacementTexte.h"
#include "page/ui/ControlesOutils.h"
#include "page/ui/SurlignageRecherche.h"
#include "page/ui/TexteEditeur.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>

OutilsHtml::OutilsHtml(ControlesOutils& c, QWidget& fenetre, QTabWidget& onglets,
                       QWidget& pageOutils, Gestionnaires& gestionnaires)
    : c_(c), fenetre_(fenetre), onglets_(onglets), pageOutils_(pageOutils),
      ongletsNormal_(onglets.geometry()), panneauNormal_(c.PanelOutils->geometry()),
      defilementHorizontal_(c.MemoHtmlBrut->horizontalScrollBarPolicy()) {
    auto& g = gestionnaires;
    g.Relier(c.SpeedButFindInHtmlBrut, &QPushButton::clicked,
             [this] { SpeedButFindInHtmlBrutClick(); });
    g.RelierTouche(c.EditChercherInHtmBrut,
                   [this](QKeyEvent* e) { return EditChercherInHtmBrutKeyPress(e); });
    g.Relier(c.SpeedButRemplacer, &QPushButton::clicked, [this] { SpeedButRemplacerClick(); });
    g.Relier(c.CheckBoxRetourChariotAuto, &QCheckBox::clicked,
             [this] { CheckBoxRetourChariotAutoClick(); });
    g.Relier(c.SpeedButtonPleinEcran, &QPushButton::clicked,
             [this] { SpeedButtonPleinEcranClick(); });
    // The page is one piece of HTML text: Enter never breaks a line in it.
    g.RelierTouche(c.MemoHtmlBrut, [](QKeyEvent* e) { return EstToucheEntree(e); });
    // In full screen the window's size comes from the system, later: follow it.
    for (QWidget* w : {onglets.parentWidget(), &pageOutils})
        FiltreEvenements::Installer(w, QEvent::Resize, [this](QEvent*) {
            if (pleinEcran_)
                Disposer();
            // Returning false lets the widget receive the resize as well.
            return false;
        });
}

void OutilsHtml::SpeedButFindInHtmlBrutClick() {
    // The highlights are the editor's only formatting and a new search replaces them all, so
    // it needs no reset pass of its own over a page of megabytes.
    chercheMots();
}

void OutilsHtml::chercheMots() {
    QPlainTextEdit* memo = c_.MemoHtmlBrut;
    memo->setFocus();
    const QString mot = c_.EditChercherInHtmBrut->text();
    // Surligner is called even for an empty word, which removes earlier highlights; only after
    // that does an empty search stop.
    SurlignageRecherche::De(*memo).Surligner(mot);
    if (mot.isEmpty())
        return;
    // The last occurrence stays selected.
    for (QTextBlock bloc = memo->document()->lastBlock(); bloc.isValid(); bloc = bloc.previous()) {
        const qsizetype p = bloc.text().lastIndexOf(mot);
        if (p >= 0) {
            QTextCursor curseur(bloc);
            // Anchor at the word's start, position at its end, so the selection covers exactly the
            // word.
            curseur.setPosition(bloc.position() + int(p));
            curseur.setPosition(bloc.position() + int(p + mot.size()), QTextCursor::KeepAnchor);
            memo->setTextCursor(curseur);
            return;
        }
    }
}

bool OutilsHtml::EditChercherInHtmBrutKeyPress(QKeyEvent* e) {
    // Only Enter starts a search and returns true; any other key gives false.
    if (!EstToucheEntree(e))
        return false;
    SpeedButFindInHtmlBrutClick();
    return true;
}

void OutilsHtml::SpeedButRemplacerClick() {
    QPlainTextEdit* memo = c_.MemoHtmlBrut;
    // The whole text is rebuilt and written back through ReecrireEditeur, which also drops the
    // search highlights; RemplacerTout gets the system locale.
    ReecrireEditeur(*memo, RemplacerTout(TexteEditeur(*memo), c_.EditBefore->text(),
                                         c_.EditAfter->text(), QLocale::system()));
}

void OutilsHtml::CheckBoxRetourChariotAutoClick() {
    // The text itself stays as it is; only the highlights go.
    QPlainTextEdit* memo = c_.MemoHtmlBrut;
    SurlignageRecherche::De(*memo).Effacer();
    if (c_.CheckBoxRetourChariotAuto->isChecked()) {
        // Wrapping to the widget's width leaves nothing to scroll sideways, so the bar is hidden;
        // the else branch restores the policy saved at construction.
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setHorizontalScrollBarPolicy(defilementHorizontal_);
    }
}

void OutilsHtml::SpeedButtonPleinEcranClick() {
    // normale is false when the window is maximized or minimized. Full screen is entered only from
    // a normal window showing the Tools tab; any other click, even from another tab, leaves it.
    const bool normale = !(fenetre_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    if (normale && onglets_.currentWidget() == &pageOutils_)
        EntrerPleinEcran();
    else
        QuitterPleinEcran();
}

void OutilsHtml::EntrerPleinEcran() {
    // The window has a fixed size; full screen is the one way to grow it.
    tailleMin_ = fenetre_.minimumSize();
    tailleMax_ = fenetre_.maximumSize();
    fenetre_.setMinimumSize(0, 0);
    fenetre_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    pleinEcran_ = true;
    fenetre_.setWindowState(fenetre_.windowState() | Qt::WindowMaximized);
    Disposer();
}

void OutilsHtml::QuitterPleinEcran() {
    // Clears maximized and minimized together, so a minimized window comes back at its normal
    // size.
    fenetre_.setWindowState(fenetre_.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    // Limits are restored only if EntrerPleinEcran saved them; otherwise the window keeps its own.
    if (pleinEcran_) {
        pleinEcran_ = false;
        fenetre_.setMinimumSize(tailleMin_);
        fenetre_.setMaximumSize(tailleMax_);
    }
    Disposer();
}

void OutilsHtml::Disposer() {
    QTabWidget* onglets = &onglets_;
    QFrame* panneau = c_.PanelOutils;
    if (pleinEcran_) {
        // Over the whole client area, the status line included.
        onglets->setGeometry(onglets->parentWidget()->rect());
        onglets->raise();
        const QWidget* page = &pageOutils_;
        // The panel keeps its height and sticks to the bottom of the Tools page across its full
        // width.
        panneau->setGeometry(0, page->height() - panneau->height(), page->width(),
                             panneau->height());
    } else {
        onglets->setGeometry(ongletsNormal_);
        panneau->setGeometry(panneauNormal_);
    }
    // The editor is the tabs' width less 10 in full screen or 5 otherwise, and leaves room for the
    // panel and 30 scaled pixels. With tabs of 700x500, a panel of 116 and Echelle::Px(30) of 30,
    // full screen gives 690x354.
    const int marge = pleinEcran_ ? 10 : 5;
    c_.MemoHtmlBrut->resize(onglets->width() - marge,
                            onglets->height() - panneau->height() - Echelle::Px(30));
    // The background shape covers the panel from the panel's own origin.
    c_.ShapePanelOutils->setGeometry(panneau->rect());
}
