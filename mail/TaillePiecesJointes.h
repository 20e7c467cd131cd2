#pragma once
// Whether a message with files joined may go to a server: no bigger than the size its EHLO
// reply announces (SIZE, RFC 1870), or than 10 Mo when it announces none, since many large
// services refuse more. Checked once connected, before any message: a server would refuse each
// copy alike, so the campaign ends there, no address at fault.
#include "mail/MessageCourriel.h"

#include <QStringList>
#include <optional>

// The SIZE the server announces; none without one, 0 when it announces no limit.
std::optional<qint64> TailleAnnoncee(const QStringList& capacites);

// The bytes of a transfer of `message`, its headers aside (a few hundred bytes).
qint64 TailleCodee(const MessageCourriel& message);

// Raises ErreurSession "Les pièces jointes (1,4 Mo) dépassent la taille que le serveur accepte
// (1,0 Mo) : encodé, le message pèse 2,0 Mo." when the message has files joined and is too big
// for a server with these capabilities; a message without files is left to the server.
void VerifierTaillePieces(const MessageCourriel& message, const QStringList& capacites);

inline constexpr qint64 kTailleSansAnnonce = 10'000'000;
