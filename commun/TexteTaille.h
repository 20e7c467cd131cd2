#pragma once
// A size as the user reads it: Ko and Mo are thousands and millions of bytes.
#include <QString>

// "850 octets", "12 Ko", "1,2 Mo".
QString TexteTaille(qsizetype octets);
