#include "returns/IdentifiantMessage.h"

QString IdentifiantSansChevrons(QString identifiant) {
    identifiant = identifiant.trimmed();
    if (identifiant.startsWith(u'<') && identifiant.endsWith(u'>'))
        identifiant = identifiant.mid(1, identifiant.size() - 2);
    return identifiant;
}
