#include "lists/AdresseElement.h"

#include "mail/LectureAdresses.h"
#include "tests/support/ImpressionQt.h"

#include <gtest/gtest.h>

// An item written for a name and an address is read back, by the list and by the campaign,
// as that name and that address.
TEST(AdresseElement, EcritPuisRelu) {
    const struct {
        QString nom, adresse, element;
    } cas[] = {
        {"", "h@x.fr", "h@x.fr"},
        {"  ", "h@x.fr", "h@x.fr"},
        {"Hélène Martin", "h@x.fr", "Hélène Martin <h@x.fr>"},
        {"Martin, Hélène", "h@x.fr", "\"Martin, Hélène\" <h@x.fr>"},
        {"Le \"club\" \\ photo", "c@x.fr", "\"Le \\\"club\\\" \\\\ photo\" <c@x.fr>"},
        {"Jean\r\n  Dupont", "j@x.fr", "Jean Dupont <j@x.fr>"},
        {"Paul (bureau)", "p@x.fr", "\"Paul (bureau)\" <p@x.fr>"},
        {"Ann <chef>", "a@x.fr", "\"Ann <chef>\" <a@x.fr>"},
    };
    for (const auto& c : cas) {
        const QString element = ElementContact(c.nom, c.adresse);
        EXPECT_EQ(element, c.element);
        EXPECT_EQ(AdresseElement(element), c.adresse);
        EXPECT_EQ(LireAdresse(element).Nom, c.nom.simplified());
    }
    EXPECT_EQ(AdresseElement(u"sans@nom.fr "), "sans@nom.fr ");
}
