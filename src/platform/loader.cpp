// Background loading: one worker thread runs the load jobs queued while SetAsyncLoading(1) is in
// force, in the order they were queued. A build without threads (the browser's) has no worker:
// the queued jobs run, in the same order, when WaitForLoads is called (the backends call it at the
// end of every frame). The frame loop polls IsHandleLoading and
// GetPendingLoadCount; a job's resource becomes visible to drawing only after its state turns
// ready (release/acquire on Resource::state).
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/kit_internal.h"

namespace kit::detail {
namespace {

struct Job {
    std::shared_ptr<Resource> resource;
    std::function<bool(Resource&)> work;
};

class Loader {
public:
    ~Loader() { Stop(); }

    void Queue(Job job) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (kHasWorker && !worker_.joinable()) {
            stopping_ = false;
            worker_ = std::thread([this] { Run(); });
        }
        ++pending_;
        jobs_.push_back(std::move(job));
        wake_.notify_one();
    }

    int32_t Pending() {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_;
    }

    void WaitIdle() {
        if (!kHasWorker) {
            RunQueuedHere();
            return;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return pending_ == 0; });
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!worker_.joinable()) return;
            stopping_ = true;
            wake_.notify_one();
        }
        // Joined with the mutex released, because Run() needs it to take the remaining jobs and
        // count them down.
        worker_.join();
    }

private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kHasWorker = false;
#else
    static constexpr bool kHasWorker = true;
#endif

    // Without a worker: every queued job, on the calling thread.
    void RunQueuedHere() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        Run();
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
    }

    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;  // stopping, and nothing left to finish
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            bool ok = false;
            try {
                ok = job.work(*job.resource);
            } catch (...) {
                ok = false;  // allocation failure or a decoder's exception: the load failed
            }
            // Stored before pending_ drops, so once WaitIdle() returns, every counted job has its
            // final state.
            job.resource->state.store(ok ? kLoadReady : kLoadFailed, std::memory_order_release);
            std::lock_guard<std::mutex> lock(mutex_);
            --pending_;
            if (pending_ == 0) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    int32_t pending_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

Loader& TheLoader() {
    // Built on first use; its destructor at exit runs the jobs still queued, then joins the
    // worker.
    static Loader loader;
    return loader;
}

bool g_async = false;

}  // namespace

bool AsyncLoadingEnabled() { return g_async; }

int32_t StartLoad(std::shared_ptr<Resource> resource, std::function<bool(Resource&)> job) {
    if (!g_async) {
        bool ok = false;
        try {
            ok = job(*resource);
        } catch (...) {
            ok = false;
        }
        if (!ok) return -1;
        resource->state.store(kLoadReady, std::memory_order_release);
        return RegisterResource(std::move(resource));
    }
    // Busy has to be set before registering, since a new Resource starts as ready and could be
    // found unfilled, and before queueing, or it could overwrite the worker's result.
    resource->state.store(kLoadBusy, std::memory_order_release);
    const int32_t handle = RegisterResource(resource);
    TheLoader().Queue(Job{std::move(resource), std::move(job)});
    return handle;
}

void WaitForLoads() { TheLoader().WaitIdle(); }

}  // namespace kit::detail

namespace kit {

int32_t SetAsyncLoading(int32_t flag) {
    // Affects later StartLoad() calls only; jobs already queued still finish on the worker.
    detail::g_async = flag != 0;
    return 0;
}

int32_t GetPendingLoadCount() { return detail::TheLoader().Pending(); }

int32_t IsHandleLoading(int32_t handle) {
    const int32_t kind = detail::KindOfHandle(handle);
    if (kind == 0) return -1;
    // Passing true lets busy and failed resources through; otherwise a loading handle would come
    // back null and be reported as -1 instead of 1.
    auto res = detail::FindResource(handle, static_cast<detail::Kind>(kind), true);
    if (!res) return -1;
    const int32_t state = res->state.load(std::memory_order_acquire);
    return state == detail::kLoadBusy ? 1 : (state == detail::kLoadReady ? 0 : -1);
}

}  // namespace kit
