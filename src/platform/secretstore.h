#pragma once
// The desktop's per-user secret store (the Secret Service of the desktop session,
// reached through QtKeychain), behind a seam so tests never touch a real one.

#include <QString>
#include <functional>

namespace kliniva::platform {

class SecretStore {
public:
    enum class Result {
        Ok,          // read or stored
        NotFound,    // the store runs but holds no such secret
        Unavailable, // no store answers here (a bare session, no desktop keyring), or it refused
    };
    using Read = std::function<void(Result result, const QString& secret)>;
    using Done = std::function<void(Result result)>;
    virtual ~SecretStore() = default;

    // Each call answers once, through its callback, without a nested event loop; the
    // answer may come before the call returns (test doubles) or later (the desktop store).
    virtual void read(const QString& service, const QString& key, Read answered) = 0;
    virtual void write(const QString& service, const QString& key, const QString& secret, Done answered) = 0;
};

// The store in use: the desktop's unless set...(nullptr) was given another.
SecretStore& secretStore();
void setSecretStore(SecretStore* store);

// How long a read may wait for the desktop store (which may first ask the user to unlock
// it) before the store counts as unavailable. Writes wait for their answer: the store's
// own messaging gives up on a store that does not answer, and the user may take a while.
inline int secretStoreWaitMs = 60000;

} // namespace kliniva::platform
