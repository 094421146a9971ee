"""Kills the console's weather and report writes at random moments. `faults weather-writes` saves, over and over with
the console's own code, the weather alarm sets into Weather.ini, the data centre's configuration.xml and the last
request (PrevRequest.xml), each with the round's number in it; `faults reports` writes the four reports of the Log
page and seals the ENC log an hour further each round. After each kill every file must be whole as the console's own
readers take it and hold the round told last or the one under way; every tenth kill is followed by a start of the
console, which must need no hand."""

import glob
import os
import random
import signal
import subprocess
import time

from console import BIN, Console, ini_keys

FAULTS = os.path.join(BIN, "faults")
WRITTEN = ("Weather.ini", "Weather/DCAM/configuration.xml", "Weather/DCAM/PrevRequest.xml")
REPORTS = ("Log/log20min.txt", "Log/logNoon.txt", "Log/logDetail.txt", "Log/ENCused.txt")


def environment(folder):
    return dict(os.environ, KESTROVA_HOME=folder, QT_QPA_PLATFORM="offscreen")


def left_beside(folder, names):
    """Files that a save cut short left beside the files it writes (their name and a dot and six characters)."""
    return [path for name in names for path in glob.glob(os.path.join(folder, name) + ".??????")]


class KillsOfWrites:
    def __init__(self, work, name, report, kills):
        self.work = work
        self.name = name
        self.report = report
        self.kills = kills
        self.faults = []
        self.folder = os.path.join(work, name)
        self.console = None
        self.counts = {"kills": 0, "console starts": 0, "files left beside at the most": 0}

    def fault(self, cycle, text):
        self.faults.append(f"kill {cycle}: {text}")
        self.report(f"  FAULT at kill {cycle}: {text}")

    def make(self, sail_seconds=0):
        self.console = Console(self.folder, log_path=os.path.join(self.work, self.name + ".log"))
        self.console.make()
        if sail_seconds:
            # Long enough for a minute of the replay and of the charts in use.
            self.console.sail()
            self.console.start()
            if not self.console.ready(60):
                self.fault(0, "the console did not come up:\n" + self.console.log()[-2000:])
            time.sleep(sail_seconds)
            self.console.switch_off()
            self.console.stop_all()

    def killed(self, arguments, most_seconds):
        """Runs the worker, kills it at a random moment and returns what it told."""
        log = os.path.join(self.work, self.name + "-work.log")
        with open(log, "wb") as output:
            worker = subprocess.Popen([FAULTS, *arguments], stdout=output, stderr=subprocess.STDOUT,
                                      env=environment(self.folder))
            time.sleep(random.uniform(0.002, most_seconds))
            os.kill(worker.pid, signal.SIGKILL)
            worker.wait()
        self.counts["kills"] += 1
        with open(log, "rb") as output:
            return [line.decode(errors="replace").split() for line in output.read().split(b"\n")[:-1]]

    def start_console(self, cycle):
        self.counts["console starts"] += 1
        self.console.start()
        if not self.console.ready(60):
            self.fault(cycle, "the console's start after the kill needed a hand:\n" + self.console.log()[-2000:])
        elif not self.console.switch_off():
            self.fault(cycle, "the switch-off after the kill did not end with 0")
        self.console.kill()

    def count_left(self, names):
        left = left_beside(self.folder, names)
        self.counts["files left beside at the most"] = max(self.counts["files left beside at the most"], len(left))
        return left


class WeatherKills(KillsOfWrites):
    def __init__(self, work, report, kills):
        super().__init__(work, "weather-kills", report, kills)
        self.told = {"alarms": 0, "configuration": 0, "request": 0}
        self.begun = 0

    def read(self):
        out = subprocess.run([FAULTS, "weather-read", self.folder], capture_output=True, text=True, timeout=60,
                             env=environment(self.folder))
        return dict(line.split() for line in out.stdout.splitlines() if len(line.split()) == 2)

    def check(self, cycle, keys):
        """A file holds the round told last, or one written since and not yet told: never an older one, nor one no
        round had begun."""
        with open(os.path.join(self.folder, "Weather.ini"), "rb") as file:
            now = ini_keys(file.read())
        if now is None:
            self.fault(cycle, "Weather.ini is not whole")
        elif keys - now:
            self.fault(cycle, f"Weather.ini lost {sorted(keys - now)[:5]}")
        for kind, value in self.read().items():
            told = self.told.get(kind, 0)
            if value == "bad":
                self.fault(cycle, f"the {kind} file is not whole")
            elif value == "none":
                if told:
                    self.fault(cycle, f"the {kind} file, written in round {told}, is gone")
            elif not told <= int(value) <= max(told, self.begun):
                self.fault(cycle, f"the {kind} file holds round {value}, after round {told} was told and "
                                  f"round {self.begun} begun")

    def run(self):
        self.make()
        with open(os.path.join(self.folder, "Weather.ini"), "rb") as file:
            keys = ini_keys(file.read()) or set()
        begun = time.monotonic()
        for cycle in range(1, self.kills + 1):
            first = max(self.told.values()) + 1
            self.begun = max(self.begun, first)
            for words in self.killed(["weather-writes", self.folder, str(first), str(first + 100000)], 0.4):
                if len(words) == 2 and words[0] in self.told:
                    self.told[words[0]] = int(words[1])
                    # The request is the last write of a round.
                    self.begun = max(self.begun, int(words[1]) + (words[0] == "request"))
            self.check(cycle, keys)
            if cycle % 10 == 0:
                self.start_console(cycle)
                self.check(cycle, keys)
                # What the console saved at its switch-off is the round it read.
                self.told.update({kind: int(value) for kind, value in self.read().items() if value.isdigit()})
            if cycle % 50 == 0:
                self.report(f"  {cycle} kills, {len(self.faults)} faults, {time.monotonic() - begun:.0f} s")
        left = self.count_left(WRITTEN)
        self.console.stop_all()
        return {"kills": self.counts["kills"], "counts": self.counts, "faults": self.faults,
                "rounds told": self.told, "files left beside at the end": len(left)}


class ReportKills(KillsOfWrites):
    def __init__(self, work, report, kills):
        super().__init__(work, "report-kills", report, kills)
        self.sealed = set()
        self.counts.update({"seals written": 0})

    def seal_paths(self):
        return glob.glob(os.path.join(self.folder, "Log", "*.enc"))

    def check(self, cycle, whole, seals):
        for name in REPORTS:
            path = os.path.join(self.folder, name)
            if os.path.exists(path):
                with open(path, "rb") as file:
                    if file.read() not in whole[name]:
                        self.fault(cycle, f"{name} is not a whole report")
        for path in self.seal_paths():
            with open(path, "rb") as file:
                if file.read() not in seals:
                    self.fault(cycle, f"the seal {os.path.basename(path)} is not whole")
            if os.stat(path).st_mode & 0o222:
                self.fault(cycle, f"the seal {os.path.basename(path)} can be written")
        gone = self.sealed - {os.path.basename(path) for path in self.seal_paths()}
        if gone:
            self.fault(cycle, f"the seals {sorted(gone)[:3]}, told written, are gone")

    def run(self):
        self.make(sail_seconds=75)
        replays = sorted(glob.glob(os.path.join(self.folder, "Replay", "*.rpl")))
        if not replays:
            self.fault(0, "the console recorded no replay")
            return {"kills": 0, "counts": self.counts, "faults": self.faults}
        name = os.path.basename(replays[-1])[:6]
        date = f"20{name[0:2]}-{name[2:4]}-{name[4:6]}"
        whole = {name: set() for name in REPORTS}
        seals = set()

        def whole_round(hour):
            """What a round that is not cut short writes: every later report and seal must be one of these. A start
            of the console may record a minute more, so it is asked again after each."""
            before = set(self.seal_paths())
            subprocess.run([FAULTS, "reports", self.folder, date, str(hour), str(hour)], env=environment(self.folder),
                           check=True, stdout=subprocess.DEVNULL)
            for report_name in REPORTS:
                with open(os.path.join(self.folder, report_name), "rb") as file:
                    whole[report_name].add(file.read())
            for path in set(self.seal_paths()) - before:
                with open(path, "rb") as file:
                    seals.add(file.read())

        whole_round(1)
        hour = 2
        begun = time.monotonic()
        for cycle in range(1, self.kills + 1):
            # Each seal has an hour of its own: a seal is never written over.
            told = self.killed(["reports", self.folder, date, str(hour), str(hour + 40)], 0.1)
            self.sealed |= {words[1] for words in told if len(words) == 2 and words[0] == "sealed"}
            reported = [int(words[1]) for words in told if len(words) == 2 and words[0] == "reports"]
            # The hour under way may have been sealed before it was told: the next run begins after it.
            hour = max([hour, *reported]) + 1
            self.check(cycle, whole, seals)
            if cycle % 10 == 0:
                self.start_console(cycle)
                self.check(cycle, whole, seals)
                whole_round(hour)
                hour += 1
            if cycle % 50 == 0:
                self.report(f"  {cycle} kills, {len(self.faults)} faults, {time.monotonic() - begun:.0f} s")
        self.counts["seals written"] = len(self.seal_paths())
        left = self.count_left([*REPORTS, *[os.path.relpath(path, self.folder) for path in self.seal_paths()]])
        self.console.stop_all()
        return {"kills": self.counts["kills"], "counts": self.counts, "faults": self.faults,
                "seals told written": len(self.sealed), "files left beside at the end": len(left)}
