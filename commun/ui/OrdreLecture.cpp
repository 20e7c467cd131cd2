/*
 * Orders rectangles for reading by recursive cuts. Couper sweeps the places along one axis and
 * starts a new group wherever a place begins past the furthest end so far. Lire recurses into the
 * groups of a row cut, or else of a column cut, and sorts by top then left when neither splits the
 * set. OrdonnerTabulation collects a widget's direct children that take Tab focus or hold such
 * controls, orders them through OrdreDeLecture and chains setTabOrder through them, descending
 * into panels.
 */
#include "commun/ui/OrdreLecture.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QWidget>
#include <algorithm>

namespace {

// A cut across the places `sous` of `places`: along y (rows) or x (columns). Returns the groups
// in reading order, or one group when no cut exists.
QList<QList<int>> Couper(const QList<QRect>& places, const QList<int>& sous, bool lignes) {
    auto debut = [&](int i) { return lignes ? places[i].top() : places[i].left(); };
    auto fin = [&](int i) { return lignes ? places[i].bottom() : places[i].right(); };
    QList<int> tries = sous;
    // Example with rows y 0–10, 5–20 and 25–30: the second starts at 5, not past bord 10, so it
    // joins and bord becomes 20. The third starts at 25, past 20, and opens a new group: {0,1},
    // {2}. Since bottom() is top + height - 1, rectangles that only touch fall into separate
    // groups.
    std::stable_sort(tries.begin(), tries.end(), [&](int a, int b) { return debut(a) < debut(b); });
    QList<QList<int>> groupes;
    int bord = 0;
    for (int i : tries) {
        if (groupes.isEmpty() || debut(i) > bord) {
            groupes.push_back({});
            bord = fin(i);
        }
        groupes.last().push_back(i);
        bord = std::max(bord, fin(i));
    }
    return groupes;
}

void Lire(const QList<QRect>& places, const QList<int>& sous, QList<int>& ordre) {
    if (sous.size() <= 1) {
        ordre += sous;
        return;
    }
    // Rows are tried first so bands read from top to bottom. Each group is cut again, so a band
    // may split into columns and a column into rows.
    for (bool lignes : {true, false}) {
        const QList<QList<int>> groupes = Couper(places, sous, lignes);
        if (groupes.size() > 1) {
            for (const QList<int>& g : groupes)
                Lire(places, g, ordre);
            return;
        }
    }
    // The places overlap crosswise in both directions; the stable sort keeps their given order on
    // equal corners.
    QList<int> tries = sous;
    std::stable_sort(tries.begin(), tries.end(), [&](int a, int b) {
        return std::pair(places[a].top(), places[a].left()) <
               std::pair(places[b].top(), places[b].left());
    });
    ordre += tries;
}

// The inner parts of a spin box, a combo box or a list take the focus through them.
bool Interne(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    return qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
           qobject_cast<const QAbstractScrollArea*>(p);
}

bool Prend(const QWidget* w) {
    // A separate window keeps its own Tab order, and inner parts follow the focus of their owner.
    return (w->focusPolicy() & Qt::TabFocus) && !Interne(w) && !w->isWindow();
}

bool Contient(const QWidget* w) {
    const auto enfants = w->findChildren<QWidget*>();
    return std::any_of(enfants.begin(), enfants.end(), [](const QWidget* e) { return Prend(e); });
}

void Chainer(QWidget*& avant, QWidget* w) {
    if (avant)
        QWidget::setTabOrder(avant, w);
    avant = w;
}

} // namespace

QList<int> OrdreDeLecture(const QList<QRect>& places) {
    QList<int> tous;
    for (int i = 0; i < places.size(); ++i)
        tous.push_back(i);
    QList<int> ordre;
    Lire(places, tous, ordre);
    return ordre;
}

QWidget* OrdonnerTabulation(QWidget* racine, QWidget* avant) {
    QList<QWidget*> elements;
    QList<QWidget*> caches;
    // Only direct children are taken, so a panel is placed by its own rectangle and its controls
    // are ordered in the recursive call. A hidden panel has no useful place, so it goes last.
    for (QWidget* w : racine->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (Prend(w))
            elements.push_back(w);
        else if (!Interne(w) && !w->isWindow() && Contient(w))
            (w->isHidden() ? caches : elements).push_back(w);
    }
    QList<QRect> places;
    for (const QWidget* w : std::as_const(elements))
        places.push_back(w->geometry());
    QList<QWidget*> ordre;
    for (int i : OrdreDeLecture(places))
        ordre.push_back(elements[i]);
    ordre += caches;
    // Passing avant through the recursion makes the chain run across panel bounds. The first
    // control chained while avant is still null only starts the chain.
    for (QWidget* w : std::as_const(ordre)) {
        if (Prend(w))
            Chainer(avant, w);
        else
            avant = OrdonnerTabulation(w, avant);
    }
    return avant;
}
