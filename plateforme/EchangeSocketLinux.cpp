/*
 * Linux socket waiting with poll, and send and recv wrappers that return the errno.
 */
#include "plateforme/EchangeSocket.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

int AttendreSocket(qintptr socket, bool lire, bool ecrire, int delaiMs, SocketPret& pret) {
    pollfd p{int(socket), short((lire ? POLLIN : 0) | (ecrire ? POLLOUT : 0)), 0};
    int n = 0;
    do
        n = ::poll(&p, 1, delaiMs);
    while (n < 0 && errno == EINTR);
    // Hang-up and error count as readable, so the caller's next read reports the close or the
    // error.
    pret.lire = (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    pret.ecrire = (p.revents & POLLOUT) != 0;
    // With one descriptor watched, poll gives 1 when ready or 0 on timeout.
    return n < 0 ? -1 : n;
}

qint64 EnvoyerSocket(qintptr socket, const char* octets, qint64 taille, int& code) {
    const qint64 n = ::send(int(socket), octets, size_t(taille), MSG_NOSIGNAL);
    if (n < 0)
        code = errno;
    return n;
}

qint64 RecevoirSocket(qintptr socket, char* tampon, qint64 taille, int& code) {
    const qint64 n = ::recv(int(socket), tampon, size_t(taille), 0);
    if (n < 0)
        code = errno;
    return n;
}
