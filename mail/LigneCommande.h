#pragma once
// What the client checks and names in the command lines it sends.
#include <QString>

// The command as the user may read it in a time-out: the lines of AUTH LOGIN that follow it
// carry the user name and password, never shown. "." is the end of a message's data.
QString NomCommande(const QString& ligne);

// Raises Erreur when the line holds CR, LF or NUL, or, unless `utf8`, a character beyond ASCII.
void VerifierLigneCommande(const QString& ligne, bool utf8);
