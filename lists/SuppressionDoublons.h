#pragma once
// Removes the doubles of a sorted list in one pass, with their descendants. Doubles are items
// of the same address ("Hélène <h@x.fr>" and "h@x.fr"): in a list of bare addresses each item
// is compared with the item kept just before it, and the later items of a run of equal texts
// go; once an item names its address, every address kept so far is remembered, since sorting
// by text sets such doubles apart. The walk goes one item at a time so that the window can
// process its events in between.
#include "lists/ListeAdresses.h"

#include <QSet>
#include <QString>

// The position of the first item whose address an item before it already has; -1 when none.
int PremierDoublon(const ListeAdresses& liste);

class SuppressionDoublons {
public:
    explicit SuppressionDoublons(ListeAdresses& liste);

    bool Fini() const { return position_ >= liste_.Nombre(); }
    // Examines the item at Position(); true when it was a double and has been removed.
    bool Etape();
    // The next item to examine.
    int Position() const { return position_; }
    int Supprimees() const { return supprimees_; }
    // True right after every 51st removal: the view should show the item now reached.
    bool SuivreVue() const { return suivreVue_; }

private:
    ListeAdresses& liste_;
    int position_ = 0;
    int supprimees_ = 0;
    int depuisVue_ = 0;
    bool suivreVue_ = false;
    bool nommes_ = false;
    QSet<QString> gardees_;
};
