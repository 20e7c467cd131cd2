/*
 * Keeps the items to try now in a deque, in the list's order, and the deferred ones in a vector of
 * waits, with a count of deferred tries per item. Prendre and Remettre work the deque's front.
 * Differer and Reporter move an item into the waits. Echus brings the due ones back behind the
 * items already to try.
 */
#include "sending/PlanAdresses.h"

#include <algorithm>

PlanAdresses::PlanAdresses(int nombre, Reprises reprises)
    : reprises_(std::move(reprises)), essais_(nombre, 0) {
    for (int i = 0; i < nombre; ++i)
        aFaire_.push_back(i);
}

int PlanAdresses::Prendre() {
    const int i = aFaire_.front();
    aFaire_.pop_front();
    return i;
}

void PlanAdresses::Remettre(int indice) {
    // Pushed to the front, so the next Prendre returns it before any other.
    aFaire_.push_front(indice);
}

bool PlanAdresses::Differer(int indice, const ResultatEnvoi& r, Horloge::Instant maintenant) {
    int& essais = essais_[indice];
    const auto& grisees = reprises_.grisees;
    std::chrono::milliseconds attente;
    if (r.grisee && !grisees.empty()) {
        // The waits so far and this one, within the time a server keeps a message queued.
        std::chrono::milliseconds total{0};
        // The sum counts the wait about to be granted (k runs up to essais). Example: waits {5,10}
        // minutes and essais 3 give 5+10+10+10 = 35 minutes, checked against griseesMax.
        for (int k = 0; k <= essais; ++k)
            total += grisees[std::min<size_t>(size_t(k), grisees.size() - 1)];
        if (total > reprises_.griseesMax)
            return false;
        attente = grisees[std::min<size_t>(size_t(essais), grisees.size() - 1)];
    } else {
        // Also reached for greylisting when no greylisting waits are set. With three back-offs,
        // the fourth deferral (essais 3) returns false.
        if (essais >= int(reprises_.ordinaires.size()))
            return false;
        attente = reprises_.ordinaires[essais];
    }
    attentes_.push_back({indice, maintenant + attente, r});
    // Counted only once the wait is granted; a refused deferral leaves the count as it was.
    ++essais;
    return true;
}

void PlanAdresses::Reporter(int indice, int essais, Horloge::Instant echeance,
                            const ResultatEnvoi& dernier) {
    // Only an item still waiting to be tried is moved, so a second call for the same index adds no
    // second wait.
    const auto it = std::find(aFaire_.begin(), aFaire_.end(), indice);
    if (it == aFaire_.end())
        return;
    aFaire_.erase(it);
    essais_[indice] = essais;
    attentes_.push_back({indice, echeance, dernier});
}

bool PlanAdresses::Echus(Horloge::Instant maintenant) {
    std::vector<int> dus;
    std::erase_if(attentes_, [&](const Attente& a) {
        if (a.echeance > maintenant)
            return false;
        dus.push_back(a.indice);
        return true;
    });
    // erase_if keeps the order the waits were added in; sorting by index restores the list's order
    // among the items due together.
    std::sort(dus.begin(), dus.end());
    aFaire_.insert(aFaire_.end(), dus.begin(), dus.end());
    return !dus.empty();
}

Horloge::Instant PlanAdresses::ProchaineEcheance() const {
    return std::min_element(
               attentes_.begin(), attentes_.end(),
               [](const Attente& a, const Attente& b) { return a.echeance < b.echeance; })
        ->echeance;
}
