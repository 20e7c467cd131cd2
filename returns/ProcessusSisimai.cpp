#include "returns/ProcessusSisimai.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
// Longer than Sisimai ever takes on one message: a process that says nothing for so long is
// stuck, and the reading goes on without it.
constexpr int kSilenceMs = 60'000;
} // namespace

QString ProcessusSisimai::Script() {
    const QDir executable(QCoreApplication::applicationDirPath());
    for (const QString& chemin :
         {executable.filePath(QLatin1String(kScript)),
          executable.filePath(QStringLiteral("../share/lettrova/") + QLatin1String(kScript))})
        if (QFile::exists(chemin))
            return QDir::cleanPath(chemin);
    return {};
}

ProcessusSisimai::ProcessusSisimai(const QString& script) {
    if (script.isEmpty() || !QFile::exists(script))
        return;
    int paire[2];
    // A socket rather than pipes: a write to a process that died fails with EPIPE
    // (MSG_NOSIGNAL) instead of killing the program.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, paire[1], 0);
    posix_spawn_file_actions_adddup2(&actions, paire[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const QByteArray chemin = QFile::encodeName(script);
    char perl[] = "perl";
    char* arguments[] = {perl, const_cast<char*>(chemin.constData()), nullptr};
    const int echec = ::posix_spawnp(&pid_, "perl", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(paire[1]);
    if (echec != 0) {
        ::close(paire[0]);
        pid_ = -1;
        return;
    }
    socket_ = paire[0];
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
    // "PRET <version>", or the process ends (Sisimai missing).
    while (Disponible() && !pret_)
        Echanger(true);
    if (!pret_)
        Abandonner();
}

ProcessusSisimai::~ProcessusSisimai() {
    Terminer();
}

void ProcessusSisimai::Analyser(const QByteArray& message, Fin fin) {
    if (!Disponible()) {
        fin({});
        return;
    }
    enAttente_.push_back({std::move(fin), true});
    aEnvoyer_ += QByteArray::number(message.size()) + '\n' + message;
    Echanger(false);
}

void ProcessusSisimai::Passer(Fin fin) {
    enAttente_.push_back({std::move(fin), false});
    AppelerPasses();
}

void ProcessusSisimai::AppelerPasses() {
    while (!enAttente_.empty() && !enAttente_.front().lu) {
        const Fin fin = std::move(enAttente_.front().fin);
        enAttente_.pop_front();
        fin({});
    }
}

void ProcessusSisimai::Terminer() {
    while (Disponible() && !enAttente_.empty())
        Echanger(true);
    Abandonner();
}

void ProcessusSisimai::Echanger(bool jusquAuBout) {
    bool recu = false;
    while (Disponible()) {
        const bool attendre = jusquAuBout ? (!aEnvoyer_.isEmpty() || !recu) : !aEnvoyer_.isEmpty();
        if (!attendre)
            return;
        pollfd p{socket_, short(POLLIN | (aEnvoyer_.isEmpty() ? 0 : POLLOUT)), 0};
        const int pret = ::poll(&p, 1, kSilenceMs);
        if (pret < 0 && errno == EINTR)
            continue;
        if (pret <= 0) {
            Abandonner();
            return;
        }
        if (p.revents & POLLOUT) {
            const ssize_t n =
                ::send(socket_, aEnvoyer_.constData(), size_t(aEnvoyer_.size()), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR) {
                Abandonner();
                return;
            }
            if (n > 0)
                aEnvoyer_.remove(0, n);
        }
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            char tampon[65536];
            const ssize_t n = ::recv(socket_, tampon, sizeof tampon, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                Abandonner();
                return;
            }
            if (n > 0) {
                recu_.append(tampon, n);
                const size_t avant = enAttente_.size();
                const bool etaitPret = pret_;
                Lignes();
                recu = recu || enAttente_.size() != avant || pret_ != etaitPret;
            }
        }
    }
}

void ProcessusSisimai::Lignes() {
    for (qsizetype fin = recu_.indexOf('\n'); fin >= 0; fin = recu_.indexOf('\n')) {
        const QByteArray ligne = recu_.left(fin);
        recu_.remove(0, fin + 1);
        if (ligne.startsWith("PRET\t")) {
            version_ = QString::fromUtf8(ligne.mid(5));
            pret_ = true;
        } else if (ligne.startsWith("R\t")) {
            courant_ << LireLigne(ligne);
        } else if (ligne == "FIN" && !enAttente_.empty()) {
            const Fin fin = std::move(enAttente_.front().fin);
            enAttente_.pop_front();
            fin(std::exchange(courant_, {}));
            AppelerPasses();
        }
    }
}

void ProcessusSisimai::Abandonner() {
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
    if (pid_ > 0) {
        // Its input closed, the script ends at once; one stuck is stopped.
        int etat = 0;
        for (int i = 0; i < 100 && ::waitpid(pid_, &etat, WNOHANG) == 0; ++i)
            ::usleep(10'000);
        if (::waitpid(pid_, &etat, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &etat, 0);
        }
        pid_ = -1;
    }
    // What was waiting is read without Sisimai.
    while (!enAttente_.empty()) {
        const Fin fin = std::move(enAttente_.front().fin);
        enAttente_.pop_front();
        fin({});
    }
    courant_.clear();
}

ResultatSisimai ProcessusSisimai::LireLigne(const QByteArray& ligne) {
    const QList<QByteArray> c = ligne.split('\t');
    const auto champ = [&](int i) { return QString::fromUtf8(c.value(i)); };
    return {.destinataire = champ(1),
            .raison = champ(2).toLower(),
            .statut = champ(3),
            .action = champ(4).toLower(),
            .codeReponse = champ(5),
            .diagnostic = champ(6),
            .identifiantOrigine = champ(7),
            .typePlainte = champ(8),
            .agent = champ(9),
            .serveurDistant = champ(10)};
}
