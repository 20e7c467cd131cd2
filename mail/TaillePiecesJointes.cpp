/*
 * Estimates a message's encoded size from the bodies its parts have already encoded, and compares
 * it with the server's SIZE or the default limit. It raises only when files are joined.
 */
#include "mail/TaillePiecesJointes.h"

#include "commun/TexteTaille.h"
#include "mail/ErreurSession.h"

namespace {
// The header block and the parts' own headers.
constexpr qint64 entetes = 2000;
} // namespace

// The first capability line whose first word is SIZE, in any case, wins. For "SIZE 35882577", the
// second word is read; a missing or unreadable number gives 0, and a negative one is raised to 0.
std::optional<qint64> TailleAnnoncee(const QStringList& capacites) {
    for (const QString& c : capacites)
        if (c.section(QLatin1Char(' '), 0, 0).compare(QLatin1String("SIZE"), Qt::CaseInsensitive) ==
            0)
            return qMax<qint64>(0, c.section(QLatin1Char(' '), 1, 1).toLongLong());
    return std::nullopt;
}

// The encoded bodies make up the bulk; the files' own headers are counted too, since they are
// already built.
qint64 TailleCodee(const MessageCourriel& message) {
    qint64 taille = entetes;
    for (const PartieTexte& p : message.Parties)
        taille += p.CorpsCode().size();
    for (const PartieImage& i : message.Images)
        taille += i.CorpsCode().size();
    for (const PieceJointe& p : message.PiecesJointes)
        taille += p.Entetes().size() + p.CorpsCode().size();
    return taille;
}

void VerifierTaillePieces(const MessageCourriel& message, const QStringList& capacites) {
    if (message.PiecesJointes.isEmpty())
        return;
    const std::optional<qint64> annoncee = TailleAnnoncee(capacites);
    // A SIZE of 0 is treated like no announcement at all. For example, "SIZE 0" gives a limit of
    // 10,000,000.
    const qint64 limite = annoncee.value_or(0) > 0 ? *annoncee : kTailleSansAnnonce;
    const qint64 taille = TailleCodee(message);
    if (taille <= limite)
        return;
    qint64 pieces = 0;
    // The message shows the files' raw size beside the encoded total, so the two can differ by
    // about a third.
    for (const PieceJointe& p : message.PiecesJointes)
        pieces += p.Octets().size();
    throw ErreurSession(QStringLiteral("Les pièces jointes (%1) dépassent la taille que le serveur "
                                       "accepte (%2) : encodé, le message pèse %3.")
                            .arg(TexteTaille(pieces), TexteTaille(limite), TexteTaille(taille)));
}
