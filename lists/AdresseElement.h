#pragma once
// A list item is a bare address or a named one, "Prénom Nom <adresse>", read as a user types
// an address (LireAdresse). Doubles are judged by the address alone.
#include <QString>
#include <QStringView>

// The item's address: the item itself when it holds no "<", else the address between the
// angle brackets.
QString AdresseElement(QStringView element);

// True when the item names its address between angle brackets.
inline bool ElementNomme(QStringView element) {
    return element.contains(u'<');
}

// The item for a name and an address: the bare address without a name, else
// "Prénom Nom <adresse>", the name between double quotes when it holds a character that would
// cut it ("Martin, Hélène"). Blanks and line ends in the name become one blank.
QString ElementContact(const QString& nom, const QString& adresse);

// An address an import may take: an "@", and no blank or angle bracket, which would break the
// item it goes into.
bool AdresseImportable(const QString& adresse);
