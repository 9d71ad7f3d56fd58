#include "BlockPool.h"

#include <QtGlobal>

#include <new>
#include <thread>

#include <sys/mman.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

BlockPool &BlockPool::instance()
{
    // Never destroyed: its thread waits for work until the process ends, and
    // record sets of other static objects may give blocks back at exit.
    static BlockPool *pool = new BlockPool;
    return *pool;
}

// Room for every block it keeps warm from the start: growing the list while a
// large record set goes back would allocate in the middle of a burst of frees,
// where the allocator tidies all the small ones just freed.
BlockPool::BlockPool()
{
    m_warm.reserve(MaxWarm);
}

char *BlockPool::take()
{
    std::unique_lock lock(m_mutex);
    if (m_warm.empty() && m_fresh.empty() && !m_ready.empty()) {
        cut(m_ready.back(), m_fresh);
        m_ready.pop_back();
        m_wanted.notify_one();
    }
    if (m_warm.empty() && m_fresh.empty() && m_cold.empty()) {
        if (!m_threadStarted) {
            m_threadStarted = true;
            std::thread([this] { prepareAhead(); }).detach();
        }
        m_wanted.notify_one();
        // The thread has nothing ready yet: this slab is touched by the reader.
        lock.unlock();
        char *slab = mapSlab();
        lock.lock();
        cut(slab, m_cold);
    }
    std::vector<char *> &from = !m_warm.empty() ? m_warm : !m_fresh.empty() ? m_fresh : m_cold;
    char *block = from.back();
    from.pop_back();
    return block;
}

void BlockPool::giveBack(std::vector<char *> &blocks)
{
    std::lock_guard lock(m_mutex);
    for (char *block : blocks) {
        if (m_warm.size() < MaxWarm) {
            m_warm.push_back(block);
        } else {
            madvise(block, BlockBytes, MADV_DONTNEED);
            m_cold.push_back(block);
        }
    }
    blocks.clear();
}

char *BlockPool::mapSlab()
{
    // Twice the size, so that a slab-aligned part can be kept.
    void *mapped = mmap(nullptr, 2 * SlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    char *start = static_cast<char *>(mapped);
    char *slab = reinterpret_cast<char *>((quintptr(start) + SlabBytes - 1) & ~quintptr(SlabBytes - 1));
    if (slab > start)
        munmap(start, size_t(slab - start));
    if (char *end = start + 2 * SlabBytes; slab + SlabBytes < end)
        munmap(slab + SlabBytes, size_t(end - (slab + SlabBytes)));
    madvise(slab, SlabBytes, MADV_HUGEPAGE); // a hint: without huge pages it works as before
    return slab;
}

void BlockPool::cut(char *slab, std::vector<char *> &into)
{
    // Taken from the back: the slab is used from its start.
    for (size_t offset = SlabBytes; offset > 0; offset -= BlockBytes)
        into.push_back(slab + offset - BlockBytes);
}

void BlockPool::prepareAhead()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wanted.wait(lock, [this] { return m_ready.size() < Ahead; });
        lock.unlock();
        char *slab = mapSlab();
        // Faulted in writeable now, so the reader's first write costs nothing;
        // kernels before 5.14 lack the call, and a write per page does the same.
        if (madvise(slab, SlabBytes, MADV_POPULATE_WRITE) != 0) {
            for (size_t offset = 0; offset < SlabBytes; offset += 4096)
                static_cast<volatile char *>(slab)[offset] = 0;
        }
        lock.lock();
        m_ready.push_back(slab);
    }
}
