/*
 * Provides test disks that run out of space, in two ways. One mounts a small tmpfs and fills it
 * with a filler file, so every program write meets a really full disk. The other puts a layer
 * between SQLite and its default VFS, which charges file growth to a shared budget and reports a
 * full disk once that is used up. SmallDisk::make picks one; leaveFree then sets the remaining
 * space and makeRoom lifts the shortage.
 */
#include "tests/support/SmallDisk.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

namespace test {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kBlock = 4096;

// Rounds up to whole blocks, as a disk hands out space: 1 byte gives 4096, 4097 give 8192, and 0
// stays 0.
std::int64_t inBlocks(std::int64_t bytes) {
    return (bytes + kBlock - 1) / kBlock * kBlock;
}

fs::path freshTempFolder() {
    // mkdtemp replaces the X's in place, so it needs this writable string and not a literal.
    std::string pattern = (fs::temp_directory_path() / "casebook-disk-XXXXXX").string();
    return mkdtemp(pattern.data());
}

class TmpfsDisk : public SmallDisk {
  public:
    explicit TmpfsDisk(fs::path base) : base_(std::move(base)) { folder_ = base_ / "disk"; }
    ~TmpfsDisk() override {
        // The detaching unmount works even while files are open, and has to come first, as a mount
        // point cannot be removed. The error code keeps remove_all from throwing in a destructor.
        umount2(folder_.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    bool mount(std::string& why) {
        fs::create_directories(folder_);
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64m") != 0) {
            why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return false;
        }
        return true;
    }
    void leaveFree(std::uintmax_t bytes) override {
        struct statvfs disk {};
        statvfs(folder_.c_str(), &disk);
        const std::uintmax_t available = disk.f_bavail * disk.f_frsize;
        std::ofstream filler(folder_ / "filler", std::ios::binary | std::ios::app);
        const std::string block(kBlock, 'x');
        // Writes whole blocks only, so slightly more than asked may stay free: with 40960
        // available and 10000 asked for, 7 blocks are written and 12288 bytes remain. The filler
        // only grows, so getting more space again takes makeRoom.
        for (std::uintmax_t left = available > bytes ? available - bytes : 0; left >= kBlock;
             left -= kBlock) {
            filler.write(block.data(), kBlock);
        }
        // Nothing at all is left: the last partial block is filled too.
        if (bytes == 0) {
            filler.flush();
            // Each byte is flushed at once, so the loop ends at the first one the disk refuses.
            for (int i = 0; i < kBlock && filler.write("x", 1).flush(); ++i) {
            }
        }
    }
    void makeRoom() override {
        std::error_code ec;
        fs::remove(folder_ / "filler", ec);
    }

  private:
    fs::path base_;
};

// The budget every file of the SQLite layer below draws from.
struct Budget {
    std::mutex mutex;
    bool limited = false;
    std::int64_t free = 0;
    std::map<std::string, std::int64_t> shmBytes;  // by database file

    // All or nothing: with 8192 free, a request for 12288 fails and leaves the 8192 untouched. It
    // locks the mutex itself, so a caller must not hold it.
    bool take(std::int64_t bytes) {
        std::lock_guard lock(mutex);
        if (bytes <= 0 || !limited)
            return true;
        if (bytes > free)
            return false;
        free -= bytes;
        return true;
    }
    void give(std::int64_t bytes) {
        std::lock_guard lock(mutex);
        if (limited && bytes > 0)
            free += bytes;
    }
};

// The callbacks share these two for the whole process, so only one SqliteBudgetDisk may exist at a
// time. A second would take the first one's VFS for the default, and budgetOpen would end up
// calling itself.
Budget budget;
sqlite3_vfs* below = nullptr;

// SQLite sees only base, which must stay the first member for the casts to hold. The file of the
// VFS below lies directly behind this struct in the same memory.
struct BudgetFile {
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<BudgetFile*>(file)->real;
}

std::int64_t sizeOf(sqlite3_file* file) {
    sqlite3_int64 size = 0;
    real(file)->pMethods->xFileSize(real(file), &size);
    return size;
}

// Charges only the blocks by which the write makes the file longer, before anything is written.
// For a file of 4096 bytes, 100 bytes at its end cost a block of 4096; the next 100 cost nothing,
// and neither does overwriting.
int budgetWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (!budget.take(inBlocks(offset + amount) - inBlocks(sizeOf(file))))
        return SQLITE_FULL;
    return real(file)->pMethods->xWrite(real(file), data, amount, offset);
}

// Growth is paid for first, while freed blocks come back only after success: cutting 12288 bytes
// to 5000 returns one block. Of the two differences at most one is positive, and take and give
// ignore the other.
int budgetTruncate(sqlite3_file* file, sqlite3_int64 size) {
    const std::int64_t before = sizeOf(file);
    if (!budget.take(inBlocks(size) - inBlocks(before)))
        return SQLITE_FULL;
    const int rc = real(file)->pMethods->xTruncate(real(file), size);
    if (rc == SQLITE_OK)
        budget.give(inBlocks(before) - inBlocks(size));
    return rc;
}

int budgetShmMap(sqlite3_file* file, int region, int regionSize, int extend,
                 void volatile** memory) {
    if (extend) {
        const std::string name = reinterpret_cast<BudgetFile*>(file)->name;
        // Regions count from 0, so mapping region 1 with 32768 bytes each needs 65536 in total.
        // Connections to one database share this memory, so only what exceeds the amount noted
        // under its name is charged.
        const std::int64_t needed = std::int64_t{region + 1} * regionSize;
        std::int64_t had = 0;
        {
            std::lock_guard lock(budget.mutex);
            had = budget.shmBytes[name];
        }
        if (needed > had) {
            if (!budget.take(needed - had))
                return SQLITE_IOERR_SHMSIZE;
            std::lock_guard lock(budget.mutex);
            budget.shmBytes[name] = needed;
        }
    }
    return real(file)->pMethods->xShmMap(real(file), region, regionSize, extend, memory);
}

int budgetShmUnmap(sqlite3_file* file, int deleteFlag) {
    if (deleteFlag) {
        std::int64_t had = 0;
        {
            std::lock_guard lock(budget.mutex);
            // Forgetting the entry makes a later mapping pay from zero again. The lock ends before
            // give, which takes the same mutex.
            had = budget.shmBytes[reinterpret_cast<BudgetFile*>(file)->name];
            budget.shmBytes.erase(reinterpret_cast<BudgetFile*>(file)->name);
        }
        budget.give(had);
    }
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

// The order is fixed by sqlite3_io_methods; version 3 includes the shared memory and fetch
// entries. Calls that need no accounting go on with real(f), because the layer below expects its
// own file struct.
const sqlite3_io_methods kMethods = {
    3,
    [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
    [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) {
        return real(f)->pMethods->xRead(real(f), d, n, o);
    },
    &budgetWrite,
    &budgetTruncate,
    [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    },
    [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
    [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
    [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    &budgetShmMap,
    [](sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
    &budgetShmUnmap,
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return real(f)->pMethods->xFetch(real(f), o, n, p);
    },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return real(f)->pMethods->xUnfetch(real(f), o, p);
    },
};

int budgetOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<BudgetFile*>(file);
    // There is room for this because the disk's constructor added the size of BudgetFile to
    // szOsFile.
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->name = name;
    const int rc = below->xOpen(below, name, wrapper->real, flags, outFlags);
    // SQLite closes a file whose pMethods is set even when opening failed, so this follows the
    // real file and not rc.
    file->pMethods = wrapper->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int budgetDelete(sqlite3_vfs*, const char* name, int syncDir) {
    // The size must be read before the file is gone.
    struct stat status {};
    const bool existed = stat(name, &status) == 0;
    const int rc = below->xDelete(below, name, syncDir);
    if (rc == SQLITE_OK && existed)
        budget.give(inBlocks(status.st_size));
    return rc;
}

class SqliteBudgetDisk : public SmallDisk {
  public:
    SqliteBudgetDisk() {
        folder_ = freshTempFolder();
        below = sqlite3_vfs_find(nullptr);
        // The copy keeps every function that is not replaced below.
        vfs_ = *below;
        vfs_.zName = "casebook-test-budget";
        vfs_.szOsFile = static_cast<int>(sizeof(BudgetFile)) + below->szOsFile;
        vfs_.xOpen = &budgetOpen;
        vfs_.xDelete = &budgetDelete;
        // Registered as the default, so databases opened without naming a VFS go through the
        // budget.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SqliteBudgetDisk() override {
        // SQLite holds a pointer to vfs_, so databases must be closed before this, and the former
        // default takes over again.
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(below, 1);
        makeRoom();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    void leaveFree(std::uintmax_t bytes) override {
        std::lock_guard lock(budget.mutex);
        // Counts from this moment: files already there cost nothing, only their further growth
        // does.
        budget.limited = true;
        budget.free = static_cast<std::int64_t>(bytes);
    }
    void makeRoom() override {
        std::lock_guard lock(budget.mutex);
        budget.limited = false;
    }

  private:
    sqlite3_vfs vfs_{};
};

}  // namespace

std::unique_ptr<SmallDisk> SmallDisk::make(Kind kind, std::string& why) {
    if (kind == Kind::SqliteBudget)
        return std::make_unique<SqliteBudgetDisk>();
    // When mounting fails, the caller gets null with the reason in why, and the disk's destructor
    // removes the new folder.
    auto disk = std::make_unique<TmpfsDisk>(freshTempFolder());
    if (!disk->mount(why))
        return nullptr;
    return disk;
}

const char* SmallDisk::name(Kind kind) {
    return kind == Kind::Tmpfs ? "Tmpfs" : "SqliteBudget";
}

}  // namespace test
