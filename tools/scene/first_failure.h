// The first exception of work done on several threads. No exception may
// leave a parallel region or a task, so each piece of work runs through
// run(), and the thread that goes on once all are done calls rethrow().
#pragma once

#include <exception>
#include <utility>

namespace scene {

class FirstFailure {
public:
    template <typename Work>
    void run(Work&& work) noexcept
    {
        try {
            std::forward<Work>(work)();
        } catch (...) {
            keep(std::current_exception());
        }
    }

    // Throws the first exception kept, if any.
    void rethrow() const
    {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

private:
    void keep(std::exception_ptr thrown) noexcept
    {
#pragma omp critical(tamrel_scene_first_failure)
        if (!failure) {
            failure = std::move(thrown);
        }
    }

    std::exception_ptr failure;
};

} // namespace scene
