/// The 2D/3D exchange library: one record and three status words, shared by all programs that load it from one folder.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kRecordSize = 124;

/// The programs take turns at the record by bits of status word C.
struct Exchange {
    char record[kRecordSize];
    std::atomic<std::int32_t> status_a;
    std::atomic<std::int32_t> status_b;
    std::atomic<std::int32_t> status_c;
};

/// Named after the folder of this library, so that two consoles on one computer do not meet.
std::string SharedName() {
    Dl_info self{};
    const bool found = dladdr(reinterpret_cast<void*>(&SharedName), &self) != 0;
    const std::string path = found ? self.dli_fname : "";
    struct stat folder {};
    stat((path.substr(0, path.rfind('/') + 1) + '.').c_str(), &folder);
    return "/kestrova-dimlink-" + std::to_string(getuid()) + '-' + std::to_string(folder.st_dev) + '-' +
           std::to_string(folder.st_ino);
}

/// Every user holds a shared lock on the memory; the last to leave removes it.
class SharedMemory {
public:
    SharedMemory() {
        struct stat file {};
        const bool ours = fstat(descriptor_, &file) == 0 && file.st_uid == getuid();
        if (!ours || flock(descriptor_, LOCK_SH) != 0 || posix_fallocate(descriptor_, 0, sizeof(Exchange)) != 0) return;
        void* address = mmap(nullptr, sizeof(Exchange), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, 0);
        if (address != MAP_FAILED) exchange_ = static_cast<Exchange*>(address);
    }
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;
    ~SharedMemory() {
        if (exchange_ != &unshared_) munmap(exchange_, sizeof(Exchange));
        if (descriptor_ < 0) return;
        if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) shm_unlink(name_.c_str());
        close(descriptor_);
    }

    Exchange& Get() const { return *exchange_; }

private:
    std::string name_ = SharedName();
    int descriptor_ = shm_open(name_.c_str(), O_RDWR | O_CREAT, S_IRUSR | S_IWUSR);
    Exchange unshared_{};  // Without shared memory the caller still runs, alone.
    Exchange* exchange_ = &unshared_;
};

Exchange& Shared() {
    static SharedMemory memory;
    return memory.Get();
}

}  // namespace

#pragma GCC visibility push(default)
extern "C" {

void _tPutRec(const void* record, int length) {
    std::memcpy(Shared().record, record, std::clamp(length, 0, kRecordSize));
}
void _tGetRec(void* record, int length) {
    std::memcpy(record, Shared().record, std::clamp(length, 0, kRecordSize));
}

int _tGetStatA() {
    return Shared().status_a;
}
int _tGetStatB() {
    return Shared().status_b;
}
int _tGetStatC() {
    return Shared().status_c;
}

void _tPutStatA(int word) {
    Shared().status_a = word;
}
void _tPutStatB(int word) {
    Shared().status_b = word;
}
void _tPutStatC(int word) {
    Shared().status_c = word;
}

}  // extern "C"
#pragma GCC visibility pop
