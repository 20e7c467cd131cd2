/*
 * Joins a SocketReveillable to its SessionTLS. Waits cut short by a signal (EINTR) are retried,
 * and any other errno code is raised as TableErreursSocket's error.
 */
#include "mail/SocketCanal.h"

#include "mail/TableErreursSocket.h"

#include <cerrno>

// The socket is made with its member, so a failure can only show as a code read here.
SocketCanal::SocketCanal() {
    if (const int code = socket_.CodeErreur(); code != 0)
        throw TableErreursSocket::ErreurSysteme(code);
}

SocketCanal::~SocketCanal() {
    // No close notification once the socket is interrupted, since a write on it would fail at
    // once.
    tls_.Liberer(!socket_.Interrompu());
}

bool SocketCanal::Lisible() {
    if (tls_.EnAttente())
        return true;
    for (;;) {
        bool pret = false;
        // A timeout of 0 polls without waiting.
        const int code = socket_.Attendre(false, 0, pret);
        if (code == EINTR)
            continue;
        if (code != 0)
            throw TableErreursSocket::ErreurSysteme(code);
        return pret;
    }
}

bool SocketCanal::Attendre(bool ecriture, const Echeance& echeance) {
    using namespace std::chrono;
    for (;;) {
        int restant = -1;
        if (echeance) {
            // The remaining time is rounded up, so the wait never ends before the deadline; for
            // example, 1.2 ms left gives 2. The cap of an hour keeps the value within an int, and
            // the loop works out the rest again.
            const auto reste = ceil<milliseconds>(*echeance - steady_clock::now()).count();
            if (reste <= 0)
                return false;
            restant = static_cast<int>(qMin<qint64>(reste, 3600000));
        }
        bool pret = false;
        const int code = socket_.Attendre(ecriture, restant, pret);
        if (code == EINTR)
            continue;
        if (code != 0)
            throw TableErreursSocket::ErreurSysteme(code);
        // Woken but not ready, without an error: the deadline is checked again before the next
        // wait.
        if (pret)
            return true;
    }
}
