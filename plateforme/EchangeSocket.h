#pragma once
// Waiting on, sending to and receiving from a connected socket that does not block: a server's
// connection, the program's end of a helper process.
#include <QtGlobal>

// What a socket is ready for, after AttendreSocket.
struct SocketPret {
    // Something to read, the peer's close or a failure.
    bool lire = false;
    bool ecrire = false;
};

// Waits at most `delaiMs` until `socket` is ready for reading (when `lire`) or writing (when
// `ecrire`); a signal does not cut the wait short. 1: ready, `pret` says for what; 0: the time
// passed; -1: the wait failed.
int AttendreSocket(qintptr socket, bool lire, bool ecrire, int delaiMs, SocketPret& pret);
// The number of bytes sent, or -1 and `code` the errno. A peer gone is an error (EPIPE), never
// the end of the program.
qint64 EnvoyerSocket(qintptr socket, const char* octets, qint64 taille, int& code);
// The number of bytes received, 0 when the peer closed, or -1 and `code` the errno.
qint64 RecevoirSocket(qintptr socket, char* tampon, qint64 taille, int& code);
