/*
 * Wraps the window's QTabWidget. The constructor sets the tab bar's look and binds five
 * window-wide shortcuts to Parcourir. Parcourir moves among the shown, enabled tabs and puts the
 * focus on the new page's first Tab-reachable control. Selectionner changes the page with the
 * widget's signals blocked, while Montrer shows or hides a tab and then calls Ajuster, which tries
 * paddings and font sizes until the bar fits. Parcourir does nothing while Recouvrement reports
 * the tab bar as covered.
 */
#include "commun/ui/Onglets.h"

#include "commun/ui/Recouvrement.h"

#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

Onglets::Onglets(QTabWidget& onglets) : onglets_(onglets) {
    onglets_.tabBar()->setUsesScrollButtons(false);
    // Only when even the smallest tabs do not fit.
    onglets_.tabBar()->setElideMode(Qt::ElideRight);
    // Ctrl+Shift+Tab is listed both as Backtab and as Tab, so it matches whichever key the
    // platform reports.
    const struct {
        QKeySequence touches;
        int pas;
    } raccourcis[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                      {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                      {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto& r : raccourcis) {
        auto* raccourci = new QShortcut(r.touches, &onglets_);
        // WindowShortcut makes each key work from any control of the window, not only while the
        // tab widget has the focus.
        raccourci->setContext(Qt::WindowShortcut);
        QObject::connect(raccourci, &QShortcut::activated, &onglets_,
                         [this, pas = r.pas] { Parcourir(pas); });
    }
}

void Onglets::Parcourir(int pas) {
    if (Recouvrement::Couvert(onglets_.tabBar()) || onglets_.count() == 0)
        return;
    int i = onglets_.currentIndex();
    for (int n = 0; n < onglets_.count(); ++n) {
        // Adding count before the modulo keeps the index positive when pas is -1: from tab 0 of 3,
        // (0 - 1 + 3) % 3 = 2. If no tab qualifies, count steps bring i back to where it started.
        i = (i + pas + onglets_.count()) % onglets_.count();
        if (onglets_.isTabVisible(i) && onglets_.isTabEnabled(i))
            break;
    }
    onglets_.setCurrentIndex(i);
    QWidget* page = onglets_.currentWidget();
    // The walk goes once round the focus chain back to the page, keeping only the page's
    // descendants. When none takes Tab focus, the tab bar gets it instead.
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w))
            continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    onglets_.tabBar()->setFocus(Qt::TabFocusReason);
}

void Onglets::Selectionner(QWidget* page) {
    // The blocker holds back currentChanged, so handlers connected to it do not see this change.
    const QSignalBlocker bloque(onglets_);
    onglets_.setCurrentWidget(page);
}

void Onglets::Montrer(QWidget* page, bool visible) {
    onglets_.setTabVisible(onglets_.indexOf(page), visible);
    // Hiding or showing a tab changes the width the titles need.
    Ajuster();
}

void Onglets::Ajuster() {
    // The design's padding, then tighter, then a point smaller, then two.
    const struct {
        int marge;
        int pointsEnMoins;
    } tailles[] = {{5, 0}, {2, 0}, {2, 1}, {1, 2}};
    QTabBar& barre = *onglets_.tabBar();
    for (const auto& t : tailles) {
        // Each step sets the padding and the font before sizeHint is measured, and the first step
        // that fits stays. When none fits, the last and smallest setting stays and the elide mode
        // cuts titles.
        barre.setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px %1px; }").arg(t.marge));
        QFont police = onglets_.font();
        police.setPointSize(police.pointSize() - t.pointsEnMoins);
        barre.setFont(police);
        if (barre.sizeHint().width() <= onglets_.width())
            return;
    }
}
