/*
 * Runs Dovecot as a child process for one test, from a configuration generated in a temporary
 * folder, serving a Maildir owned by uid and gid 65534. The constructor creates and chowns the
 * folders, writes the passwd-file and dovecot.conf, starts Dovecot and polls until both listeners
 * answer. Deposer drops messages into new/ the way a delivery agent does. Fichiers, Etat and
 * Commandes read back the Maildir and Dovecot's raw session logs.
 */
#include "tests/support/ServeurIMAPReel.h"

#include "tests/support/CertificatsDeTest.h"
#include "tests/support/SocketLocale.h"

#include <QDir>
#include <QThread>
#include <stdexcept>
#include <sys/stat.h>

namespace {
// Dovecot refuses to run its mail processes as root.
constexpr int personne = 65534;

// A failed chown throws, so setup stops before Dovecot starts.
void Proprietaire(const QString& chemin) {
    if (::chown(QFile::encodeName(chemin).constData(), personne, personne) != 0)
        throw std::runtime_error("chown failed");
}
} // namespace

bool ServeurIMAPReel::Possible() {
    return ::geteuid() == 0 && QFile::exists(QStringLiteral("/usr/sbin/dovecot"));
}

ServeurIMAPReel::ServeurIMAPReel(Options options) {
    const QString d = dossier_.Chemin();
    // The mail processes run as nobody: they must reach the Maildir.
    ::chmod(QFile::encodeName(d).constData(), 0755);
    // A Maildir passed in is still created and chowned here.
    maildir_ =
        options.maildir.isEmpty() ? dossier_.Fichier(QStringLiteral("Maildir")) : options.maildir;
    // The empty suffix makes the Maildir itself before its new, cur and tmp.
    for (const char* sous : {"", "/new", "/cur", "/tmp"}) {
        QDir().mkpath(maildir_ + QLatin1String(sous));
        Proprietaire(maildir_ + QLatin1String(sous));
    }
    // home is the userdb's home and rawlog is rawlog_dir; both are written by the mail processes.
    for (const char* sous : {"/home", "/rawlog"}) {
        QDir().mkpath(d + QLatin1String(sous));
        Proprietaire(d + QLatin1String(sous));
    }
    dossier_.Ecrire(
        QStringLiteral("utilisateurs"),
        (Utilisateur() + QStringLiteral(":{PLAIN}") + options.motDePasse + u'\n').toUtf8());
    portStarttls_ = PortLibre();
    portTls_ = PortLibre();
    // %1 folder, %2 and %3 certificate and key, %4 and %5 ports, %6 uid, %7 Maildir; %u is no
    // numbered marker, so arg leaves it for Dovecot.
    const QString conf =
        QStringLiteral(R"(base_dir = %1/run
state_dir = %1/etat
log_path = %1/dovecot.log
protocols = imap
listen = 127.0.0.1
ssl = yes
ssl_cert = <%2
ssl_key = <%3
ssl_dh = </usr/share/dovecot/dh.pem
disable_plaintext_auth = yes
auth_mechanisms = plain login
first_valid_uid = %6
passdb {
  driver = passwd-file
  args = scheme=PLAIN username_format=%u %1/utilisateurs
}
userdb {
  driver = static
  args = uid=%6 gid=%6 home=%1/home
}
mail_location = maildir:%7
protocol imap {
  rawlog_dir = %1/rawlog
}
service imap-login {
  inet_listener imap {
    address = 127.0.0.1
    port = %4
  }
  inet_listener imaps {
    address = 127.0.0.1
    port = %5
    ssl = yes
  }
}
service pop3-login {
  inet_listener pop3 {
    port = 0
  }
}
)")
            .arg(d, CertificatsDeTest::Certificat(options.certificat),
                 CertificatsDeTest::Cle(options.certificat), QString::number(portStarttls_),
                 QString::number(portTls_), QString::number(personne), maildir_);
    dossier_.Ecrire(QStringLiteral("dovecot.conf"), conf.toUtf8());
    // -F keeps Dovecot in the foreground, so it stays the child that processus_ holds.
    processus_ = std::make_unique<ProcessusEnfant>(
        QStringLiteral("/usr/sbin/dovecot"),
        QStringList{QStringLiteral("-F"), QStringLiteral("-c"),
                    dossier_.Fichier(QStringLiteral("dovecot.conf"))});
    // Up when both ports take connections.
    for (int i = 0; i < 300 && !(Ecoute(portStarttls_) && Ecoute(portTls_)); ++i)
        QThread::msleep(20);
    // After at most 300 × 20 ms, about 6 s, a port still closed raises with Dovecot's log.
    if (!Ecoute(portStarttls_) || !Ecoute(portTls_))
        throw std::runtime_error("Dovecot did not start: " +
                                 dossier_.Lire(QStringLiteral("dovecot.log")).toStdString());
}

ServeurIMAPReel::~ServeurIMAPReel() = default;

// Names read "<seconds>.M<count>P<pid>.lettrova", and the count grows with each call, so two
// messages in one second differ. The file is written and chowned in tmp, then renamed into new, so
// Dovecot sees it only once complete.
void ServeurIMAPReel::Deposer(const QByteArray& message) {
    // Named as a delivery agent names a new message: unique, then renamed into new/.
    const QString nom = QStringLiteral("%1.M%2P%3.lettrova")
                            .arg(QDateTime::currentSecsSinceEpoch())
                            .arg(++deposes_)
                            .arg(::getpid());
    const QString temporaire = maildir_ + QStringLiteral("/tmp/") + nom;
    QFile f(temporaire);
    // A failed open or a short write throws.
    if (!f.open(QIODevice::WriteOnly) || f.write(message) != message.size())
        throw std::runtime_error("cannot write into the Maildir");
    f.close();
    Proprietaire(temporaire);
    QFile::rename(temporaire, maildir_ + QStringLiteral("/new/") + nom);
}

// Bare file names, those of new before those of cur, unsorted.
QStringList ServeurIMAPReel::Fichiers() const {
    QStringList noms;
    for (const char* sous : {"/new", "/cur"})
        noms += QDir(maildir_ + QLatin1String(sous)).entryList(QDir::Files);
    return noms;
}

// Only files ending in .in are read, in name order; a file that does not open is skipped.
QByteArray ServeurIMAPReel::Commandes() const {
    QByteArray commandes;
    const QDir journal(dossier_.Fichier(QStringLiteral("rawlog")));
    for (const QString& nom :
         journal.entryList({QStringLiteral("*.in")}, QDir::Files, QDir::Name)) {
        QFile f(journal.filePath(nom));
        if (f.open(QIODevice::ReadOnly))
            commandes += f.readAll();
    }
    return commandes;
}

// Prefixed with their folder, then sorted, so every "cur/…" comes before every "new/…".
QStringList ServeurIMAPReel::Etat() const {
    QStringList noms;
    for (const char* sous : {"new", "cur"})
        for (const QString& nom :
             QDir(maildir_ + u'/' + QLatin1String(sous)).entryList(QDir::Files))
            noms << QLatin1String(sous) + u'/' + nom;
    noms.sort();
    return noms;
}
