#pragma once
// What is left of a campaign's list: the items to try now, in the list's order, and those
// deferred until a date for a new try, each with the tries it has used. A temporary refusal
// waits the back-offs of the settings; greylisting waits its own (5, 10, 20, 40 minutes, then
// hourly) for as long as a server keeps a message queued. Not synchronised: the engine keeps it
// under its lock.
#include "sending/Horloge.h"
#include "sending/ResultatEnvoi.h"

#include <chrono>
#include <deque>
#include <vector>

class PlanAdresses {
public:
    struct Attente {
        int indice;
        Horloge::Instant echeance;
        // The outcome of its last try, told as final if the campaign ends first.
        ResultatEnvoi dernier;
    };

    struct Reprises {
        // The waits before each new try of an item whose outcome was temporary.
        std::vector<std::chrono::milliseconds> ordinaires;
        // The same for greylisting, the last one repeated while the waits add up to no more
        // than `griseesMax`; none: greylisting waits as any temporary refusal.
        std::vector<std::chrono::milliseconds> grisees = {};
        std::chrono::milliseconds griseesMax{0};
    };

    // Every item of a list of `nombre` to try, in order.
    PlanAdresses(int nombre, Reprises reprises);

    bool RienAEssayer() const { return aFaire_.empty(); }
    // The next item to try; there is one.
    int Prendre();
    // An item taken and not tried, or tried with no fault of its own: first of the next ones.
    void Remettre(int indice);
    // An item whose outcome `r` was temporary waits its next back-off from `maintenant`; false
    // when it has no try left (its outcome is then final).
    bool Differer(int indice, const ResultatEnvoi& r, Horloge::Instant maintenant);
    // Every item due at `maintenant` goes to the items to try, in the list's order; false when
    // none is due.
    bool Echus(Horloge::Instant maintenant);
    // An item that an earlier run of the campaign had deferred: it waits until `echeance`,
    // with `essais` tries used.
    void Reporter(int indice, int essais, Horloge::Instant echeance, const ResultatEnvoi& dernier);
    int Essais(int indice) const { return essais_[indice]; }

    const std::vector<Attente>& Attentes() const { return attentes_; }
    // The nearest date of a new try; some item waits.
    Horloge::Instant ProchaineEcheance() const;

private:
    const Reprises reprises_;
    std::deque<int> aFaire_;
    std::vector<Attente> attentes_;
    std::vector<int> essais_;
};
