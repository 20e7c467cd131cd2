// The notes given on an address that enters a list.
#include "lists/DefautAdresse.h"
#include "tests/support/ImpressionQt.h"

#include <gtest/gtest.h>

// Only a fault that would stop sending gives a note. Accented local parts and domains pass,
// whether written in Unicode or as valid xn-- labels. A space (non-breaking too), a control or
// zero-width character, or an xn-- label that fails IDNA is named.
TEST(DefautAdresse, SeulementCeQuiEmpecheraitLEnvoi) {
    const std::pair<const char*, const char*> cas[] = {
        {"jean@exemple.fr", ""},
        {"jean@café.fr", ""},
        {"zoé@exemple.fr", ""},
        {"ivan@пример.рф", ""},
        {"jean@xn--caf-dma.fr", ""},
        {"jean dupont@exemple.fr", "l'adresse contient un espace"},
        {"jean@exemple.fr\u00a0", "l'adresse contient un espace"},
        {"jean\t@exemple.fr", "l'adresse contient un caractère de contrôle"},
        {"jean\u200b@exemple.fr", "l'adresse contient un caractère de contrôle"},
        {"jean@xn--zz.fr", "le domaine n'est pas un nom de domaine valide (IDNA)"},
        {"Jean Dupont <jean@exemple.fr>", ""},
        {"\"Dupont, Jean\" <jean@exemple.fr>", ""},
        {"Jean <jean dupont@exemple.fr>", "l'adresse contient un espace"},
        {"Jean <jean@xn--zz.fr>", "le domaine n'est pas un nom de domaine valide (IDNA)"},
    };
    // When a name comes first, only the address inside the angle brackets is checked.
    for (const auto& [adresse, note] : cas)
        EXPECT_EQ(DefautAdresse(QString::fromUtf8(adresse)), QString::fromUtf8(note)) << adresse;
}
