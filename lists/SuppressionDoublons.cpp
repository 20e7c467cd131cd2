/*
 * PremierDoublon finds the first double and SuppressionDoublons removes them all, under the same
 * rule: AvecNoms, taken once at the start, chooses between comparing whole texts with the
 * neighbour before and remembering every address seen.
 */
#include "lists/SuppressionDoublons.h"

#include "lists/AdresseElement.h"

namespace {
bool AvecNoms(const ListeAdresses& liste) {
    for (int i = 0, n = liste.Nombre(); i < n; ++i)
        if (ElementNomme(liste.Texte(i)))
            return true;
    return false;
}
} // namespace

int PremierDoublon(const ListeAdresses& liste) {
    if (!AvecNoms(liste)) {
        // Bare addresses: equal texts are neighbours in a sorted list.
        for (int i = 1, n = liste.Nombre(); i < n; ++i)
            if (liste.Texte(i) == liste.Texte(i - 1))
                return i;
        return -1;
    }
    QSet<QString> vues;
    for (int i = 0, n = liste.Nombre(); i < n; ++i) {
        const QString adresse = AdresseElement(liste.Texte(i));
        if (vues.contains(adresse))
            return i;
        vues.insert(adresse);
    }
    return -1;
}

SuppressionDoublons::SuppressionDoublons(ListeAdresses& liste)
    : liste_(liste), nommes_(AvecNoms(liste)) {}

bool SuppressionDoublons::Etape() {
    // Cleared at each step, so SuivreVue holds only right after the step that set it.
    suivreVue_ = false;
    bool doublon;
    if (nommes_) {
        QString adresse = AdresseElement(liste_.Texte(position_));
        doublon = gardees_.contains(adresse);
        if (!doublon)
            gardees_.insert(std::move(adresse));
    } else {
        // The items before the position are the kept ones: the previous text is the last of them.
        doublon = position_ > 0 && liste_.Texte(position_) == liste_.Texte(position_ - 1);
    }
    if (!doublon) {
        ++position_;
        return false;
    }
    // The position stays: the next item moves into it.
    liste_.Supprimer(position_);
    ++supprimees_;
    if (++depuisVue_ > 50) {
        depuisVue_ = 0;
        suivreVue_ = true;
    }
    return true;
}
