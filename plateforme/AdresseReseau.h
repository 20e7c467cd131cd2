#pragma once
// Host names and numeric addresses, as the system's resolver reads them.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The first IPv4 address of `hote` (host order). Returns 0, or the resolver's own code
// (getaddrinfo's EAI_*) with `codeSysteme` the errno that goes with EAI_SYSTEM.
int ResoudreIPv4(const QString& hote, quint32& adresse, int& codeSysteme);
// True when `hote` is an IPv4 or IPv6 address written out, not a name.
bool EstAdresseIP(const QByteArray& hote);
