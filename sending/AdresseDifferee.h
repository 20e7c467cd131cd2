#pragma once
// An address that waits for its next try, as the journal keeps it: a resumed campaign goes on
// with the same schedule instead of starting it again.
#include <QString>
#include <QtGlobal>

struct AdresseDifferee {
    // The tries already deferred.
    int essais = 0;
    // Its next try (Horloge::Date).
    qint64 echeance = 0;
    // The reply of its last try.
    int code = 0;
    QString codeEtendu = {};
    QString message = {};
};
