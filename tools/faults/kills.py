"""Kills the console at random moments while it writes its settings, its track, its route files and the minutes of its
replay file, and while the operator draws and continues a route, and checks each time that what was on disk is whole,
that no route that was reported saved lost a waypoint, that no recorded minute was lost, and that the next start takes
it all up with no hand."""

import os
import random
import signal
import subprocess
import time

from console import (FIRST_RECORD_SIZE, OWN_TRACK_COLOUR, RECORD_MARK, RECORDING_TRACK_ID, SECOND_RECORD_SIZE,
                     SECOND_ROUTE_ID, VALID_RECORD_MARK, Console, ini_keys, record_field, route_file, route_rows,
                     snapshot, stored_routes, user_rows)

COLOURS = 6

# The route bar on a screen of 1920 by 1080, beside the tool bar: where its buttons are, and its colour by day.
SCREEN = (1920, 1080)
ROUTE_BAR = {"route 2": (169, 25), "New": (153, 162), "Continue": (153, 208), "OK": (153, 446)}
# So many route works without a route reported saved mean that the clicks miss the bar's buttons, as when a button is
# added above OK: the trial says so rather than pass with its route checks unused.
ROUTE_WORKS_WITHOUT_A_ROUTE = 10
ROUTE_BAR_AREA = (112, 60, 80, 700)  # left, top, width, height
ROUTE_BAR_COLOUR = (198, 217, 233)
# Where waypoints are placed: on the chart, clear of the bars, the panels and the window that names a new route.
CHART_AREA = (300, 80, 1560, 840)
CLICK_PAUSE = 0.3
REPLAY_RECORD_SIZE = 20
ENC_USAGE_SIZE = 720 * 22


def next_colour(colour):
    return colour % COLOURS + 1


class KillTrial:
    def __init__(self, work, display, kills, report):
        self.console = Console(os.path.join(work, "kills"))
        self.display = display
        self.kills = kills
        self.report = report
        self.faults = []
        self.counts = {"during start-up": 0, "while working": 0, "settings taken up": 0, "route works": 0,
                       "kills during route work": 0, "route 2 taken up": 0}
        # The routes that the program reported saved, by id: the waypoints that their file showed.
        self.saved_routes = {}
        self.routes_seen = set()
        self.second_route = 0
        self.replay_days = None  # what the replay files held at the last kill

    def key(self, *keys):
        subprocess.run(["xdotool", "mousemove", "700", "500", "key", "--delay", "60", *keys],
                       env=dict(os.environ, DISPLAY=self.display), check=False)

    def route_bar_shown(self):
        """Whether the route bar stands beside the tool bar: most of its place has its colour."""
        left, top, width, height = ROUTE_BAR_AREA
        picture = subprocess.run(["import", "-display", self.display, "-window", "root", "-crop",
                                  f"{width}x{height}+{left}+{top}", "+repage", "-depth", "8", "ppm:-"],
                                 capture_output=True, check=False).stdout
        pixels = picture.split(b"\n", 3)[-1] if picture.startswith(b"P6") else b""
        alike = sum(1 for at in range(0, len(pixels) - 2, 3 * 7)
                    if all(abs(pixels[at + i] - ROUTE_BAR_COLOUR[i]) <= 6 for i in range(3)))
        return alike * 7 > width * height // 2

    def route_work(self):
        """Starts the operator's work on route 2, as xdotool presses and clicks, and gives it with how long it takes.
        Route 2 is planned while route 1 is sailed: a new route, or more waypoints at the end of the one in route 2,
        placed by clicks on the chart and ended with OK, which stores the route and writes its file."""
        steps = [] if self.route_bar_shown() else ["key", "8", "sleep", "0.6"]
        tool = random.choice(["New", "Continue"])
        clicks = [ROUTE_BAR["route 2"], ROUTE_BAR[tool]]
        left, top, right, bottom = CHART_AREA
        clicks += [(random.randint(left, right), random.randint(top, bottom)) for _ in range(random.randint(2, 6))]
        clicks.append(ROUTE_BAR["OK"])
        for x, y in clicks:
            steps += ["mousemove", str(x), str(y), "click", "1", "sleep", str(CLICK_PAUSE)]
        # The chart follows own ship again, as the drawing stopped it doing.
        steps += ["key", "Home"]
        work = subprocess.Popen(["xdotool", *steps], env=dict(os.environ, DISPLAY=self.display))
        self.counts["route works"] += 1
        self.counts[f"route works: {tool}"] = self.counts.get(f"route works: {tool}", 0) + 1
        return work, 0.6 + len(clicks) * (CLICK_PAUSE + 0.1)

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

    def keep_screen(self, cycle):
        """The X screen as it stands, kept beside the trial's console so that a box that held the start can be read."""
        path = os.path.join(os.path.dirname(self.console.folder), f"kills-{cycle}.png")
        subprocess.run(["import", "-display", self.display, "-window", "root", path], check=False,
                       stderr=subprocess.DEVNULL)
        return path

    def prepare(self):
        console = self.console
        size = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                              env=dict(os.environ, DISPLAY=self.display)).stdout.split()
        if tuple(int(value) for value in size) != SCREEN:
            raise RuntimeError(f"the kill trial clicks on a screen of {SCREEN[0]}x{SCREEN[1]}, not {size}")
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
        self.primary_route = route_file(snapshot(console.folder)["Data/PrimaryRoute.lst"])
        if self.primary_route is None:
            raise RuntimeError("the start wrote no whole Data/PrimaryRoute.lst")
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
        if route_file(files["Data/PrimaryRoute.lst"]) != self.primary_route:
            self.fault(cycle, "the route file Data/PrimaryRoute.lst is not whole, or not the route in use")
        self.check_routes(cycle, files, rows)
        self.check_voyage_records(cycle, files)
        damaged = [name for name, content in rows.items() if content is None]
        if damaged:
            self.fault(cycle, f"damaged record files {damaged}")
        set_aside = [name for name in os.listdir(self.console.path("Data_A")) if ".damaged" in name]
        if set_aside:
            self.fault(cycle, f"record files set aside {set_aside}")
        if self.rows is not None:
            # A route is rewritten whole at each change, so its rows are checked as a route, above.
            routes = set(stored_routes(self.rows)) | set(stored_routes(rows))
            earlier, now = route_rows(self.rows, routes), route_rows(rows, routes)
            for name, before in self.rows.items():
                if before is None or rows.get(name) is None:
                    continue
                gone = (before - earlier[name]) - (rows[name] - now[name])
                if gone:
                    self.fault(cycle, f"{len(gone)} rows of {name} saved before the last kill are gone")
        self.rows = rows

    def check_voyage_records(self, cycle, files):
        """Each minute of a replay file that was on disk at an earlier kill is still there, byte for byte: a minute is
        appended in one write and synced, and a record torn by a kill is cut away by the next append. The
        charts-in-use ring is always whole."""
        ring = files.get("log/ENCused.dat")
        if ring is not None and len(ring) != ENC_USAGE_SIZE:
            self.fault(cycle, f"log/ENCused.dat has {len(ring)} bytes")
        for name, content in files.items():
            if not name.startswith("Replay/") or content is None:
                continue
            before = (self.replay_days or {}).get(name)
            if before is not None:
                kept = before[:len(before) - len(before) % REPLAY_RECORD_SIZE]
                if not content.startswith(kept):
                    self.fault(cycle, f"{name} lost minutes saved before the last kill")
        self.replay_days = {name: content for name, content in files.items() if name.startswith("Replay/")}

    def check_routes(self, cycle, files, rows):
        """Every route is whole in the user database. A route that the program reported saved, by writing its file,
        still has the waypoints that the file showed: waypoints are only added after them here."""
        routes = stored_routes(rows)
        broken = sorted(object_id for object_id, waypoints in routes.items() if waypoints is None)
        if broken:
            self.fault(cycle, f"routes {broken} do not have the waypoints that their records count")
        content = files["Data/SecondaryRoute.lst"]
        if content is not None:
            shown = route_file(content)
            if shown is None:
                self.fault(cycle, "the route file Data/SecondaryRoute.lst is not whole")
            else:
                name, waypoints = shown
                if not name.startswith("id: ") or not name[4:].isdigit():
                    self.fault(cycle, f"route 2 is named {name!r}, not by its id")
                elif len(waypoints) < len(self.saved_routes.get(int(name[4:]), ())):
                    self.fault(cycle, f"the file of route {name[4:]} shows fewer waypoints than it did")
                else:
                    self.saved_routes[int(name[4:])] = waypoints
        self.check_snapshot(cycle, files)
        for object_id, waypoints in self.saved_routes.items():
            stored = routes.get(object_id)
            if stored is None:
                self.fault(cycle, f"route {object_id}, reported saved with {len(waypoints)} waypoints, is gone")
            elif len(stored) < len(waypoints) or any(
                    abs(round(position[0] / 10) - listed[0]) > 1 or abs(round(position[1] / 10) - listed[1]) > 1
                    for position, listed in zip(stored, waypoints)):
                self.fault(cycle, f"route {object_id} lost waypoints that were reported saved: {len(stored)} stored "
                           f"of {len(waypoints)} shown")
        # A route of two waypoints or more is never deleted here; one of fewer is, when its drawing is ended.
        lost = sorted(object_id for object_id in self.routes_seen if object_id not in routes)
        if lost:
            self.fault(cycle, f"routes {lost} are gone from the user database")
        self.routes_seen |= {object_id for object_id, waypoints in routes.items() if waypoints and len(waypoints) >= 2}
        if files["dta4.res"] is not None and len(files["dta4.res"]) == FIRST_RECORD_SIZE:
            second = record_field(files["dta4.res"], SECOND_ROUTE_ID)
            # Only a route that can be sailed is taken up again at the next start.
            self.second_route = second if len(routes.get(second) or ()) >= 2 else 0

    def check_snapshot(self, cycle, files):
        """Continuing a route first keeps it for undo: a description that names the route, beside its route file. The
        description goes first and comes back last, so that it never stands beside another route's file."""
        description = files["Data/RouteSnapshot.id"]
        if description is None:
            return
        self.counts["kills with an undo snapshot"] = self.counts.get("kills with an undo snapshot", 0) + 1
        keys = ini_keys(description)
        kept = route_file(files["Data/RouteSnapshot.lst"]) if files["Data/RouteSnapshot.lst"] is not None else None
        if keys is None or ("[routesnapshot]", "route_num") not in keys:
            self.fault(cycle, "the undo snapshot's Data/RouteSnapshot.id is not whole")
        elif kept is None:
            self.fault(cycle, "the undo snapshot's Data/RouteSnapshot.lst is missing or not whole")
        else:
            number = next(line.split(b"=", 1)[1] for line in description.split(b"\r\n")
                          if line.lower().startswith(b"route_num="))
            if kept[0].startswith("id: ") and kept[0][4:] != number.decode("cp1252"):
                self.fault(cycle, f"the undo snapshot names route {number.decode('cp1252')} beside the file of "
                           f"{kept[0]}")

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
        work = None
        self.start()
        if cycle % 3 == 1:
            # During start-up, while the settings are read, the ports opened and the route restored and written.
            self.counts["during start-up"] += 1
            time.sleep(random.uniform(0, 4))
        else:
            self.counts["while working"] += 1
            if not console.ready():
                self.fault(cycle, f"the start needed a hand (no tick or no picture server; {self.keep_screen(cycle)})\n"
                           + console.log()[-600:])
            else:
                # The colour saved before the last kill must be the one that the program goes on from.
                before = self.colour_on_disk()
                self.key("t")
                if self.wait(lambda: self.colour_on_disk() == next_colour(before), 8):
                    self.counts["settings taken up"] += 1
                else:
                    self.fault(cycle, f"T on colour {before} saved {self.colour_on_disk()}, not {next_colour(before)}"
                               f" (settings lost, or a box holds the keys; {self.keep_screen(cycle)})")
                # Route 2, stored at the last kill, is in its buffer again: the save of T names it.
                if self.second_route:
                    taken_up = record_field(snapshot(console.folder)["dta4.res"], SECOND_ROUTE_ID)
                    if taken_up == self.second_route:
                        self.counts["route 2 taken up"] += 1
                    else:
                        self.fault(cycle, f"the start did not take up route 2 (route {self.second_route}): the "
                                   f"settings name {taken_up}")
                # Track points are taken from ten seconds after the start.
                until = time.monotonic() + random.uniform(0, 16)
                while time.monotonic() < until:
                    self.key("t")
                    time.sleep(random.uniform(0.2, 1.5))
                if random.random() < 0.6:
                    # Killed while the route is drawn or stored, or its file written, or soon after.
                    work, duration = self.route_work()
                    if random.random() < 0.5:
                        time.sleep(random.uniform(0, duration))
                    else:
                        work.wait()
                        time.sleep(random.uniform(0, 2.5))
                    self.counts["kills during route work"] += work.poll() is None
        if not console.running():
            self.fault(cycle, f"the program had ended by itself ({console.process.returncode})")
            files = rows = None
        else:
            files, rows = self.stop_and_look()
        # Clicks that were still to come must not reach the next start.
        if work:
            work.kill()
            work.wait()
        if files is not None:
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
        if self.counts["route works"] >= ROUTE_WORKS_WITHOUT_A_ROUTE and not self.saved_routes:
            self.faults.append(f"the trial's {self.counts['route works']} route works saved no route: its clicks "
                               "miss the route bar's buttons (ROUTE_BAR)")
        return {
            "kills": self.kills,
            "counts": self.counts,
            "faults": self.faults,
            "last start came up": came_up,
            "switched off with 0": off,
            "track points saved over the kills": points - self.first_points,
            "routes reported saved": len(self.saved_routes),
            "waypoints reported saved": sum(len(waypoints) for waypoints in self.saved_routes.values()),
            "temporary files left by kills": len(leftovers),
        }
