// Messages per second of a campaign run by the engine to Postfix's smtp-sink: through a proxy
// that holds every reply of the server `retenue` ms (an internet link), with one connection and
// with `connexions`; then straight to the sink with one connection. Usage:
// bench_connexions [messages through the proxy] [connections] [hold in ms] [messages straight]
#include "bench/commun/Mandataire.h"
#include "mail/ClientSMTP.h"
#include "mail/LectureAdresses.h"
#include "mail/MessageCourriel.h"
#include "sending/MoteurCampagne.h"
#include "tests/support/CampagneSynchrone.h"
#include "tests/support/SocketLocale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {
// Twenty identical paragraphs in one HTML part and no recipients; the engine gives each address
// its own message.
MessageCourriel Lettre() {
    MessageCourriel m;
    m.De = {LireAdresse(QStringLiteral("club@exemple.org"))};
    m.Objet = QStringLiteral("Nouvelles");
    QStringList page;
    for (int i = 0; i < 20; ++i)
        page << QStringLiteral("<p>Des nouvelles de l'\u00e9t\u00e9 : 10 \u20ac la place.</p>");
    m.Parties << PartieTexte(QStringLiteral("text/html"), page);
    return m;
}

// A new client and engine on each call, with `connexions` connections; the rate covers the whole
// campaign, connecting included, e.g. 80 messages in 4 s give 20.0 msg/s.
double MessagesParSeconde(quint16 port, int connexions, int nombre) {
    ClientSMTP client;
    client.Hote = QStringLiteral("127.0.0.1");
    client.Port = port;
    client.NomHelo = QStringLiteral("banc.exemple.fr");
    MoteurCampagne moteur(client, {.reprises = {}, .connexions = connexions});
    QStringList adresses;
    for (int i = 0; i < nombre; ++i)
        adresses << QStringLiteral("dest%1@exemple.net").arg(i);
    EcouteurCampagne ecouteur;
    QElapsedTimer t;
    t.start();
    if (ExecuterCampagne(moteur, Lettre(), adresses, ecouteur) != FinCampagne::Terminee)
        qFatal("the campaign did not end well");
    return nombre / (t.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Defaults: 80 messages through the proxy, 4 connections, 20 ms held per read of the server's
    // side, 3000 messages straight.
    const int nombre = argc > 1 ? std::atoi(argv[1]) : 80;
    const int connexions = argc > 2 ? std::atoi(argv[2]) : 4;
    const std::chrono::milliseconds retenue(argc > 3 ? std::atoi(argv[3]) : 20);
    const int direct = argc > 4 ? std::atoi(argv[4]) : 3000;

    const quint16 puits = PortLibre();
    QProcess sink;
    QStringList arguments;
    // When run as root, the sink is asked to run as the user nobody.
    if (::geteuid() == 0)
        arguments << QStringLiteral("-u") << QStringLiteral("nobody");
    arguments << QStringLiteral("127.0.0.1:%1").arg(puits) << QStringLiteral("64");
    sink.start(QStringLiteral("/usr/sbin/smtp-sink"), arguments);
    if (!sink.waitForStarted())
        qFatal("cannot start smtp-sink");
    // waitForStarted does not wait for the sink's port to open, hence the pause before any
    // connection.
    QThread::msleep(300);
    const quint16 port = PortLibre();
    // The proxy listens on a second free port and joins each connection to the sink's port.
    Mandataire mandataire(port, puits, retenue);

    // The first two runs send the same number of messages through the proxy, so their ratio is
    // what the extra connections gain under delay, e.g. 12.0 and 40.0 msg/s print 3.33. The third
    // uses the sink's own port, bypassing the proxy, with its own count.
    const double une = MessagesParSeconde(port, 1, nombre);
    const double plusieurs = MessagesParSeconde(port, connexions, nombre);
    const double sansMandataire = MessagesParSeconde(puits, 1, direct);
    std::printf("%d messages, each reply held %lld ms\n", nombre,
                static_cast<long long>(retenue.count()));
    std::printf("  1 connection            %8.1f msg/s\n", une);
    std::printf("  %d connections           %8.1f msg/s   ratio %.2f\n", connexions, plusieurs,
                plusieurs / une);
    std::printf("%d messages straight to the sink, 1 connection: %.1f msg/s\n", direct,
                sansMandataire);
    // The sink is stopped and awaited before returning.
    sink.terminate();
    sink.waitForFinished();
    return 0;
}
