"""Kills the console at random moments while it writes its settings, its track and its route file, and checks each time
that what was on disk is whole, and that the next start takes it up with no hand."""

import os
import random
import signal
import subprocess
import time

from console import (FIRST_RECORD_SIZE, OWN_TRACK_COLOUR, RECORD_MARK, RECORDING_TRACK_ID, SECOND_RECORD_SIZE,
                     VALID_RECORD_MARK, Console, ini_keys, record_field, snapshot, user_rows)

COLOURS = 6


def next_colour(colour):
    return colour % COLOURS + 1


class KillTrial:
    def __init__(self, work, display, kills, report):
        self.console = Console(os.path.join(work, "kills"))
        self.display = display
        self.kills = kills
        self.report = report
        self.faults = []
        self.counts = {"during start-up": 0, "while working": 0, "settings taken up": 0}

    def key(self, *keys):
        subprocess.run(["xdotool", "mousemove", "700", "500", "key", "--delay", "60", *keys],
                       env=dict(os.environ, DISPLAY=self.display), check=False)

    def colour_on_disk(self):
        with open(self.console.path("dta4.res"), "rb") as file:
            return file.read()[OWN_TRACK_COLOUR]

    def wait(self, condition, patience):
        deadline = time.monotonic() + patience
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.1)
        return False

    def fault(self, cycle, text):
        self.faults.append(f"kill {cycle}: {text}")
        self.report(f"  FAULT at kill {cycle}: {text}")

    def prepare(self):
        console = self.console
        console.make()
        console.sail()
        console.start(self.display)
        if not console.ready():
            raise RuntimeError("the first start did not come up:\n" + console.log())
        # Close in, so that the track takes a point every few seconds, and start recording.
        self.key("Next", "Next", "Next", "F4")
        if not self.wait(lambda: record_field(snapshot(console.folder)["dta4.res"], RECORDING_TRACK_ID) != 0, 10):
            raise RuntimeError("F4 started no recording")
        time.sleep(3)
        self.recording = record_field(snapshot(console.folder)["dta4.res"], RECORDING_TRACK_ID)
        self.reference_keys = ini_keys(snapshot(console.folder)["Kestrova.ini"])
        self.route_lines = snapshot(console.folder)["Data/PrimaryRoute.lst"].count(b"\r\n")
        # A switch-off would end the recording; a kill leaves it to be taken up.
        self.rows = None
        self.check(0, *self.stop_and_look())
        self.first_points = len(self.rows.get("point.dat") or ())

    def stop_and_look(self):
        """Stops the program where it is, takes what is on disk, and kills it: a kill at that very moment."""
        process = self.console.process
        os.kill(process.pid, signal.SIGSTOP)
        files = snapshot(self.console.folder)
        rows = user_rows(self.console.folder)
        os.kill(process.pid, signal.SIGKILL)
        process.wait()
        return files, rows

    def check(self, cycle, files, rows):
        ini = files["Kestrova.ini"]
        keys = ini_keys(ini) if ini is not None else None
        if keys is None:
            self.fault(cycle, "Kestrova.ini is not whole")
        elif not self.reference_keys <= keys:
            self.fault(cycle, f"Kestrova.ini lost keys {sorted(self.reference_keys - keys)[:5]}")
        first, second = files["dta4.res"], files["dta42.res"]
        if first is None or len(first) != FIRST_RECORD_SIZE or record_field(first, RECORD_MARK) != VALID_RECORD_MARK:
            self.fault(cycle, "dta4.res is not whole")
        elif record_field(first, RECORDING_TRACK_ID) != self.recording:
            self.fault(cycle, f"the recording {self.recording} became {record_field(first, RECORDING_TRACK_ID)}")
        if second is None or len(second) != SECOND_RECORD_SIZE:
            self.fault(cycle, "dta42.res is not whole")
        route = files["Data/PrimaryRoute.lst"]
        if route is None or route.count(b"\r\n") != self.route_lines or not route.endswith(b"\r\n"):
            self.fault(cycle, "the route file Data/PrimaryRoute.lst is not whole")
        damaged = [name for name, content in rows.items() if content is None]
        if damaged:
            self.fault(cycle, f"damaged record files {damaged}")
        set_aside = [name for name in os.listdir(self.console.path("Data_A")) if ".damaged" in name]
        if set_aside:
            self.fault(cycle, f"record files set aside {set_aside}")
        if self.rows is not None:
            for name, before in self.rows.items():
                if before is not None and rows.get(name) is not None and not before <= rows[name]:
                    self.fault(cycle, f"{len(before - rows[name])} rows of {name} saved before the last kill are gone")
        self.rows = rows
        if os.environ.get("FAULTS_VERBOSE"): self.report(f"  kill {cycle}: " + str({n: len(r or ()) for n, r in rows.items()}))

    def start(self):
        """A start that the X server refused (it happens on a busy Xvfb) is no fault of the program: it is retried."""
        for _ in range(3):
            logged = len(self.console.log())
            self.console.start(self.display)
            try:
                self.console.process.wait(1.5)
            except subprocess.TimeoutExpired:
                return
            if "could not connect to display" not in self.console.log()[logged:]:
                return
            self.counts["starts refused by the X server"] = self.counts.get("starts refused by the X server", 0) + 1

    def cycle(self, cycle):
        console = self.console
        self.start()
        if cycle % 3 == 1:
            # During start-up, while the settings are read, the ports opened and the route restored and written.
            self.counts["during start-up"] += 1
            time.sleep(random.uniform(0, 4))
        else:
            self.counts["while working"] += 1
            if not console.ready():
                self.fault(cycle, "the start needed a hand (no tick or no picture server)\n" + console.log()[-600:])
            else:
                # The colour saved before the last kill must be the one that the program goes on from.
                before = self.colour_on_disk()
                self.key("t")
                if self.wait(lambda: self.colour_on_disk() == next_colour(before), 8):
                    self.counts["settings taken up"] += 1
                else:
                    self.fault(cycle, f"T on colour {before} saved {self.colour_on_disk()}, not {next_colour(before)}"
                               " (settings lost, or a box holds the keys)")
                # Track points are taken from ten seconds after the start.
                until = time.monotonic() + random.uniform(0, 16)
                while time.monotonic() < until:
                    self.key("t")
                    time.sleep(random.uniform(0.2, 1.5))
        if not console.running():
            self.fault(cycle, f"the program had ended by itself ({console.process.returncode})")
            return
        files, rows = self.stop_and_look()
        self.check(cycle, files, rows)

    def run(self):
        self.prepare()
        begun = time.monotonic()
        for cycle in range(1, self.kills + 1):
            self.cycle(cycle)
            if cycle % 10 == 0:
                self.report(f"  {cycle} kills, {len(self.faults)} faults, {time.monotonic() - begun:.0f} s")
        console = self.console
        console.start(self.display)
        came_up = console.ready()
        points = len(self.rows.get("point.dat") or ())
        off = console.switch_off()
        leftovers = [name for name in os.listdir(console.folder) + os.listdir(console.path("Data_A"))
                     if any(name.startswith(base + ".") and name != base + ".new" for base in
                            ("Kestrova.ini", "dta4.res", "dta42.res")) or name.endswith("-journal")]
        console.stop_all()
        return {
            "kills": self.kills,
            "counts": self.counts,
            "faults": self.faults,
            "last start came up": came_up,
            "switched off with 0": off,
            "track points saved over the kills": points - self.first_points,
            "temporary files left by kills": len(leftovers),
        }
