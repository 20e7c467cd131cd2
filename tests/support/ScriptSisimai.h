#pragma once
// The bounces' analysis script of the sources (the one installed with the program).
#include <QString>
#include <QtGlobal>

inline QString ScriptSisimai() {
    return qEnvironmentVariable("LETTROVA_SOURCES") +
           QStringLiteral("/returns/aide/lettrova-sisimai.pl");
}
