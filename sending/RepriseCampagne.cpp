/*
 * Holds the unfinished journals, the first taken as the latest. The constructor splits only that
 * one against the list, once. Decider and the question texts read this stored state, so the
 * answers change nothing until a Decision is built.
 */
#include "sending/RepriseCampagne.h"

#include <QDateTime>
#include <utility>

RepriseCampagne::RepriseCampagne(QList<LectureJournal::Etat> interrompues, QStringList adresses,
                                 QString sujet)
    : interrompues_(std::move(interrompues)), adresses_(std::move(adresses)),
      sujet_(std::move(sujet)) {
    // Only the latest is offered for a resume.
    if (!interrompues_.isEmpty())
        repartition_ = LectureJournal::Repartir(interrompues_.first(), adresses_);
}

RepriseCampagne RepriseCampagne::Lire(const QString& repertoire, const QString& page,
                                      const QString& liste, QStringList adresses, QString sujet) {
    return RepriseCampagne(LectureJournal::Reprises(repertoire, page, liste), std::move(adresses),
                           std::move(sujet));
}

RepriseCampagne::Decision RepriseCampagne::Decider(bool reprendre, bool renvoyerIncertaines) const {
    Decision d{.adresses = adresses_, .sujet = sujet_};
    // Nothing interrupted: the decision is the fresh campaign's addresses and subject, unchanged.
    if (interrompues_.isEmpty())
        return d;
    // mid(1) gives up every journal but the latest when resuming; mid(0) gives up all of them when
    // the resume is declined.
    d.abandonnes = interrompues_.mid(reprendre ? 1 : 0);
    if (!reprendre)
        return d;
    const LectureJournal::Etat& ancien = interrompues_.first();
    d.repris = ancien;
    d.sujet = ancien.sujet;
    // When the user agrees to send again, or no address is uncertain, the remaining addresses are
    // sent.
    if (renvoyerIncertaines || repartition_.incertaines.isEmpty()) {
        d.adresses = repartition_.restantes;
        return d;
    }
    // Otherwise only the sure ones are sent. Each uncertain address becomes a result with
    // issueInconnue set and accepte left false, recorded rather than sent.
    d.adresses = repartition_.sures;
    for (const QString& a : repartition_.incertaines)
        d.nonRenvoyees.append(
            {.adresse = a,
             .message = QStringLiteral("Issue inconnue, message peut-être reçu (connexion perdue "
                                       "après l'envoi): non renvoyé."),
             .issueInconnue = true});
    return d;
}

QString RepriseCampagne::QuestionReprendre(qint64 maintenant) const {
    // The count of remaining addresses, uncertain ones included, decides singular or plural.
    const qsizetype reste = repartition_.restantes.size();
    QString q = reste == 1
                    ? QStringLiteral("Reprendre l'envoi interrompu ? 1 adresse reste à envoyer")
                    : QStringLiteral("Reprendre l'envoi interrompu ? %1 adresses restent à "
                                     "envoyer")
                          .arg(reste);
    // fromMSecsSinceEpoch gives local time, shown as "dd/MM à HH:mm".
    const auto date = [](qint64 d) {
        const QDateTime t = QDateTime::fromMSecsSinceEpoch(d);
        return QStringLiteral("%1 à %2").arg(t.toString(QStringLiteral("dd/MM")),
                                             t.toString(QStringLiteral("HH:mm")));
    };
    const LectureJournal::Etat& e = interrompues_.first();
    // A pause counts only while it is still ahead of `maintenant`, and it wins over an absence.
    // Example: a pause ending in an hour adds the pause clause. A pause already over falls through
    // to the absence check.
    if (e.pause > maintenant)
        q += QStringLiteral(", en pause pour le quota du serveur jusqu'au %1").arg(date(e.pause));
    else if (e.absence > 0)
        q += QStringLiteral(", le serveur étant injoignable depuis le %1").arg(date(e.absence));
    return q + QLatin1Char('.');
}

QString RepriseCampagne::QuestionIncertaines(qsizetype nombre) {
    return nombre == 1 ? QStringLiteral("1 adresse a peut-être reçu le message (connexion perdue "
                                        "après l'envoi). La renvoyer ?")
                       : QStringLiteral("%1 adresses ont peut-être reçu le message (connexion "
                                        "perdue après l'envoi). Les renvoyer ?")
                             .arg(nombre);
}

QString RepriseCampagne::SujetRepris(const QString& sujet) {
    return QStringLiteral("Sujet de l'envoi interrompu repris: \"%1\".").arg(sujet);
}
