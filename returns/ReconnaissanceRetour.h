#pragma once
// One message recognised: what GMime read of it (AnalyserRetour) and what Sisimai found in it
// put together. Sisimai knows the plain-text bounces of some sixty mail systems, complaint
// reports and the reason of each failure: when it found something, that is what the message
// is; otherwise GMime's reading stands (a notification read without Sisimai, an unsubscribe
// request, an automatic reply, anything else).
#include "returns/AnalyseRetour.h"
#include "returns/ProcessusSisimai.h"

Retour Reconnaitre(const Retour& lu, const QList<ResultatSisimai>& sisimai);
