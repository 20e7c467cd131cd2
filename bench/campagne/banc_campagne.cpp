// Messages per second of a campaign run through the real window, from "Oui" to
// "Envois Terminé.", and the window thread's processor time meanwhile, next to ClientSMTP
// sending the same message the same number of times over one connection, and the campaign
// engine without a window, with the same page greeting each item by its name.
#include "app/ui/TForm1.h"
#include "commun/CodageFichier.h"
#include "commun/Erreur.h"
#include "mail/ClientSMTP.h"
#include "mail/LectureAdresses.h"
#include "mail/MessageCourriel.h"
#include "mail/PersonnalisationMessage.h"
#include "page/TexteAlternatif.h"
#include "reglages/CodageMotDePasse.h"
#include "sending/MoteurCampagne.h"
#include "sending/PreparationCampagne.h"
#include "sending/ui/Campagne.h"
#include "tests/support/CampagneSynchrone.h"
#include "tests/support/SocketLocale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <arpa/inet.h>
#include <cstdio>
#include <ctime>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Answers yes to every question and aborts the run on any error or message box, so a campaign that
// stopped to tell the user something can never be reported as a measured result; file choice and
// input prompts return nothing.
class DialoguesOui : public Dialogues {
public:
    void ErreurStandard(const QString& m) override { qFatal("error box: %s", qPrintable(m)); }
    void Message(const QString& m) override { qFatal("message box: %s", qPrintable(m)); }
    bool Question(const QString&) override { return true; }
    QString OuvrirFichier(const QString&) override { return {}; }
    std::optional<QString> Saisir(const QString&, const QString&) override { return std::nullopt; }
};

// Processor time of the calling thread alone, in seconds; read on the window thread at "Oui" and
// again after the campaign, the difference leaves out the sink process and any other thread.
double CpuFil() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// A page of about `octets` bytes with accents, as a newsletter would be.
QByteArray Page(int octets) {
    // Whole paragraphs are appended until the size reaches `octets`, so the result can exceed it
    // by up to one paragraph, plus the closing tags and the three prefixed bytes; with `octets` of
    // 0 only the head, prefix and tail remain.
    QByteArray page = "<html><head><title>Lettre</title></head><body>\r\n";
    while (page.size() < octets)
        page += "<p>Des nouvelles de l'\xC3\xA9t\xC3\xA9 : 10 \xE2\x82\xAC la place, "
                "inscriptions ouvertes.</p>\r\n";
    // The three bytes put in front stay in the file the window loads, and main strips them with
    // mid(3) before handing the page to ClientSeul and MoteurSeul.
    return "\xEF\xBB\xBF" + page + "</body></html>\r\n";
}

// ClientSeul and MoteurSeul both use these settings, so their figures differ only by what runs
// above the client.
void Configurer(ClientSMTP& client, quint16 port) {
    client.Hote = QStringLiteral("127.0.0.1");
    client.Port = port;
    client.NomHelo = QStringLiteral("jean");
}

// With `champs`, the subject and the page's first line greet each item by its first name.
MessageCourriel Lettre(const QString& page, bool champs = false) {
    // With `champs`, a greeting paragraph is inserted after "<body>" (a page without that tag gets
    // none) and the subject carries a field; the HTML lines and their alternative text come from
    // the same `textePage`.
    MessageCourriel message;
    const QStringList textePage = PreparationCampagne::TextePage(
        champs ? QString(page).replace(QStringLiteral("<body>"),
                                       QStringLiteral("<body><p>Bonjour {{prenom|à vous}},</p>"))
               : page);
    PreparationCampagne::ConstruireMessage(message, {QStringLiteral("lettre@exemple.fr"), {}, {}},
                                           champs ? QStringLiteral("Nouvelles pour {{prenom|vous}}")
                                                  : QStringLiteral("Nouvelles"),
                                           textePage, TexteAlternatif(textePage.join(u'\n')));
    PreparerChamps(message, {});
    return message;
}

// One connection is kept for the whole loop and the message is built once; each turn only reads
// one address into its recipients before sending. The timer includes connecting and disconnecting.
double ClientSeul(quint16 port, int compte, const QString& page) {
    ClientSMTP client;
    Configurer(client, port);
    MessageCourriel message = Lettre(page);
    QElapsedTimer t;
    t.start();
    client.Connecter();
    for (int i = 0; i < compte; ++i) {
        LireListeAdresses(QStringLiteral("dest%1@exemple.net").arg(i), message.Destinataires);
        client.Envoyer(message);
    }
    client.Deconnecter(true);
    return t.nsecsElapsed() / 1e9;
}

// The campaign engine with a listener that shows nothing: what the window adds is the rest.
double MoteurSeul(quint16 port, int compte, const QString& page, bool champs = false) {
    // ExecuterCampagne returns how the campaign ended, so the timer covers the whole run; any end
    // other than Terminee aborts the benchmark rather than printing a rate.
    ClientSMTP client;
    Configurer(client, port);
    MoteurCampagne moteur(client, {.reprises = {}});
    QStringList adresses;
    for (int i = 0; i < compte; ++i)
        adresses << (champs ? QStringLiteral("Hélène%1 Martin <dest%1@exemple.net>").arg(i)
                            : QStringLiteral("dest%1@exemple.net").arg(i));
    EcouteurCampagne ecouteur;
    QElapsedTimer t;
    t.start();
    if (ExecuterCampagne(moteur, Lettre(page, champs), adresses, ecouteur) != FinCampagne::Terminee)
        qFatal("the engine's campaign did not end well");
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, so the window can be shown and clicked without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Defaults: 10000 messages of a page of 102400 bytes.
    const int compte = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int taille = argc > 2 ? std::atoi(argv[2]) : 100 * 1024;

    const quint16 port = PortLibre();
    QProcess puits;
    QStringList arguments;
    // When run as root, the sink is asked to run as the user nobody instead.
    if (::geteuid() == 0)
        arguments << QStringLiteral("-u") << QStringLiteral("nobody");
    // -a: smtp-sink answers AUTH LOGIN with 250 instead of a challenge; it offers none then.
    arguments << QStringLiteral("-a") << QStringLiteral("127.0.0.1:%1").arg(port)
              << QStringLiteral("64");
    puits.start(QStringLiteral("/usr/sbin/smtp-sink"), arguments);
    if (!puits.waitForStarted())
        qFatal("cannot start smtp-sink");
    // waitForStarted only says the process began, so a short wait gives the sink time to open its
    // port before the first connection.
    QThread::msleep(300);

    QTemporaryDir rep;
    const QByteArray page = Page(taille);
    {
        // The block closes the three files at its end, so their contents are written before the
        // window reads the directory.
        QFile f(rep.filePath("page.html"));
        f.open(QIODevice::WriteOnly);
        f.write(page);
        QFile l(rep.filePath("banc.list"));
        l.open(QIODevice::WriteOnly);
        for (int i = 0; i < compte; ++i)
            l.write(QStringLiteral("dest%1@exemple.net\r\n").arg(i, 5, 10, QChar('0')).toLatin1());
        QFile ini(rep.filePath("Lettrova.ini"));
        ini.open(QIODevice::WriteOnly);
        // The settings point the window at the same sink, the page just written and banc.list,
        // encoded by CodageFichier as the window reads them from `rep.path()`.
        ini.write(CodageFichier::Coder(
            QStringLiteral(
                "[Parametres]\r\nSMTPServeur=127.0.0.1\r\nSMTPPort=%1\r\nSMTPUser=jean\r\n"
                "SMTPPassword=%2\r\nMailEXP=lettre@exemple.fr\r\nConnectTlS=Non\r\n"
                "ChrgtHtmlAuto=Oui\r\nDernierFichierChargé=%3\r\nValSujet=Nouvelles\r\n"
                "ListeFav=banc.list\r\nVersionAppli=1.0.4.42\r\n")
                .arg(port)
                .arg(CodageMotDePasse(QStringLiteral("x"), kCleMotDePasse),
                     rep.filePath("page.html"))));
    }

    // The three measures without a window run first, each with a page that lacks the three
    // prefixed bytes.
    const double seul = ClientSeul(port, compte, QString::fromUtf8(page.mid(3)));
    const double moteur = MoteurSeul(port, compte, QString::fromUtf8(page.mid(3)));
    const double personnalise = MoteurSeul(port, compte, QString::fromUtf8(page.mid(3)), true);

    DialoguesOui dialogues;
    TForm1 f(dialogues, rep.path());
    f.show();
    QApplication::setActiveWindow(&f);
    // Sending is measured only once the window enables its button; 10 s without that aborts.
    if (!QTest::qWaitFor([&] { return f.SpeedButEnvoyer->isEnabled(); }, 10000))
        qFatal("the window does not allow sending");
    QElapsedTimer duree;
    double cpuDebut = 0;
    // Clicking "Envoyer" shows a confirmation panel; this timer, polling every millisecond, clicks
    // "Oui" once that panel is visible. It starts the wall clock and the CPU reading just before,
    // so the figures count from "Oui", and it stops itself so it clicks only once.
    QTimer oui;
    QObject::connect(&oui, &QTimer::timeout, [&] {
        if (f.PanelConfirmeEnvois->isVisible()) {
            oui.stop();
            duree.start();
            cpuDebut = CpuFil();
            QTest::mouseClick(f.SpeedButOui, Qt::LeftButton);
        }
    });
    oui.start(1);
    // The loop after this click waits until "Oui" has been clicked (`duree` becomes valid) and the
    // campaign is no longer running. WaitForMoreEvents blocks between events, so the waiting
    // itself adds little to the window thread's CPU time.
    QTest::mouseClick(f.SpeedButEnvoyer, Qt::LeftButton);
    // "Envoyer" and "Oui" return at once: the campaign ends on its own.
    while (!duree.isValid() || f.campagne->EnCours())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double campagne = duree.nsecsElapsed() / 1e9;
    const double cpu = CpuFil() - cpuDebut;
    // A rate is printed only if the status shows the finished text and the error list is empty;
    // otherwise the run aborts with the first failure's description.
    if (f.LabStatusInfos->text() != QStringLiteral("Envois Terminé."))
        qFatal("campaign ended with: %s", qPrintable(f.LabStatusInfos->text()));
    if (f.ListBoxErrAdresse->count() > 0)
        qFatal("%d messages failed, the first with: %s", f.ListBoxErrAdresse->count(),
               qPrintable(f.ListBoxErrDescription->item(0)->text()));

    // Each ratio divides the faster time by the slower one; e.g. 10000 messages taking 20 s alone
    // and 25 s through the engine print 500.0 and 400.0 msg/s and a ratio of 0.80.
    std::printf("%d messages of a %d-byte page to smtp-sink\n", compte, taille);
    std::printf("  ClientSMTP alone        %8.1f msg/s\n", compte / seul);
    std::printf("  engine, no window       %8.1f msg/s   ratio %.2f\n", compte / moteur,
                seul / moteur);
    std::printf("  engine, fields filled   %8.1f msg/s   ratio %.2f to the engine\n",
                compte / personnalise, moteur / personnalise);
    std::printf("  campaign (window)       %8.1f msg/s   ratio %.2f\n", compte / campagne,
                seul / campagne);
    std::printf("  window thread CPU time  %8.2f s of %.2f s\n", cpu, campagne);
    // The sink is stopped and awaited so it does not outlive the benchmark.
    puits.terminate();
    puits.waitForFinished();
    return 0;
}
