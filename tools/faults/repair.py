"""Kills the user-data repair at random moments. The repair's worker, while it washes a Data folder: it copies the
objects that pass into new files and puts each in the place of the old one. After each kill every record file must be
whole and hold every row it held (the folder is sound, so washing keeps them all), the next repair must succeed, and
at the end the console must start with no hand. And a start while it rebuilds a damaged record file (below)."""

import os
import random
import shutil
import signal
import sqlite3
import subprocess
import time

from console import BIN, Console, user_rows

ROUNDS = 1200  # of the Data page's work before the trial: some 600 marks to wash


def ended(process, patience=120):
    """The exit status of a program left to end, or None when it had to be killed after `patience` seconds."""
    try:
        return process.wait(patience)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return None


class RepairKills:
    def __init__(self, work, report, kills):
        self.work = work
        self.report = report
        self.kills = kills
        self.faults = []
        self.folder = os.path.join(work, "repair-kills")
        self.counts = {"whole repairs": 0, "kills": 0, "files left beside the record files": 0}

    def fault(self, cycle, text):
        self.faults.append(f"kill {cycle}: {text}")
        self.report(f"  FAULT at kill {cycle}: {text}")

    def worker(self):
        environment = dict(os.environ, KESTROVA_HOME=self.folder, QT_QPA_PLATFORM="offscreen")
        return subprocess.Popen([os.path.join(BIN, "scrubworker"), "DoRebuild", "0"], env=environment,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def whole_repair(self, cycle):
        """A repair run to its end: it must end with 0 and say so in the log."""
        log = os.path.join(self.folder, "data_repair.log")
        before = os.path.getsize(log) if os.path.exists(log) else 0
        begun = time.monotonic()
        status = ended(self.worker())
        if status is None:
            self.fault(cycle, "the repair did not end within 2 minutes")
            return 0
        with open(log, "rb") as file:
            file.seek(before)
            told = file.read().decode("latin-1")
        if status != 0 or "Data successfully washed." not in told:
            self.fault(cycle, f"the repair after the kill ended with {status}:\n{told[-600:]}")
        self.counts["whole repairs"] += 1
        return time.monotonic() - begun

    def check(self, cycle, rows):
        now = user_rows(self.folder)
        for name, content in rows.items():
            if now.get(name) is None:
                self.fault(cycle, f"Data_A/{name} is damaged or gone")
            elif now[name] != content:
                self.fault(cycle, f"Data_A/{name}: {len(content - now[name])} rows lost, "
                                  f"{len(now[name] - content)} rows new")
        stray = [name for name in os.listdir(os.path.join(self.folder, "Data_A"))
                 if not name.endswith((".dat", ".idx", ".dat-journal"))]
        if stray:
            self.counts["files left beside the record files"] = max(self.counts["files left beside the record files"],
                                                                    len(stray))

    def run(self):
        console = Console(self.folder, log_path=os.path.join(self.work, "repair-kills.log"))
        console.make()
        subprocess.run([os.path.join(BIN, "archivework"), self.folder, "--work", "1", str(ROUNDS)],
                       env=dict(os.environ, KESTROVA_HOME=self.folder, QT_QPA_PLATFORM="offscreen"),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        rows = user_rows(self.folder)
        took = self.whole_repair(0)
        self.check(0, rows)
        self.report(f"  a whole repair of {sum(len(content or ()) for content in rows.values())} rows takes "
                    f"{took * 1000:.0f} ms")
        begun = time.monotonic()
        for cycle in range(1, self.kills + 1):
            worker = self.worker()
            time.sleep(random.uniform(0, took * 1.2))
            os.kill(worker.pid, signal.SIGKILL)
            worker.wait()
            self.counts["kills"] += 1
            self.check(cycle, rows)
            if cycle % 10 == 0:
                self.whole_repair(cycle)
                self.check(cycle, rows)
            if cycle % 50 == 0:
                self.report(f"  {cycle} kills, {len(self.faults)} faults, {time.monotonic() - begun:.0f} s")
        self.whole_repair(self.kills)
        self.check(self.kills, rows)
        console.sail()
        console.start()
        if not console.ready():
            self.fault(self.kills, "the console's start after the repairs needed a hand:\n" + console.log()[-2000:])
        elif not console.switch_off():
            self.fault(self.kills, "the switch-off after the repairs did not end with 0")
        console.stop_all()
        return {"kills": self.kills, "counts": self.counts, "faults": self.faults,
                "rows kept": sum(len(content or ()) for content in rows.values()),
                "stray files at the end": sorted(name for name in os.listdir(os.path.join(self.folder, "Data_A"))
                                                 if not name.endswith((".dat", ".idx")))}


PAGE = 4096
DAMAGED_FILE = "id.dat"  # the objects: the file that the Data page's work fills most


class StartRepairKills:
    """Kills a start while it rebuilds a damaged record file: the marks file with pages written over and its index
    stamp gone, as a disk error leaves it. The start rebuilds it from the records that can still be read before it
    goes on; `archivework --list` opens the user data as the console's start does. After each kill the next start
    must run the rebuild again and end with every row that a whole rebuild keeps, and every tenth such start is the
    console's own, which must need no hand."""

    def __init__(self, work, report, kills):
        self.work = work
        self.report = report
        self.kills = kills
        self.faults = []
        self.folder = os.path.join(work, "start-repair-kills")
        self.damaged = os.path.join(work, "start-repair-kills-damaged")
        self.counts = {"kills": 0, "kills with the work file on disk": 0, "kills with the damaged file kept": 0,
                       "second kills": 0, "console starts": 0, "files kept aside at the most": 0}

    def fault(self, cycle, text):
        self.faults.append(f"kill {cycle}: {text}")
        self.report(f"  FAULT at kill {cycle}: {text}")

    def environment(self):
        return dict(os.environ, KESTROVA_HOME=self.folder, QT_QPA_PLATFORM="offscreen")

    def opener(self):
        return subprocess.Popen([os.path.join(BIN, "archivework"), self.folder, "--list"], env=self.environment(),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def lay_damaged(self):
        data = os.path.join(self.folder, "Data_A")
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(self.damaged, data)

    def whole_start(self, cycle):
        begun = time.monotonic()
        status = ended(self.opener())
        if status is None:
            self.fault(cycle, "the start did not open the user data within 2 minutes")
            return 0
        if status != 0:
            self.fault(cycle, f"the start could not open the user data ({status})")
        return time.monotonic() - begun

    def check(self, cycle, rows, by_console=False):
        """After a console's start, which goes on to its own work (it rewrites the route in use, say), only rows lost
        from the rebuilt file count; after the opener's, every file must hold what a whole rebuild leaves."""
        data = os.path.join(self.folder, "Data_A")
        if not os.path.exists(os.path.join(data, DAMAGED_FILE)):
            return self.fault(cycle, f"Data_A/{DAMAGED_FILE} is gone")
        now = user_rows(self.folder)
        for name, content in rows.items():
            if now.get(name) is None:
                self.fault(cycle, f"Data_A/{name} is damaged or gone")
            elif by_console and name == DAMAGED_FILE and content - now[name]:
                self.fault(cycle, f"Data_A/{name}: {len(content - now[name])} rows lost")
            elif not by_console and now[name] != content:
                self.fault(cycle, f"Data_A/{name}: {len(content - now[name])} rows lost, "
                                  f"{len(now[name] - content)} rows new")
        aside = [name for name in os.listdir(data) if ".damaged" in name and not name.endswith(("-journal", "-wal"))]
        self.counts["files kept aside at the most"] = max(self.counts["files kept aside at the most"], len(aside))
        if not aside:
            self.fault(cycle, "the damaged file was not kept")

    def kill_during_rebuild(self, took):
        opener = self.opener()
        time.sleep(random.uniform(0, took * 1.3))
        os.kill(opener.pid, signal.SIGKILL)
        opener.wait()
        self.counts["kills"] += 1
        names = os.listdir(os.path.join(self.folder, "Data_A"))
        self.counts["kills with the work file on disk"] += any(name.endswith(".$$$") for name in names)
        self.counts["kills with the damaged file kept"] += any(".damaged" in name for name in names)

    def run(self):
        console = Console(self.folder, log_path=os.path.join(self.work, "start-repair-kills.log"))
        console.make()
        subprocess.run([os.path.join(BIN, "archivework"), self.folder, "--work", "1", str(ROUNDS * 3)],
                       env=self.environment(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        # The damage: four pages a third of the way in written over, and the stamp that says the file is sound gone.
        path = os.path.join(self.folder, "Data_A", DAMAGED_FILE)
        pages = os.path.getsize(path) // PAGE
        with open(path, "r+b") as file:
            file.seek(pages // 3 * PAGE)
            file.write(bytes(random.getrandbits(8) for _ in range(4 * PAGE)))
        os.remove(os.path.join(self.folder, "Data_A", DAMAGED_FILE[:-4] + ".idx"))
        shutil.rmtree(self.damaged, ignore_errors=True)
        shutil.copytree(os.path.join(self.folder, "Data_A"), self.damaged)

        # What a whole rebuild keeps: the measure of every later one.
        took = self.whole_start(0)
        rows = user_rows(self.folder)
        self.check(0, rows)
        with sqlite3.connect(os.path.join(self.damaged, DAMAGED_FILE)) as before:
            try:
                had = before.execute("SELECT count(*) FROM records").fetchone()[0]
            except sqlite3.DatabaseError:
                had = None
        self.report(f"  a start that rebuilds {DAMAGED_FILE} ({pages} pages) takes {took * 1000:.0f} ms and keeps "
                    f"{len(rows.get(DAMAGED_FILE) or ())} of its rows ({had} counted before)")
        begun = time.monotonic()
        for cycle in range(1, self.kills + 1):
            self.lay_damaged()
            self.kill_during_rebuild(took)
            if cycle % 3 == 0:
                # Killed again while the rebuild runs once more, over what the first kill left.
                self.kill_during_rebuild(took)
                self.counts["second kills"] += 1
            if cycle % 10 == 0:
                console.start()
                self.counts["console starts"] += 1
                if not console.ready(60):
                    self.fault(cycle, "the console's start after the kill needed a hand:\n" + console.log()[-2000:])
                elif not console.switch_off():
                    self.fault(cycle, "the switch-off after the kill did not end with 0")
                console.kill()
                self.check(cycle, rows, by_console=True)
            else:
                self.whole_start(cycle)
                self.check(cycle, rows)
            if cycle % 50 == 0:
                self.report(f"  {cycle} kills, {len(self.faults)} faults, {time.monotonic() - begun:.0f} s")
        console.stop_all()
        return {"kills": self.counts["kills"], "counts": self.counts, "faults": self.faults,
                "rows kept by a whole rebuild": {name: len(content or ()) for name, content in rows.items()},
                "start that rebuilds (ms)": round(took * 1000)}
