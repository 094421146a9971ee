"""Kills the console while it takes in a route from the route planner: the planner writes a new route file and tells
the console, which stores the route under a new id, writes the file again under its new label ("Name (id)") and
keeps what it exchanged in PlannerRoutes.lst. The kills come at a random moment of the 6 s after the planner has
connected. After each kill every route file is whole, every route that the console had stored is still stored, and
the next start needs no hand."""

import json
import os
import random
import re
import signal
import subprocess
import time

from console import BIN, Console, Ini, stored_routes, user_rows

RENAMED = re.compile(r"^(K\d+)__(\d+)_\.route$")


class PlannerKills:
    def __init__(self, work, report, kills):
        self.work = work
        self.report = report
        self.kills = kills
        self.faults = []
        self.routes_folder = os.path.join(work, "planner-kills-routes")
        self.channels = os.path.join(work, "planner-kills-channels")
        self.stored = {}  # id: waypoint count, of routes that a renamed file showed stored
        self.counts = {"routes sent": 0, "routes stored": 0, "kills before the planner connected": 0,
                       "files taken in again under a second id": 0}

    def fault(self, cycle, text):
        self.faults.append(f"kill {cycle}: {text}")
        self.report(f"  FAULT at kill {cycle}: {text}")

    def check(self, cycle, files, routes, listed):
        for name, content in files.items():
            try:
                document = json.loads(content.decode("utf-8"))
                whole = isinstance(document.get("routes"), list) and bool(document["routes"])
            except (UnicodeDecodeError, ValueError, AttributeError):
                whole = False
            if not whole:
                self.fault(cycle, f"the route file {name} is not whole ({len(content)} bytes)")
        if listed is not None and listed and not listed.endswith(b"\r\n") and not listed.endswith(b"\n"):
            self.fault(cycle, f"PlannerRoutes.lst is not whole: {listed[-60:]!r}")
        for name in files:
            renamed = RENAMED.match(name)
            if renamed:
                self.stored.setdefault(int(renamed[2]), None)
        for route_id in self.stored:
            if route_id not in routes:
                self.fault(cycle, f"route {route_id}, whose file named it stored, is gone")
        # A file is taken in once: two renamed files of one name mean that its route was stored twice.
        names = [RENAMED.match(name)[1] for name in files if RENAMED.match(name)]
        self.counts["files taken in again under a second id"] = len(names) - len(set(names))

    def run(self):
        os.makedirs(self.routes_folder, exist_ok=True)
        os.makedirs(self.channels, mode=0o700, exist_ok=True)
        os.environ["KESTROVA_CHANNELS"] = self.channels
        console = Console(os.path.join(self.work, "planner-kills"),
                          log_path=os.path.join(self.work, "planner-kills.log"))

        def set_up(made):
            Ini(made.path("Platform.ini")).set("Planner", "Program", os.path.join(BIN, "planner"))
            Ini(made.path("Platform.ini")).set("Planner", "RouteFolder", self.routes_folder)
        console.make(set_up)
        console.sail()
        begun = time.monotonic()
        planner = None
        try:
            for cycle in range(1, self.kills + 1):
                name = f"K{cycle}"
                arguments = ["--folder", self.routes_folder, "--run", "30",
                             "--do", f"new {name} {55.5 + cycle * 0.001:.3f},-19.5;55.6,-19.4;55.7,-19.45",
                             "--do", f"send {name}", "--do", "wait 20"]
                console.start()
                log = os.path.join(self.work, "planner-kills-planner.log")
                with open(log, "wb") as output:
                    planner = subprocess.Popen([os.path.join(BIN, "planner"), *arguments], stdout=output,
                                               stderr=subprocess.STDOUT)
                self.counts["routes sent"] += 1
                deadline = time.monotonic() + 15
                while time.monotonic() < deadline and b"connected" not in open(log, "rb").read():
                    time.sleep(0.05)
                if b"connected" not in open(log, "rb").read():
                    self.counts["kills before the planner connected"] += 1
                time.sleep(random.uniform(0, 6))
                os.kill(planner.pid, signal.SIGSTOP)
                os.kill(console.process.pid, signal.SIGSTOP)
                # The planner writes its own file in place: one it has not yet reported written is not the console's.
                written = f"wrote {name}.route".encode() in open(log, "rb").read()
                files = {}
                for entry in os.listdir(self.routes_folder):
                    if entry.endswith(".route") and (written or entry != f"{name}.route"):
                        with open(os.path.join(self.routes_folder, entry), "rb") as file:
                            files[entry] = file.read()
                try:
                    with open(console.path("PlannerRoutes.lst"), "rb") as file:
                        listed = file.read()
                except OSError:
                    listed = None
                routes = stored_routes(user_rows(console.folder))
                console.kill()
                planner.kill()
                planner.wait()
                self.counts["routes stored"] = len(self.stored)
                self.check(cycle, files, routes, listed)
                if cycle % 10 == 0:
                    # The next start needs no hand.
                    console.start()
                    if not console.ready():
                        self.fault(cycle, "the start needed a hand:\n" + console.log()[-2000:])
                        break
                    console.kill()
                if cycle % 20 == 0:
                    self.report(f"  {cycle} kills, {len(self.faults)} faults, {len(self.stored)} routes stored, "
                                f"{time.monotonic() - begun:.0f} s")
        finally:
            if planner and planner.poll() is None:
                planner.kill()
                planner.wait()
            console.stop_all()
            os.environ.pop("KESTROVA_CHANNELS", None)
        self.counts["routes stored"] = len(self.stored)
        return {"kills": self.kills, "counts": self.counts, "faults": self.faults}
