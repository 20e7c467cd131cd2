#pragma once
// Where one thread leaves messages for another: the sender never waits, the receiver sleeps
// until a message comes or its time is up. The only thing two threads of a campaign share.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

template <typename Message> class BoiteLettres {
public:
    void Poster(Message m) {
        {
            const std::lock_guard<std::mutex> garde(verrou_);
            file_.push_back(std::move(m));
        }
        reveil_.notify_one();
    }

    // Every message waiting, in the order posted; none once `delai` has passed without one.
    std::deque<Message> Relever(std::chrono::milliseconds delai) {
        std::unique_lock<std::mutex> garde(verrou_);
        reveil_.wait_for(garde, delai, [this] { return !file_.empty(); });
        return std::exchange(file_, {});
    }

    // The next message, waited for as long as it takes.
    Message Prendre() {
        std::unique_lock<std::mutex> garde(verrou_);
        reveil_.wait(garde, [this] { return !file_.empty(); });
        Message m = std::move(file_.front());
        file_.pop_front();
        return m;
    }

private:
    std::mutex verrou_;
    std::condition_variable reveil_;
    std::deque<Message> file_;
};
