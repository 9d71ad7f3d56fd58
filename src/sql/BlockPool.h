// Blocks of 64 KB for the record sets' cells and texts, kept for the next
// record set. Fresh memory costs the kernel a page fault and a page of zeros
// on first touch, which made the first select of a process (the model list
// at start-up) far slower than the later ones. So blocks are cut from 2 MB
// slabs that the kernel backs with huge pages, one fault per slab, and a
// thread of the pool's own maps and touches the next few slabs while the
// record set is still reading: the reading thread finds them ready.
//
// Blocks are never unmapped: up to MaxWarm of them (more than the model list
// of 100,000 models with every column takes) stay ready, the memory of the
// others goes back to the system until they are used again.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

class BlockPool
{
public:
    static constexpr size_t BlockBytes = 64 * 1024;

    static BlockPool &instance();

    // A block of BlockBytes; its contents are undefined.
    char *take();
    // Takes the blocks back and empties the list.
    void giveBack(std::vector<char *> &blocks);

private:
    static constexpr size_t SlabBytes = 2 * 1024 * 1024;
    static constexpr size_t MaxWarm = 8192; // 512 MB
    // Slabs the thread keeps touched ahead of need: the reader uses one in
    // a few milliseconds, the thread makes one in well under one.
    static constexpr size_t Ahead = 4;

    BlockPool();
    static char *mapSlab();
    void cut(char *slab, std::vector<char *> &into);
    void prepareAhead();

    std::mutex m_mutex;
    std::condition_variable m_wanted;
    std::vector<char *> m_warm;  // used before, ready at once
    std::vector<char *> m_fresh; // cut from slabs the thread touched
    std::vector<char *> m_cold;  // not touched yet, or given back to the system
    std::vector<char *> m_ready; // whole slabs the thread touched
    bool m_threadStarted = false;
};
