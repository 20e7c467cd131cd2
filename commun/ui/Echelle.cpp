#include "commun/ui/Echelle.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace Echelle {

namespace {
const char kLargeurDuTexte[] = "lettrovaLargeurDuTexte";
} // namespace

qreal Facteur() {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran ? std::max<qreal>(1.0, ecran->logicalDotsPerInchY() / 96.0) : 1.0;
}

namespace {
int Px(int design, qreal facteur) {
    return static_cast<int>(std::lround(design * facteur));
}

QRect Px(const QRect& design, qreal facteur) {
    return QRect(Px(design.x(), facteur), Px(design.y(), facteur), Px(design.width(), facteur),
                 Px(design.height(), facteur));
}
} // namespace

int Px(int design) {
    return Px(design, Facteur());
}

QRect Px(const QRect& design) {
    return Px(design, Facteur());
}

void MarquerLargeurDuTexte(QWidget* etiquette, int largeur) {
    // The first width given is the design's.
    if (!etiquette->property(kLargeurDuTexte).isValid())
        etiquette->setProperty(kLargeurDuTexte, largeur);
}

namespace {
// Set once a control has grown: a second pass over its page leaves it.
const char kAgrandi[] = "lettrovaAgrandi";

// Placed by its parent: a layout, a tab control, a scroll area, a spin box or a combo box.
bool PlaceParSonParent(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    return !p || p->layout() || qobject_cast<const QTabWidget*>(p) ||
           qobject_cast<const QStackedWidget*>(p) || qobject_cast<const QTabBar*>(p) ||
           qobject_cast<const QAbstractScrollArea*>(p) ||
           qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p);
}
} // namespace

void Agrandir(QWidget* racine) {
    const qreal facteur = Facteur();
    if (facteur == 1.0)
        return;
    for (QWidget* w : racine->findChildren<QWidget*>()) {
        if (w->isWindow() || PlaceParSonParent(w) || w->property(kAgrandi).toBool())
            continue;
        w->setProperty(kAgrandi, true);
        QRect place = Px(w->geometry(), facteur);
        // A label as wide as its text already has its text's width at this size.
        if (const QVariant dessin = w->property(kLargeurDuTexte); dessin.isValid())
            place.setWidth(std::max(Px(dessin.toInt(), facteur), w->sizeHint().width()));
        w->setGeometry(place);
    }
}

} // namespace Echelle
