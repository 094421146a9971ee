/// A disk that can be made to keep every sync waiting, as a busy one does.
#pragma once

#include <atomic>

#include <sqlite3.h>

#include "support/held_syncs.h"

namespace kestrova {

/// While it lives, the record files opened after it go through it, and their syncs can be held.
class HeldDisk : public HeldSyncs {
public:
    // SQLite's default VFS is copied, only xOpen is exchanged among its functions, and the copy is
    // registered as the new default, so connections that name no VFS use it from then on. Those
    // opened earlier keep the one they had.
    HeldDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "held";
        // SQLite allocates this many bytes for each file: our File comes first, and the real VFS's
        // own structure straight after it, where Real() looks.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &HeldDisk::Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // SQLite keeps the address of vfs_, and pAppData that of the object, so the object must stay
    // where it is.
    HeldDisk(const HeldDisk&) = delete;
    HeldDisk& operator=(const HeldDisk&) = delete;
    // Files opened through this object point back to it for reads and syncs, so they must be
    // closed before it goes.
    ~HeldDisk() {
        Release();
        sqlite3_vfs_unregister(&vfs_);
    }

    /// Of the files opened through it, by any thread.
    int Reads() const { return reads_; }

private:
    struct File {
        // This must stay the first member: SQLite's sqlite3_file pointer and our File pointer are
        // the same address.
        sqlite3_file base;
        HeldDisk* disk;
        sqlite3_io_methods methods;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
        auto* disk = static_cast<HeldDisk*>(vfs->pAppData);
        File* held = Of(file);
        held->disk = disk;
        // The real xOpen is given its own VFS, not our copy, whose pAppData and szOsFile differ.
        const int result = disk->real_->xOpen(disk->real_, name, held->Real(), flags, out_flags);
        // SQLite closes a file whose pMethods is set even when opening it failed, so ours is set
        // exactly when the real one is.
        if (held->Real()->pMethods == nullptr) {
            file->pMethods = nullptr;
            return result;
        }
        held->methods = *held->Real()->pMethods;
        held->methods.iVersion = 1;  // No shared memory or mapping: our files are locked exclusively.
        // SQLite takes plain function pointers, so these lambdas capture nothing and find the disk
        // through the file.
        held->methods.xClose = [](sqlite3_file* f) {
            const int closed = Of(f)->Real()->pMethods->xClose(Of(f)->Real());
            f->pMethods = nullptr;
            return closed;
        };
        held->methods.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
            ++Of(f)->disk->reads_;
            return Of(f)->Real()->pMethods->xRead(Of(f)->Real(), buffer, amount, offset);
        };
        held->methods.xWrite = [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
            return Of(f)->Real()->pMethods->xWrite(Of(f)->Real(), buffer, amount, offset);
        };
        held->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Of(f)->Real()->pMethods->xTruncate(Of(f)->Real(), size);
        };
        held->methods.xSync = [](sqlite3_file* f, int flags) {
            // The wait comes before the real sync, so a held sync has not yet reached the real
            // file. Reads and writes are not held.
            Of(f)->disk->Wait();
            return Of(f)->Real()->pMethods->xSync(Of(f)->Real(), flags);
        };
        held->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), size);
        };
        held->methods.xLock = [](sqlite3_file* f, int lock) {
            return Of(f)->Real()->pMethods->xLock(Of(f)->Real(), lock);
        };
        held->methods.xUnlock = [](sqlite3_file* f, int lock) {
            return Of(f)->Real()->pMethods->xUnlock(Of(f)->Real(), lock);
        };
        held->methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Of(f)->Real()->pMethods->xCheckReservedLock(Of(f)->Real(), out);
        };
        held->methods.xFileControl = [](sqlite3_file* f, int op, void* argument) {
            return Of(f)->Real()->pMethods->xFileControl(Of(f)->Real(), op, argument);
        };
        held->methods.xSectorSize = [](sqlite3_file* f) { return Of(f)->Real()->pMethods->xSectorSize(Of(f)->Real()); };
        held->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Of(f)->Real()->pMethods->xDeviceCharacteristics(Of(f)->Real());
        };
        file->pMethods = &held->methods;
        return result;
    }

    std::atomic<int> reads_{0};
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace kestrova
