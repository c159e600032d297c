// Windows only: an allocation heap for each thread. The process heap takes a
// lock on every allocation, and a study's threads, each making thousands of
// small objects a world (the nodes, their links), waited on it in turn: on 8
// threads a study ran four times slower than on one. Each thread allocates
// from a heap of its own instead; a block remembers its heap, so that any
// thread may free it.
#include <windows.h>

#include <cstddef>
#include <new>

namespace {

// Keeps the block after it aligned as the heap aligns its own (16 bytes).
struct alignas(16) BlockHeader {
    HANDLE heap;
};

HANDLE ownHeap()
{
    thread_local const HANDLE heap = HeapCreate(0, 0, 0);
    return heap != nullptr ? heap : GetProcessHeap();
}

void* allocate(std::size_t size) noexcept
{
    const HANDLE heap = ownHeap();
    void* block = HeapAlloc(heap, 0, size + sizeof(BlockHeader));
    if (block == nullptr) {
        return nullptr;
    }
    static_cast<BlockHeader*>(block)->heap = heap;
    return static_cast<BlockHeader*>(block) + 1;
}

void* allocateOrThrow(std::size_t size)
{
    if (void* at = allocate(size)) {
        return at;
    }
    throw std::bad_alloc();
}

void release(void* at) noexcept
{
    if (at != nullptr) {
        BlockHeader* header = static_cast<BlockHeader*>(at) - 1;
        HeapFree(header->heap, 0, header);
    }
}

} // namespace

void* operator new(std::size_t size)
{
    return allocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return allocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void operator delete(void* at) noexcept
{
    release(at);
}

void operator delete[](void* at) noexcept
{
    release(at);
}

void operator delete(void* at, std::size_t) noexcept
{
    release(at);
}

void operator delete[](void* at, std::size_t) noexcept
{
    release(at);
}

void operator delete(void* at, const std::nothrow_t&) noexcept
{
    release(at);
}

void operator delete[](void* at, const std::nothrow_t&) noexcept
{
    release(at);
}
