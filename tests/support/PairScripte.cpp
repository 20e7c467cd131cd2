/*
 * Plays a fixed script as the server side of one connection on a local port, so a client's exact
 * exchange can be checked. The constructor listens and starts a thread that accepts one client and
 * walks the script. "C: " expects an exact line, "C*" gathers lines up to ".", "CB" takes one
 * "BDAT n LAST" chunk, "C~" swallows bytes, "S: ", "SX " and "S~" send, "PAUSE", "FIN" and "COUPE"
 * act on timing and the connection. The thread alone uses the read buffer and client socket; all
 * bytes received, collected data and differences are shared under the lock, which the accessors
 * take for their copies.
 */
#include "tests/support/PairScripte.h"
#include "tests/support/SocketLocale.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A peer never waits longer than this for its client, so a faulty test cannot hang.
constexpr int AttenteMaxMs = 20000;
} // namespace

PairScripte::PairScripte(QStringList script) : script_(std::move(script)) {
    ecoute_ = SocketLocale(port_, SOCK_CLOEXEC);
    if (ecoute_ < 0 || ::listen(ecoute_, 1) != 0)
        throw std::runtime_error("scripted peer: cannot listen");
    // Started last: if listening fails the constructor throws with no thread, so none is left
    // unjoined.
    fil_ = std::thread([this] { Jouer(); });
}

PairScripte::~PairScripte() {
    // The play thread is joined before the listening socket it polls is closed.
    Terminer();
    ::close(ecoute_);
}

void PairScripte::Terminer() {
    // The guard lets a test call Terminer before the destructor calls it again.
    if (fil_.joinable())
        fil_.join();
}

QByteArray PairScripte::Recu() {
    std::lock_guard v(verrou_);
    return recu_;
}

QStringList PairScripte::Ecarts() {
    std::lock_guard v(verrou_);
    return ecarts_;
}

QList<QByteArray> PairScripte::Donnees() {
    std::lock_guard v(verrou_);
    return donnees_;
}

void PairScripte::Ecart(const QString& texte) {
    std::lock_guard v(verrou_);
    ecarts_ << texte;
}

bool PairScripte::LireLigne(QByteArray& ligne) {
    // Reads more only while no whole line is buffered; false once a read brings no bytes.
    while (!PrendreLigne(tampon_, ligne))
        if (!LireOctets())
            return false;
    return true;
}

bool PairScripte::LireOctets() {
    const qsizetype n = RecevoirBloc(client_, tampon_, AttenteMaxMs);
    if (n == 0)
        return false;
    std::lock_guard v(verrou_);
    // The last n buffered bytes, those this read added, also go to the log of everything received.
    recu_.append(tampon_.right(n));
    return true;
}

void PairScripte::Envoyer(const QByteArray& octets) {
    ::send(client_, octets.constData(), octets.size(), MSG_NOSIGNAL);
}

void PairScripte::Jouer() {
    pollfd p{ecoute_, POLLIN, 0};
    // No client within the limit is a difference, and nothing is accepted.
    if (::poll(&p, 1, AttenteMaxMs) <= 0) {
        Ecart(QStringLiteral("no client"));
        return;
    }
    client_ = ::accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC);
    bool coupe = false;
    for (const QString& etape : script_) {
        QByteArray ligne;
        if (etape.startsWith(QLatin1String("C: "))) {
            if (!LireLigne(ligne)) {
                Ecart(QStringLiteral("expected \"%1\", got a close").arg(etape.mid(3)));
                break;
            }
            if (ligne != etape.mid(3).toUtf8()) {
                Ecart(QStringLiteral("expected \"%1\", got \"%2\"")
                          .arg(etape.mid(3), QString::fromUtf8(ligne)));
                break;
            }
        } else if (etape == QLatin1String("C*")) {
            QByteArray donnees;
            // Lines are rejoined with CRLF as read; the final "." is dropped.
            while (LireLigne(ligne) && ligne != ".")
                donnees += ligne + "\r\n";
            std::lock_guard v(verrou_);
            donnees_ << donnees;
        } else if (etape == QLatin1String("CB")) {
            if (!LireLigne(ligne) || !ligne.startsWith("BDAT ") || !ligne.endsWith(" LAST")) {
                Ecart(QStringLiteral("expected BDAT <n> LAST, got \"%1\"")
                          .arg(QString::fromUtf8(ligne)));
                break;
            }
            // The 5 bytes of "BDAT " and of " LAST" are cut off: "BDAT 1234 LAST" (14 bytes) gives
            // mid(5, 4), 1234.
            const qsizetype n = ligne.mid(5, ligne.size() - 10).toLongLong();
            // If the client closes early, only the bytes that came are kept.
            while (tampon_.size() < n)
                if (!LireOctets())
                    break;
            std::lock_guard v(verrou_);
            donnees_ << tampon_.left(n);
            tampon_.remove(0, n);
        } else if (etape == QLatin1String("C~")) {
            // The bytes are dropped unchecked; only a close instead of bytes is a difference.
            if (tampon_.isEmpty() && !LireOctets()) {
                Ecart(QStringLiteral("expected bytes, got a close"));
                break;
            }
            tampon_.clear();
        } else if (etape.startsWith(QLatin1String("S: "))) {
            Envoyer(etape.mid(3).toUtf8() + "\r\n");
        } else if (etape.startsWith(QLatin1String("SX "))) {
            Envoyer(QByteArray::fromHex(etape.mid(3).toLatin1()));
        } else if (etape.startsWith(QLatin1String("S~"))) {
            Envoyer(etape.mid(2).toUtf8());
        } else if (etape.startsWith(QLatin1String("PAUSE "))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(etape.mid(6).toInt()));
        } else if (etape == QLatin1String("FIN")) {
            ::shutdown(client_, SHUT_WR);
        } else if (etape == QLatin1String("COUPE")) {
            // Leaves the script without checking for extra input below; the connection is just
            // closed.
            coupe = true;
            break;
        } else {
            Ecart(QStringLiteral("unknown step ") + etape);
        }
    }
    if (!coupe) {
        // The script lists everything the client may send: more is a difference.
        QByteArray reste;
        // Reads on until the client closes or falls silent; each extra line, and any partial line
        // left, is a difference.
        while (LireLigne(reste))
            Ecart(QStringLiteral("unexpected \"%1\"").arg(QString::fromUtf8(reste)));
        if (!tampon_.isEmpty())
            Ecart(QStringLiteral("unexpected \"%1\"").arg(QString::fromUtf8(tampon_)));
    }
    ::close(client_);
}
