#pragma once
// A Message-ID as the campaign's journal keeps it: without its angle brackets, so that the one
// a notification quotes and the one the journal wrote compare equal.
#include <QString>

QString IdentifiantSansChevrons(QString identifiant);
