/*
 * Takes a snapshot of this process's memory, threads and descriptors from /proc, malloc and
 * SQLite. The status text gives the resident memory and the thread total, while the count by
 * thread name supplies the pool's workers. The sources are read one after another, so the figures
 * need not agree to the instant, and a /proc source that cannot be opened leaves its figures at 0.
 */
#include "soak/process_gauge.h"

#include <QFile>
#include <filesystem>

#include <malloc.h>
#include <sqlite3.h>

namespace kestrova {
namespace {

// Finds the name only at the start of a line, so the caller puts a newline before the text. From
// "\nVmRSS:\t 5120 kB\n" it skips 7 characters, the name and two more, and returns 5120; a missing
// field gives 0.
std::int64_t StatusField(const QByteArray& status, const QByteArray& name) {
    const qsizetype at = status.indexOf("\n" + name + ":");
    if (at < 0) return 0;
    const qsizetype end = status.indexOf('\n', at + 1);
    return status.mid(at + name.size() + 2, end - at - name.size() - 2).trimmed().split(' ').front().toLongLong();
}

}  // namespace

ProcessGauge ProcessGauge::Read() {
    ProcessGauge gauge;
    if (QFile status("/proc/self/status"); status.open(QIODevice::ReadOnly)) {
        const QByteArray text = "\n" + status.readAll();
        gauge.resident_kb = StatusField(text, "VmRSS");
        gauge.resident_own_kb = StatusField(text, "RssAnon") + StatusField(text, "RssShmem");
        gauge.resident_file_kb = StatusField(text, "RssFile");
        gauge.threads = static_cast<int>(StatusField(text, "Threads"));
    }
    const std::map<std::string, int> names = ThreadNames();
    // The name has 15 characters, the most that Linux keeps for a thread, so it is matched whole.
    if (const auto pool = names.find(kPoolThreadName); pool != names.end()) gauge.pool_threads = pool->second;
    const struct mallinfo2 heap = mallinfo2();
    // Mapped blocks are counted apart from the rest in use, hence the sum, in bytes.
    gauge.heap_kb = static_cast<std::int64_t>((heap.uordblks + heap.hblkhd) / 1024);
    gauge.sqlite_kb = sqlite3_memory_used() / 1024;

    std::error_code error;
    std::filesystem::directory_iterator entry("/proc/self/fd", error);
    for (const std::filesystem::directory_iterator end; !error && entry != end; entry.increment(error)) {
        const std::string target = std::filesystem::read_symlink(entry->path(), error).string();
        // The listing holds one descriptor of its own while it runs.
        if (error || target.starts_with("/proc/")) {
            error.clear();
            continue;
        }
        ++gauge.open_files;
        // Pipes, for example, read "pipe:[...]" and count only in open_files.
        if (target.starts_with('/')) {
            ++gauge.files;
        } else if (target.starts_with("socket:")) {
            ++gauge.sockets;
        } else if (target == "anon_inode:[eventfd]") {
            ++gauge.wake_ups;
        }
    }
    return gauge;
}

std::map<std::string, int> ThreadNames() {
    std::map<std::string, int> names;
    std::error_code error;
    std::filesystem::directory_iterator entry("/proc/self/task", error);
    for (const std::filesystem::directory_iterator end; !error && entry != end; entry.increment(error)) {
        QFile comm(QString::fromStdString((entry->path() / "comm").string()));
        if (!comm.open(QIODevice::ReadOnly)) continue;  // It ended meanwhile.
        // Threads of the same name add up; trimming drops the newline that ends comm.
        ++names[comm.readAll().trimmed().toStdString()];
    }
    return names;
}

}  // namespace kestrova
