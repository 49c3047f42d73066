#include "host/api/BM.hpp"

#include <cstring>
#include <new>

namespace {

// The block behind a handle: its size, then its bytes.
struct Block {
    char* data;
    std::size_t size;
};

}  // namespace

GSHandle BMAllocateHandle(std::size_t size) {
    Block* block = new (std::nothrow) Block{nullptr, size};
    if (block == nullptr) return nullptr;
    block->data = new (std::nothrow) char[size == 0 ? 1 : size];
    if (block->data == nullptr) {
        delete block;
        return nullptr;
    }
    std::memset(block->data, 0, size == 0 ? 1 : size);
    // The handle points at the block's data pointer, its first member.
    return &block->data;
}

std::size_t BMGetHandleSize(const void* handle) {
    if (handle == nullptr) return 0;
    return reinterpret_cast<const Block*>(handle)->size;
}

void BMKillHandle(GSHandle* handle) {
    if (handle == nullptr || *handle == nullptr) return;
    Block* block = reinterpret_cast<Block*>(*handle);
    delete[] block->data;
    delete block;
    *handle = nullptr;
}
