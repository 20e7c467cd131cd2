#include "returns/ProcessusSisimai.h"

#include "plateforme/EchangeSocket.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>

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
    if (!aide_.Lancer(QStringLiteral("perl"), {script}))
        return;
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
        SocketPret p;
        if (AttendreSocket(aide_.Socket(), true, !aEnvoyer_.isEmpty(), kSilenceMs, p) <= 0) {
            Abandonner();
            return;
        }
        if (p.ecrire) {
            int code = 0;
            const qint64 n =
                EnvoyerSocket(aide_.Socket(), aEnvoyer_.constData(), aEnvoyer_.size(), code);
            if (n < 0 && code != EAGAIN && code != EINTR) {
                Abandonner();
                return;
            }
            if (n > 0)
                aEnvoyer_.remove(0, n);
        }
        if (p.lire) {
            char tampon[65536];
            int code = 0;
            const qint64 n = RecevoirSocket(aide_.Socket(), tampon, sizeof tampon, code);
            if (n == 0 || (n < 0 && code != EAGAIN && code != EINTR)) {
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
    // Its input closed, the script ends at once; one stuck is stopped.
    aide_.Terminer();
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
