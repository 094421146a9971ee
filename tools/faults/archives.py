"""Kills the user-data work of the Data page at random moments: depths being recorded, marks stored, backup archives
written, objects deleted once their archive keeps them, archives imported into data set F and a file's objects taken
away again. After each kill it checks that everything reported done is still so: no recorded depth, mark, archive or
import was lost, and whatever a delete took away is in the archive that it wrote first."""

import os
import random
import signal
import struct
import subprocess
import time
import zipfile

from console import BIN, user_rows

WORKER = os.path.join(BIN, "archivework")


def whole_zip(path, member=None):
    """The archive's content (of one member, or all), or None when it is missing or not whole."""
    try:
        with zipfile.ZipFile(path) as archive:
            if archive.testzip() is not None:
                return None
            return archive.read(member) if member else b"".join(archive.read(name) for name in archive.namelist())
    except (OSError, zipfile.BadZipFile, KeyError):
        return None


class ArchiveKills:
    def __init__(self, work, report, kills):
        self.folder = os.path.join(work, "archive-kills")
        self.report = report
        self.kills = kills
        self.faults = []
        self.sounded = set()       # (tile row, tile column, column, row)
        self.marks = set()         # in set A, reported saved and not deleted
        self.imported = {}         # entry: ids in set F that its import brought
        self.exports = set()       # archives reported written
        self.counts = {"rounds begun": 0, "kills inside a delete": 0, "kills inside an import": 0,
                       "kills inside a removal": 0, "objects deleted by a kill's delete": 0}

    def fault(self, cycle, text):
        self.faults.append(f"kill {cycle}: {text}")
        self.report(f"  FAULT at kill {cycle}: {text}")

    def listed(self):
        out = subprocess.run([WORKER, self.folder, "--list"], capture_output=True, text=True, timeout=60)
        cells, sets = set(), {}
        for line in out.stdout.splitlines():
            words = line.split()
            if words[0] == "cell":
                cells.add(tuple(int(word) for word in words[1:5]))
            elif words[0] in ("A", "F"):
                sets[words[0]] = {int(word) for word in words[1:]}
        return out.returncode, cells, sets.get("A", set()), sets.get("F", set())

    def cycle(self, cycle):
        log = os.path.join(self.folder + "-work.log")
        with open(log, "wb") as output:
            worker = subprocess.Popen([WORKER, self.folder, "--work", str(cycle)], stdout=output,
                                      stderr=subprocess.DEVNULL)
            time.sleep(random.uniform(0.02, 1.2))
            os.kill(worker.pid, signal.SIGKILL)
            worker.wait()
        with open(log, "rb") as output:
            lines = [line.decode() for line in output.read().split(b"\n")[:-1]]  # a torn last line was not told

        pending = {}  # what was begun and not told done: kind -> its words
        for line in lines:
            kind, _, rest = line.partition(" ")
            words = rest.split()
            if kind == "sounded":
                self.sounded.add(tuple(int(word) for word in words))
            elif kind == "saved":
                self.marks.add(int(words[0]))
                self.counts["rounds begun"] += 1
            elif kind == "exported":
                self.exports.add(rest)
            elif kind == "deleting":
                pending["delete"] = {int(word) for word in words}
            elif kind == "deleted":
                self.marks -= {int(word) for word in words}
                pending.pop("delete", None)
            elif kind == "importing":
                pending["import"] = rest
            elif kind == "imported":
                entry, ids = words[0], {int(word) for word in words[1:]}
                # An id that another file's object had is this file's now: that object had gone.
                for other in self.imported.values():
                    other -= ids
                self.imported.setdefault(entry, set()).update(ids)
                pending.pop("import", None)
            elif kind == "removing":
                pending["remove"] = rest
            elif kind == "removed":
                self.imported[rest] = set()
                pending.pop("remove", None)
        self.counts["kills inside a delete"] += "delete" in pending
        self.counts["kills inside an import"] += "import" in pending
        self.counts["kills inside a removal"] += "remove" in pending

        status, cells, in_a, in_f = self.listed()
        if status != 0:
            return self.fault(cycle, f"the user data could not be opened after the kill ({status})")
        damaged = [name for name, rows in user_rows(self.folder).items() if rows is None]
        damaged += [f"Data_F/{name}" for name, rows in user_rows(self.folder, "Data_F").items() if rows is None]
        if damaged:
            self.fault(cycle, f"damaged record files {damaged}")
        lost = self.sounded - cells
        if lost:
            self.fault(cycle, f"{len(lost)} recorded depths reported stored are gone")
        gone = self.marks - in_a
        if gone and gone <= pending.get("delete", set()):
            # The delete went through before it could be told: what it took must be in its archive.
            dump = whole_zip(os.path.join(self.folder, "Data", "deleted.zip"), "grivlv.dat")
            if dump is None or any(struct.pack("<i", object_id) not in dump for object_id in gone):
                self.fault(cycle, f"marks {sorted(gone)} were deleted without an archive that keeps them")
            self.counts["objects deleted by a kill's delete"] += len(gone)
            self.marks -= gone
        elif gone:
            self.fault(cycle, f"marks {sorted(gone)}, reported saved, are gone")
        removing = pending.get("remove")
        for entry, ids in self.imported.items():
            missing = ids - in_f
            if missing and entry == removing:
                ids -= missing  # the removal went through before it could be told
            elif missing:
                self.fault(cycle, f"{len(missing)} objects that {entry} brought into set F are gone")
        for path in self.exports:
            if whole_zip(path) is None:
                self.fault(cycle, f"{path}, reported written, is not whole")
        noted = os.path.join(self.folder, "Data_F", "imported.txt")
        if os.path.exists(noted):
            with open(noted, "rb") as file:
                content = file.read()
            if content and (not content.endswith(b"\r\n") or
                            any(b"\t" not in line for line in content.split(b"\r\n")[:-1])):
                self.fault(cycle, "Data_F/imported.txt is not whole")

    def run(self):
        os.makedirs(self.folder, exist_ok=True)
        begun = time.monotonic()
        for cycle in range(1, self.kills + 1):
            self.cycle(cycle)
            if cycle % 20 == 0:
                self.report(f"  {cycle} kills, {len(self.faults)} faults, {time.monotonic() - begun:.0f} s")
        return {
            "kills": self.kills,
            "counts": self.counts,
            "faults": self.faults,
            "depths reported stored": len(self.sounded),
            "marks kept": len(self.marks),
            "objects imported into set F and kept": sum(len(ids) for ids in self.imported.values()),
            "archives reported written": len(self.exports),
        }
