#pragma once
// A descriptor that any thread makes readable to wake a wait on it (an event loop's notifier,
// a socket's wait). It stays readable until Vider.
class Reveil {
public:
    // When the system refuses one, CodeErreur() says why.
    Reveil();
    ~Reveil();
    Reveil(const Reveil&) = delete;
    Reveil& operator=(const Reveil&) = delete;

    // 0, or the errno of the refused creation.
    int CodeErreur() const { return erreur_; }
    int Descripteur() const { return descripteur_; }
    // From any thread; never waits.
    void Signaler() const;
    // Makes it unreadable again; never waits.
    void Vider() const;

private:
    int descripteur_ = -1;
    int erreur_ = 0;
};
