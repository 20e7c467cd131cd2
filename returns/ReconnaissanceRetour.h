#pragma once
// One message recognised: what GMime read of it (AnalyserRetour) and what Sisimai found in it
// put together. Sisimai knows the plain-text bounces of some sixty mail systems, complaint
// reports and the reason of each failure: when it found something, that is what the message
// is; otherwise GMime's reading stands (a notification read without Sisimai, an unsubscribe
// request, an automatic reply, anything else).
#include "returns/AnalyseRetour.h"
#include "returns/ProcessusSisimai.h"

#include <functional>

Retour Reconnaitre(const Retour& lu, const QList<ResultatSisimai>& sisimai);

// One message of a reading: GMime's reading now, Sisimai's when its process has read it; a
// person's own mail, most of a mailbox, is not handed to Sisimai. `fin` is called with what the
// message is, in the order the messages came.
void Reconnaitre(ProcessusSisimai& sisimai, const QByteArray& message,
                 const QString& adresseDesinscription, std::function<void(const Retour&)> fin);
