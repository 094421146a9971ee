"""Kills the user-data repair's worker at random moments while it washes a Data folder: it copies the objects that pass
into new files and puts each in the place of the old one. After each kill every record file must be whole and hold
every row it held (the folder is sound, so washing keeps them all), the next repair must succeed, and at the end the
console must start with no hand."""

import os
import random
import signal
import subprocess
import time

from console import BIN, Console, user_rows

ROUNDS = 1200  # of the Data page's work before the trial: some 600 marks to wash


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
        worker = self.worker()
        try:
            status = worker.wait(120)
        except subprocess.TimeoutExpired:
            worker.kill()
            worker.wait()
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
