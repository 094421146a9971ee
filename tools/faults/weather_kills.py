"""Kills the console's weather and report writes at random moments. `faults weather-writes` saves, over and over with
the console's own code, the weather alarm sets into Weather.ini, the data centre's configuration.xml and the last
request (PrevRequest.xml), each with the round's number in it; `faults reports` writes the four reports of the Log
page and seals the ENC log an hour further each round. After each kill every file must be whole as the console's own
readers take it and hold the round told last or the one under way; every tenth kill is followed by a start of the
console, which must need no hand."""

import datetime
import glob
import importlib.machinery
import importlib.util
import os
import random
import signal
import subprocess
import time

from console import BIN, ROOT, Console, ini_keys

FAULTS = os.path.join(BIN, "faults")
DATA_CENTRE = os.path.join(ROOT, "tools", "datacentre", "datacentre")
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
            if worker.poll() is None:
                os.kill(worker.pid, signal.SIGKILL)
            else:
                self.counts["ended before the kill"] = self.counts.get("ended before the kill", 0) + 1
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


def data_centre():
    """The data centre double, for the files it delivers."""
    loader = importlib.machinery.SourceFileLoader("datacentre", DATA_CENTRE)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("datacentre", loader))
    loader.exec_module(module)
    return module


class TakeInKills(KillsOfWrites):
    """Kills `faults weather-takein`, which orders a forecast and the cyclones and takes in the data centre's reply
    with the console's own link and download manager, round after round. After each kill `faults weather-list` starts
    the weather download as the console does and lists its forecasts, loading each through the decoder."""

    def __init__(self, work, report, kills):
        super().__init__(work, "takein-kills", report, kills)
        self.taken = {}  # round: time stamp of its files, told taken in
        self.waiting = set()  # files of a delivered answer seen waiting in the link's folder or unlisted
        self.begun = 0
        self.loaded = set()
        self.compared = set()
        self.told_faults = set()  # each fault is told once
        self.cut_seen = set()
        self.rounds = 3
        self.counts.update({"rounds taken in": 0, "answers cut": 0, "taken in at the next look": 0,
                            "reported": 0, "forecasts listed at the end": 0})

    def prepare(self):
        centre = data_centre()
        subprocess.run([DATA_CENTRE, "subscription", os.path.join(self.folder, "Weather/Subscription/Subscription.xml")],
                       check=True)
        configuration = os.path.join(self.folder, "Weather/DCAM/configuration.xml")
        subprocess.run([DATA_CENTRE, "configuration", configuration], check=True)
        with open(configuration, "rb") as file:
            text = file.read().decode("utf-16")
        old = 'ID="ProtocolType" caption="Protocol" type="list" value="1"'
        if old not in text:
            raise RuntimeError("the data centre's configuration has no protocol of the Internet")
        with open(configuration, "wb") as file:
            file.write(text.replace(old, old[:-2] + '5"').encode("utf-16"))
        self.grib = os.path.join(self.work, "takein-forecast.grb")
        self.cyclones = os.path.join(self.work, "takein-cyclones.xml")
        for path, content in ((self.grib, centre.product_file(next(p for p in centre.PRODUCTS if p["id"] == 3),
                                                               os.path.join(os.environ.get("KESTROVA_TEST_DATA", ""),
                                                                            "grib"))),
                              (self.cyclones, centre.cyclone_file())):
            with open(path, "wb") as file:
                file.write(content)
        self.whole = {}
        for suffix, path in ((".prognosis.grb", self.grib), (".cyclones.xml", self.cyclones)):
            with open(path, "rb") as file:
                self.whole[suffix] = file.read()

    def stamps(self, first, last):
        """The time stamps of the files of these rounds, as the worker names them: a minute apart from 2026."""
        start = datetime.datetime(2026, 1, 1)
        return [(n, (start + datetime.timedelta(minutes=n)).strftime("%Y-%m-%d_%H-%M-%S")) for n in range(first, last + 1)]

    def listed(self):
        # A forecast file is never written again once it has its name: each is loaded once.
        unloaded = [name for name in os.listdir(os.path.join(self.folder, "Weather"))
                    if name.endswith(".prognosis.grb") and name not in self.loaded]
        # Without a name it would load them all: "-" names none.
        out = subprocess.run([FAULTS, "weather-list", self.folder, *(unloaded or ["-"])], capture_output=True, text=True, timeout=120,
                             env=environment(self.folder))
        seen = {"listed": {}, "unlisted": set(), "incoming": set(), "error": []}
        for line in out.stdout.splitlines():
            kind, _, rest = line.partition(" ")
            if kind == "listed":
                name, _, verdict = rest.rpartition(" ")
                seen["listed"][name] = verdict
                if verdict == "good" and name in unloaded:
                    self.loaded.add(name)
            elif kind in ("unlisted", "incoming"):
                seen[kind].add(rest)
            elif kind == "error":
                seen["error"].append(rest)
        if out.returncode != 0:
            seen["error"].append(f"ended with {out.returncode}: {out.stderr.strip()[-300:]}")
        return seen

    def check(self, cycle):
        delivered = os.path.exists(os.path.join(self.folder, "Weather/DCAM/PendingDelivered"))
        note = os.path.exists(os.path.join(self.folder, "Weather/DCAM/TakeIn_State.xml"))
        before = {name for name in os.listdir(os.path.join(self.folder, "Weather"))
                  if name.endswith((".prognosis.grb", ".cyclones.xml"))}
        incoming_folder = os.path.join(self.folder, "Weather/DCAM/Incoming")
        before_incoming = set(os.listdir(incoming_folder)) if os.path.isdir(incoming_folder) else set()
        seen = self.listed()
        listed = seen["listed"]
        for name, verdict in listed.items():
            if verdict != "good":
                self.fault(cycle, f"the forecast {name} is listed and does not load")
            elif name not in self.compared:
                self.compared.add(name)
                with open(os.path.join(self.folder, "Weather", name), "rb") as file:
                    if file.read() != self.whole[".prognosis.grb" if name.endswith(".grb") else ".cyclones.xml"]:
                        self.fault(cycle, f"the forecast {name} is listed and is not whole")
        for number, stamp in self.taken.items():
            if sum(name.startswith(stamp) for name in listed) != 2 and stamp not in self.told_faults:
                self.told_faults.add(stamp)
                self.fault(cycle, f"the forecast of round {number}, told taken in, is not listed")
        if seen["error"]:
            self.counts["reported"] += 1
            self.report(f"  kill {cycle}: the next look reports {seen['error']}")
        described = {name for name in before if os.path.exists(os.path.join(
            self.folder, "Weather/winfo", name.replace(".prognosis.grb", "").replace(".cyclones.xml", "") + ".winfo"))}
        cut = ((before - described) | (before_incoming if delivered or note else set())) - self.cut_seen
        self.cut_seen |= cut
        if cut:
            self.counts["answers cut"] += 1
            if cut <= set(listed):
                self.counts["taken in at the next look"] += 1
        for name in seen["unlisted"] - self.told_faults:
            self.told_faults.add(name)
            self.fault(cycle, f"{name} lies in the weather folder after the next look, not listed")
        if seen["incoming"] and (delivered or note):
            self.waiting |= seen["incoming"]
        for name in sorted(self.waiting - seen["incoming"] - set(listed)):
            if not seen["error"]:
                self.fault(cycle, f"{name}, delivered, is gone without being listed or reported")
        self.waiting &= seen["incoming"]
        return listed

    def run(self):
        self.make()
        self.prepare()
        # A kill falls in a run of three rounds, or just after it: the forecasts are a megabyte each.
        measured = time.monotonic()
        subprocess.run([FAULTS, "weather-takein", self.folder, self.grib, self.cyclones, "1", str(self.rounds)],
                       env=environment(self.folder), check=True, stdout=subprocess.DEVNULL)
        whole_run = time.monotonic() - measured
        self.taken.update({number: stamp for number, stamp in self.stamps(1, self.rounds)})
        self.begun = self.rounds
        self.counts["seconds of three whole rounds"] = round(whole_run, 3)
        begun = time.monotonic()
        for cycle in range(1, self.kills + 1):
            first = self.begun + 1
            for words in self.killed(["weather-takein", self.folder, self.grib, self.cyclones, str(first),
                                      str(first + self.rounds - 1)], 1.2 * whole_run):
                if len(words) == 2 and words[0] == "ordered":
                    self.begun = max(self.begun, int(words[1]))
                elif len(words) == 3 and words[0] == "taken":
                    self.taken[int(words[1])] = words[2]
            self.begun = max(self.begun, first)
            self.check(cycle)
            if cycle % 10 == 0:
                self.start_console(cycle)
                self.check(cycle)
            if cycle % 50 == 0:
                self.report(f"  {cycle} kills, {len(self.taken)} rounds taken in, {len(self.faults)} faults, "
                            f"{time.monotonic() - begun:.0f} s")
        self.counts["rounds taken in"] = len(self.taken)
        self.counts["forecasts listed at the end"] = len(self.check(self.kills))
        self.console.stop_all()
        return {"kills": self.counts["kills"], "counts": self.counts, "faults": self.faults}
