#pragma once
// A link whose replies take a while: a proxy on the loopback that joins each connection to a
// server and holds every read of the server's side `retenue` ms before passing it on, as an
// internet link does. Shared by the benchmarks that measure round trips.
#include <QtGlobal>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace lien {

inline int Ecoute(quint16 port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    const int oui = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 16) != 0)
        qFatal("cannot listen on %d", port);
    return s;
}

inline int Joindre(quint16 port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        qFatal("cannot reach the sink");
    const int oui = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &oui, sizeof oui);
    return s;
}

// Copies `de` to `vers`, each read held `retenue` first; ends both ways at the end of either.
inline void Relayer(int de, int vers, std::chrono::milliseconds retenue) {
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(de, tampon, sizeof tampon);
        if (n <= 0)
            break;
        if (retenue.count() > 0)
            std::this_thread::sleep_for(retenue);
        for (ssize_t fait = 0; fait < n;) {
            const ssize_t m = ::write(vers, tampon + fait, n - fait);
            if (m <= 0)
                return;
            fait += m;
        }
    }
    ::shutdown(vers, SHUT_WR);
}

// Accepts connections on `port` and joins each to the sink, the server's side held.
class Mandataire {
public:
    Mandataire(quint16 port, quint16 puits, std::chrono::milliseconds retenue)
        : ecoute_(Ecoute(port)) {
        fil_ = std::thread([this, puits, retenue] {
            for (;;) {
                const int client = ::accept(ecoute_, nullptr, nullptr);
                if (client < 0 || fin_)
                    return;
                const int serveur = Joindre(puits);
                std::thread([client, serveur] { Relayer(client, serveur, {}); }).detach();
                std::thread([client, serveur, retenue] {
                    Relayer(serveur, client, retenue);
                }).detach();
            }
        });
    }
    ~Mandataire() {
        fin_ = true;
        ::shutdown(ecoute_, SHUT_RDWR);
        ::close(ecoute_);
        fil_.join();
    }

private:
    const int ecoute_;
    std::atomic<bool> fin_{false};
    std::thread fil_;
};

} // namespace lien

using lien::Mandataire;
