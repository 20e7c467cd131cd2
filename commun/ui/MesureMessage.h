#pragma once
// What the page loading may ask of the sending: the page as its message would carry it, and
// the size of that message for each recipient, pictures included.
#include "page/PageComposee.h"

#include <QString>

class MesureMessage {
public:
    struct Mesure {
        PageComposee page;
        qsizetype octets = 0;
        // Why the page's fields cannot be filled (a field unknown or not closed), or empty.
        QString fauteChamps = {};
    };

    // `editeur`: the page as the raw editor holds it.
    virtual Mesure MesurerPage(const QString& editeur) = 0;

protected:
    ~MesureMessage() = default;
};
