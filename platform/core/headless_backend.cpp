#include "platform/core/headless_backend.h"

#include <utility>

namespace platform::core {
namespace {

IdleHook& idleHook()
{
    static IdleHook hook;
    return hook;
}

// Waiting for input is asking the hook for it; without a hook none can come.
class HeadlessBackend : public ScriptedBackend {
public:
    bool waitForInput() override
    {
        if (!idleHook()) {
            return false;
        }
        // The hook may replace itself; call a copy.
        IdleHook hook = idleHook();
        return hook();
    }
};

} // namespace

Backend& headlessBackend()
{
    static HeadlessBackend instance;
    return instance;
}

} // namespace platform::core

void platform::setIdleHook(IdleHook hook)
{
    core::idleHook() = std::move(hook);
}
