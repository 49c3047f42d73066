#pragma once
// The host's memory manager: handles, movable blocks reached through a pointer to
// their start. The host hands lists out as handles (library part parameters) and the
// block's size tells how many items it holds.

#include <cstddef>

using GSHandle = char**;

// A handle to a zeroed block of the given size, or nullptr when none can be had.
GSHandle BMAllocateHandle(std::size_t size);
// The block's size in bytes; 0 for nullptr.
std::size_t BMGetHandleSize(const void* handle);
// Frees the handle and its block; nullptr is accepted.
void BMKillHandle(GSHandle* handle);

template <typename T>
T** BMAllocateHandleOf(std::size_t count) {
    return reinterpret_cast<T**>(BMAllocateHandle(count * sizeof(T)));
}
template <typename T>
std::size_t BMGetHandleCount(T** handle) {
    return BMGetHandleSize(handle) / sizeof(T);
}
