// media/Listeners.h — the listeners a component tells of its life-cycle: the
// display's and the sound devices' notifications, a form's hooks.
//
// Each listener gets an id when it is added, by which it is removed. Telling
// walks a copy of the list, so a listener may remove itself (or another)
// while it is being told.

#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace skyrend {

template <typename Listener>
class TListeners {
public:
    int Add(Listener listener) {
        entries_.emplace_back(next_, std::move(listener));
        return next_++;
    }
    // Takes the listener out and hands it back, or an empty one for an
    // unknown id.
    Listener Remove(int id) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e.first == id; });
        if (it == entries_.end()) return {};
        Listener listener = std::move(it->second);
        entries_.erase(it);
        return listener;
    }
    template <typename... Args>
    void TellOldestFirst(Args&&... args) const {
        const auto copy = entries_;
        for (const auto& entry : copy) entry.second(args...);
    }
    template <typename... Args>
    void TellNewestFirst(Args&&... args) const {
        const auto copy = entries_;
        for (auto it = copy.rbegin(); it != copy.rend(); ++it) it->second(args...);
    }

private:
    int next_ = 1;
    std::vector<std::pair<int, Listener>> entries_;
};

// The one registration a list holds with the component it listens to (an
// image list with its display, a wave list with its sound device): binding
// to another one unregisters from the old one first, which calls the list
// back to drop what it made with it.
template <typename Source>
class TListenerLink {
public:
    Source* Get() const { return source_; }

    // Registers `listener` with `source` (nothing for null), which may call
    // it back at once to let the list catch up.
    template <typename Listener>
    void Bind(Source* source, Listener listener) {
        Unbind();
        source_ = source;
        if (source) id_ = source->RegisterNotification(std::move(listener));
    }
    void Unbind() {
        if (!source_) return;
        Source* old = std::exchange(source_, nullptr);
        old->UnRegisterNotification(std::exchange(id_, 0));
    }
    // Lets go without unregistering: the source is going away.
    void Forget() {
        source_ = nullptr;
        id_ = 0;
    }

private:
    Source* source_ = nullptr;
    int id_ = 0;
};

// Runs `work`, then `cleanup`, also when `work` throws (its exception goes on
// afterwards): the listeners hear of a finalisation even when the event
// handler that runs in it fails.
template <typename Work, typename Cleanup>
void WithCleanup(Work&& work, Cleanup&& cleanup) {
    try {
        work();
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}

}  // namespace skyrend
