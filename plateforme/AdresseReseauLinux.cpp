/*
 * Linux forms of the address helpers, over getaddrinfo and inet_pton.
 */
#include "plateforme/AdresseReseau.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>

int ResoudreIPv4(const QString& hote, quint32& adresse, int& codeSysteme) {
    addrinfo indications{};
    // Only IPv4 stream results are asked for, so ai_addr is a sockaddr_in.
    indications.ai_family = AF_INET;
    indications.ai_socktype = SOCK_STREAM;
    addrinfo* resultat = nullptr;
    const int code = ::getaddrinfo(hote.toUtf8().constData(), nullptr, &indications, &resultat);
    if (code != 0) {
        // errno is copied on every failure, though it only means something with EAI_SYSTEM.
        codeSysteme = errno;
        return code;
    }
    adresse = ntohl(reinterpret_cast<sockaddr_in*>(resultat->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(resultat);
    return 0;
}

bool EstAdresseIP(const QByteArray& hote) {
    // 16 bytes hold an IPv6 address, the larger of the two forms.
    unsigned char adresse[16];
    return ::inet_pton(AF_INET, hote.constData(), adresse) == 1 ||
           ::inet_pton(AF_INET6, hote.constData(), adresse) == 1;
}
