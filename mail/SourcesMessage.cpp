#include "mail/SourcesMessage.h"

#include "plateforme/HeureLocale.h"

#include <QRandomGenerator>

SourcesMessage SourcesMessage::Systeme() {
    return {HeureLocale,
            // Seeded once per thread from the system's source: a draw then costs no system
            // call.
            [] {
                thread_local QRandomGenerator generateur = QRandomGenerator::securelySeeded();
                return generateur.generate();
            }};
}
