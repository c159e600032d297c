// The heaps of tamrel-scene.exe's threads as Windows' own heap calls report
// them: every block the allocator hands out keeps the 16-byte alignment the
// process heap gives, and a block freed on another thread goes back to the
// heap of the thread that made it. Wine forgives both faults where Windows
// would not, so the check looks instead of waiting for a crash. Prints what
// it found wrong and exits 1; exits 0 when all holds.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
#include <thread>
#include <vector>

namespace {

int failures = 0;

void fail(const char* what, std::size_t detail)
{
    // The first few say what is wrong; a fault makes thousands.
    if (++failures <= 10) {
        std::fprintf(stderr, "thread heaps: %s (%zu)\n", what, detail);
    }
}

// Where the heaps of the process hold an address, and whether the block
// there is in use.
struct Holder {
    HANDLE heap = nullptr;
    bool inUse = false;
};

Holder holderOf(const void* address)
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    const auto* at = static_cast<const char*>(address);
    Holder holder;
    for (const HANDLE heap : heaps) {
        if (!HeapLock(heap)) {
            continue;
        }
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            const auto* from = static_cast<const char*>(entry.lpData);
            if ((entry.wFlags & PROCESS_HEAP_REGION) == 0 && at >= from && at < from + entry.cbData) {
                holder = Holder{heap, (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0};
            }
        }
        HeapUnlock(heap);
    }
    return holder;
}

bool aligned(const void* block)
{
    return reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t) == 0;
}

// Blocks of every size up to 4 kB, and some far larger, from new, new[] and
// the nothrow forms, on the thread that calls it.
void checkAlignment()
{
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 4096; ++size) {
        sizes.push_back(size);
    }
    for (std::size_t size = 8192; size <= (std::size_t{1} << 24); size *= 4) {
        sizes.push_back(size - 1);
        sizes.push_back(size);
    }
    for (const std::size_t size : sizes) {
        void* single = ::operator new(size);
        char* array = new char[size];
        void* quiet = ::operator new(size, std::nothrow);
        if (!aligned(single) || !aligned(array) || !aligned(quiet)) {
            fail("a block off 16-byte alignment, of this many bytes", size);
        }
        ::operator delete(quiet, std::nothrow);
        delete[] array;
        ::operator delete(single);
    }
}

// Blocks made on one thread and freed on another, after their maker ended.
void checkFreedElsewhere()
{
    constexpr std::size_t BLOCKS = 64;
    std::vector<char*> blocks(BLOCKS);
    std::vector<Holder> madeIn(BLOCKS);
    std::thread maker([&] {
        for (std::size_t k = 0; k < BLOCKS; ++k) {
            blocks[k] = new char[24 + 40 * k];
            madeIn[k] = holderOf(blocks[k]);
        }
    });
    maker.join();
    std::thread([&] {
        for (char* block : blocks) {
            delete[] block;
        }
    }).join();
    for (std::size_t k = 0; k < BLOCKS; ++k) {
        if (madeIn[k].heap == nullptr || !madeIn[k].inUse) {
            fail("a block made is in use in no heap; block", k);
            continue;
        }
        const Holder after = holderOf(blocks[k]);
        if (after.heap != madeIn[k].heap) {
            fail("a block freed on another thread is no longer where its heap holds it; block", k);
        } else if (after.inUse) {
            fail("a block freed on another thread is still in use in its own heap; block", k);
        }
    }
}

} // namespace

int main()
{
    checkAlignment();
    std::thread(checkAlignment).join();
    checkFreedElsewhere();
    if (failures == 0) {
        std::printf("thread heaps: aligned, and freed into their own heaps\n");
    }
    return failures == 0 ? 0 : 1;
}
