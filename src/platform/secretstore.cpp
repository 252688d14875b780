/*
 * Reads and writes secrets through self-deleting QtKeychain jobs. Reads also start a timer of
 * secretStoreWaitMs whose expiry answers Unavailable. Once shares the callback between the timer
 * and the job, so whichever comes first uses it and the other does nothing. Without a
 * QCoreApplication every call answers Unavailable at once. secretStore() returns the store set by
 * setSecretStore, or the desktop store when none is set.
 */
#include "platform/secretstore.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>

#include <qt6keychain/keychain.h>

namespace kliniva::platform {

namespace {

// One answer per call: the first of the store's own answer and the waiting time wins.
template <typename Callback>
class Once {
public:
    explicit Once(Callback c)
        : c_(std::make_shared<Callback>(std::move(c)))
    {
    }
    template <typename... Args>
    void operator()(Args&&... args) const
    {
        // Empty after the first answer, because the callback was moved out and nulled; a later
        // answer, such as the timer firing after the job, returns here.
        if (!*c_)
            return;
        // Moved to a local and the slot nulled before the call, so a second answer arriving during
        // the callback finds it empty.
        Callback c = std::move(*c_);
        *c_ = nullptr;
        c(std::forward<Args>(args)...);
    }

private:
    std::shared_ptr<Callback> c_;
};

SecretStore::Result resultOf(QKeychain::Error e)
{
    switch (e) {
    case QKeychain::NoError:
        return SecretStore::Result::Ok;
    case QKeychain::EntryNotFound:
        return SecretStore::Result::NotFound;
    // Any other keychain error counts as the store being unavailable.
    default:
        return SecretStore::Result::Unavailable;
    }
}

template <typename Job, typename Answer>
void run(Job* job, const QString& key, Answer answer, bool limited)
{
    job->setAutoDelete(true);
    // Never QtKeychain's own plain-text fallback: the caller decides what to do without a store.
    job->setInsecureFallback(false);
    job->setKey(key);
    if (QCoreApplication* app = QCoreApplication::instance(); app && limited)
        QTimer::singleShot(secretStoreWaitMs, app, [answer] { answer.timedOut(); });
    QObject::connect(job, &QKeychain::Job::finished, job, [answer](QKeychain::Job* j) { answer.finished(j); });
    job->start();
}

class DesktopSecretStore final : public SecretStore {
public:
    void read(const QString& service, const QString& key, Read answered) override
    {
        struct Answer {
            Once<Read> once;
            void timedOut() const { once(Result::Unavailable, QString()); }
            void finished(QKeychain::Job* j) const
            {
                const Result r = resultOf(j->error());
                once(r, r == Result::Ok ? static_cast<QKeychain::ReadPasswordJob*>(j)->textData() : QString());
            }
        };
        if (!QCoreApplication::instance()) {
            answered(Result::Unavailable, QString());
            return;
        }
        run(new QKeychain::ReadPasswordJob(service), key, Answer{Once<Read>(std::move(answered))}, true);
    }

    void write(const QString& service, const QString& key, const QString& secret, Done answered) override
    {
        if (!QCoreApplication::instance()) {
            answered(Result::Unavailable);
            return;
        }
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setTextData(secret);
        run(job, key, doneAnswer(std::move(answered)), false);
    }

private:
    struct DoneAnswer {
        Once<Done> once;
        void timedOut() const { once(Result::Unavailable); }
        void finished(QKeychain::Job* j) const { once(resultOf(j->error())); }
    };
    static DoneAnswer doneAnswer(Done d) { return DoneAnswer{Once<Done>(std::move(d))}; }
};

DesktopSecretStore desktopStore;
SecretStore* current = nullptr;

} // namespace

SecretStore& secretStore()
{
    return current ? *current : desktopStore;
}

void setSecretStore(SecretStore* store)
{
    current = store;
}

} // namespace kliniva::platform
