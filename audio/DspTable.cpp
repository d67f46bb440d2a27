/*
 * Allocates zero-filled, 32-byte aligned table blocks and owns them through a shared_ptr whose
 * deleter frees them with the same alignment.
 */
#include "audio/DspTable.h"

#include <atomic>
#include <cstring>
#include <new>

namespace kv {

namespace {
std::atomic<int> g_failures{0};
}

void DspTable::AlignedDelete::operator()(std::byte* p) const {
    ::operator delete[](p, std::align_val_t{kAlignment});
}

std::shared_ptr<DspTable> DspTable::Allocate(std::size_t bytes) {
    // Each call takes one off any pending FailNextAllocations count and returns nullptr for it.
    // The compare-exchange stops two threads from consuming the same failure.
    int pending = g_failures.load();
    while (pending > 0) {
        if (g_failures.compare_exchange_weak(pending, pending - 1)) return nullptr;
    }
    auto* raw = static_cast<std::byte*>(
        ::operator new[](bytes, std::align_val_t{kAlignment}, std::nothrow));
    if (raw == nullptr) return nullptr;
    std::memset(raw, 0, bytes);
    Block block(raw);
    std::unique_ptr<DspTable> table(new (std::nothrow) DspTable(std::move(block), bytes));
    return std::shared_ptr<DspTable>(std::move(table));
}

void DspTable::FailNextAllocations(int count) { g_failures.store(count); }

}  // namespace kv
