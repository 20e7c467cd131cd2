/*
 * Shields the controls that a shown panel lies over. Installer makes a Recouvrement the panel's
 * event filter, owned by the panel. On Show, Couvrir marks each widget under the panel's parent
 * whose rectangle meets the panel, saves its focus policy, removes that policy and filters its
 * keys, then EntrerFocus moves the focus in. Move and Resize cover again, and Hide restores every
 * saved control and the earlier focus. Couvert looks for the mark on a widget and all its
 * ancestors.
 */
#include "commun/ui/Recouvrement.h"

#include "commun/ui/FiltreEvenements.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
const char kCouvert[] = "lettrovaCouvert";

bool Pressable(const QAbstractButton* b) {
    return b && b->isEnabled() && b->isVisible();
}
} // namespace

void Recouvrement::Installer(QWidget* panneau, QAbstractButton* defaut, QAbstractButton* annuler) {
    panneau->installEventFilter(new Recouvrement(panneau, defaut, annuler));
}

bool Recouvrement::Couvert(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->property(kCouvert).toBool())
            return true;
    return false;
}

Recouvrement::Recouvrement(QWidget* panneau, QAbstractButton* defaut, QAbstractButton* annuler)
    : QObject(panneau), panneau_(panneau), defaut_(defaut), annuler_(annuler) {}

void Recouvrement::Couvrir() {
    // Uncovering first restores the saved policies. Without it, a widget covered a second time
    // would be saved with NoFocus and its own policy would be lost.
    Decouvrir();
    QWidget* fond = panneau_->parentWidget();
    if (!fond)
        return;
    const QRect zone = panneau_->geometry();
    // findChildren is recursive, so a container and the children inside it are each marked and
    // filtered.
    for (QWidget* w : fond->findChildren<QWidget*>()) {
        if (w == panneau_ || panneau_->isAncestorOf(w) || w->isWindow())
            continue;
        // The place is mapped into the parent's coordinates, the same ones as the panel's
        // geometry, which is relative to that parent.
        const QRect place(w->mapTo(fond, QPoint(0, 0)), w->size());
        if (!place.intersects(zone))
            continue;
        caches_.push_back({w, w->focusPolicy()});
        w->setProperty(kCouvert, true);
        w->setFocusPolicy(Qt::NoFocus);
        w->installEventFilter(this);
    }
}

void Recouvrement::Decouvrir() {
    for (const Cache& c : std::as_const(caches_)) {
        // The QPointer is null when the control was destroyed while covered.
        if (!c.controle)
            continue;
        c.controle->removeEventFilter(this);
        c.controle->setProperty(kCouvert, QVariant());
        c.controle->setFocusPolicy(c.politique);
    }
    caches_.clear();
}

void Recouvrement::EntrerFocus() {
    QWidget* actuel = QApplication::focusWidget();
    // When the focus is already inside the panel, it stays there and avant_ is left unchanged.
    if (actuel && panneau_->isAncestorOf(actuel))
        return;
    avant_ = actuel;
    if (Pressable(defaut_)) {
        defaut_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The first control of the panel in the focus chain.
    for (QWidget* w = panneau_->nextInFocusChain(); w != panneau_; w = w->nextInFocusChain()) {
        if (panneau_->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool Recouvrement::Touche(QEvent* e) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Enter from the keypad carries KeypadModifier and still counts. Any other modifier leaves the
    // key to its normal handling.
    if (k->modifiers() & ~Qt::KeypadModifier)
        return false;
    QAbstractButton* bouton = nullptr;
    if (EstToucheEntree(k)) {
        // The focused button first, as in a dialog.
        auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        bouton = focus && panneau_->isAncestorOf(focus) ? focus : defaut_.data();
    } else if (k->key() == Qt::Key_Escape) {
        bouton = annuler_;
    }
    if (!Pressable(bouton))
        return false;
    // Returning true consumes the key, so it reaches no other control.
    bouton->click();
    return true;
}

bool Recouvrement::eventFilter(QObject* objet, QEvent* e) {
    // These events come from covered controls, the panel's own events arrive below.
    if (objet != panneau_) {
        // A hidden control takes neither a key nor its mnemonic.
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
        }
    }
    switch (e->type()) {
    case QEvent::Show:
        Couvrir();
        EntrerFocus();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // A move or resize may come while the panel is hidden, when nothing should be covered.
        if (panneau_->isVisible())
            Couvrir();
        break;
    case QEvent::Hide:
        Decouvrir();
        // Back where the user was, when that control is still there to take it.
        if (avant_ && avant_->isVisible() && avant_->isEnabled() &&
            (avant_->focusPolicy() & Qt::TabFocus))
            avant_->setFocus(Qt::OtherFocusReason);
        // Clearing avant_ lets the next Show record a fresh place.
        avant_.clear();
        break;
    case QEvent::KeyPress:
        return Touche(e);
    default:
        break;
    }
    return false;
}
