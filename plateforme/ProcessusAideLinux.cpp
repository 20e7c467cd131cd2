/*
 * Starts a helper with posix_spawnp, with one end of a Unix socket pair as its standard input and
 * output and /dev/null as its errors. The parent keeps the other end, made non-blocking, and the
 * child's pid. Terminer closes that end, waits about a second for the helper to exit, then kills
 * it and reaps it. The destructor calls Terminer, so a started helper is ended with its object.
 */
#include "plateforme/ProcessusAide.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

ProcessusAide::~ProcessusAide() {
    Terminer();
}

bool ProcessusAide::Lancer(const QString& programme, const QStringList& arguments) {
    int paire[2];
    // A socket rather than pipes: a write to a process that died fails with EPIPE
    // (MSG_NOSIGNAL) instead of killing the program.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 onto 0 and 1 gives the child copies without close-on-exec, while both original ends
    // carry SOCK_CLOEXEC, so the helper keeps only its standard streams.
    posix_spawn_file_actions_adddup2(&actions, paire[1], 0);
    posix_spawn_file_actions_adddup2(&actions, paire[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // textes keeps the encoded strings alive while argv points into them; argv[0] is the name
    // posix_spawnp searches in the PATH.
    QList<QByteArray> textes{QFile::encodeName(programme)};
    for (const QString& a : arguments)
        textes << QFile::encodeName(a);
    std::vector<char*> argv;
    for (QByteArray& t : textes)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int echec = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(paire[1]);
    if (echec != 0) {
        ::close(paire[0]);
        return false;
    }
    processus_ = pid;
    socket_ = paire[0];
    ::fcntl(paire[0], F_SETFL, ::fcntl(paire[0], F_GETFL) | O_NONBLOCK);
    return true;
}

void ProcessusAide::Terminer() {
    if (socket_ >= 0) {
        ::close(int(socket_));
        socket_ = -1;
    }
    if (processus_ > 0) {
        const auto pid = pid_t(processus_);
        int etat = 0;
        // Checks up to 100 times, 10 ms apart, about one second in all, for the helper to exit.
        for (int i = 0; i < 100 && ::waitpid(pid, &etat, WNOHANG) == 0; ++i)
            ::usleep(10'000);
        // A zero means it still runs: SIGKILL then a blocking wait reaps it, so no zombie is left.
        if (::waitpid(pid, &etat, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &etat, 0);
        }
        processus_ = -1;
    }
}
