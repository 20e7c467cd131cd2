#pragma once
// A message whose subject or text parts greet each list item: read once per campaign as
// templates, filled for each item before it is written. A message without any field keeps no
// template and goes out as it is.
#include "mail/ModeleChamps.h"

#include <vector>

class MessageCourriel;

struct ModelesMessage {
    ModeleChamps sujet;
    // One per text part, in the message's order.
    std::vector<ModeleChamps> parties;
};

// Reads the subject and the text parts as templates when one of them holds a field.
// `desinscription`: the address of the message's List-Unsubscribe header, empty for none.
// Raises Erreur naming the first field that is unknown or not closed.
void PreparerChamps(MessageCourriel& message, const QString& desinscription);

// Writes the subject and the text parts for this item (nothing to do without templates).
void Personnaliser(MessageCourriel& message, const ValeursChamps& valeurs);
