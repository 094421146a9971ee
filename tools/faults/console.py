"""A console under trial: its program folder, its lines, the running helmdeck, and what can be read of it from outside."""

import os
import re
import select
import shutil
import signal
import socket
import sqlite3
import struct
import subprocess
import threading
import time
import tty

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BIN = os.environ.get("KESTROVA_BIN", os.path.join(ROOT, "build", "bin"))
DEMO_CHART = os.path.join(ROOT, "build", "demo-chart")

# The first settings record: where its fields lie, and its size on disk (record and checksum).
FIRST_RECORD_SIZE = 20032
SECOND_RECORD_SIZE = 14492
RECORDING_TRACK_ID = 11524
SECOND_ROUTE_ID = 14200
OWN_TRACK_COLOUR = 12870
RECORD_MARK = 20024
VALID_RECORD_MARK = 1234

XMIT_RMC = 4
ALARM_ALR = 1
NETWORK_LINE_1 = 13
GGA, VTG, HDT = 1, 10, 20
POSITION_1, COG_SOG_1, HEADING_1 = 0, 2, 4


def checksum(sentence: bytes) -> bytes:
    value = 0
    for byte in sentence[1:]:
        value ^= byte
    return sentence + b"*%02X\r\n" % value


def free_port(kind=socket.SOCK_DGRAM) -> int:
    with socket.socket(socket.AF_INET, kind) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Ini:
    """Sets keys of an ini file as the program's own reader finds them: case-blind, CR LF, other lines kept."""

    def __init__(self, path):
        self.path = path

    def set(self, section, key, value):
        with open(self.path, "rb") as file:
            lines = file.read().decode("cp1252").splitlines()
        start = next((i for i, line in enumerate(lines) if line.strip().lower() == f"[{section.lower()}]"), None)
        if start is None:
            lines += ["", f"[{section}]", f"{key}={value}"]
        else:
            end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("[")), len(lines))
            found = next((i for i in range(start + 1, end) if lines[i].split("=", 1)[0].strip().lower() == key.lower()),
                         None)
            if found is None:
                while end > start + 1 and not lines[end - 1].strip():
                    end -= 1
                lines.insert(end, f"{key}={value}")
            else:
                lines[found] = f"{key}={value}"
        with open(self.path + ".new", "wb") as file:
            file.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
        os.replace(self.path + ".new", self.path)


def ini_keys(content: bytes):
    """The section/key pairs of an ini file, or None when it is not whole: every line but the last ends in CR LF."""
    if not content.endswith(b"\r\n"):
        return None
    keys = set()
    section = ""
    for line in content.decode("cp1252").split("\r\n"):
        if line.startswith("["):
            section = line.strip().lower()
        elif "=" in line and not line.startswith(";"):
            keys.add((section, line.split("=", 1)[0].strip().lower()))
    return keys


class Line:
    """The far end of a serial line. What the console writes is gathered by a thread of its own."""

    def __init__(self):
        self.master, slave = os.openpty()
        tty.setraw(slave)
        tty.setraw(self.master)
        self.device = os.ttyname(slave)
        os.close(slave)
        os.set_blocking(self.master, False)
        self._received = bytearray()
        self._lock = threading.Lock()
        self._open = True
        threading.Thread(target=self._gather, daemon=True).start()

    def _gather(self):
        while self._open:
            try:
                ready, _, _ = select.select([self.master], [], [], 0.2)
                if ready:
                    data = os.read(self.master, 65536)
                    with self._lock:
                        self._received += data
            except OSError:
                # Nobody has the line open at the moment; a pty reports that as an error.
                time.sleep(0.2)

    def send(self, data: bytes) -> int:
        """What the line took; a full line takes nothing."""
        try:
            return os.write(self.master, data)
        except OSError:
            return 0

    def received(self) -> bytes:
        with self._lock:
            return bytes(self._received)

    def clear(self):
        with self._lock:
            self._received.clear()

    def unplug(self):
        self._open = False
        time.sleep(0.3)
        os.close(self.master)


class Console:
    """A program folder made as a new console is, with the demo voyage prepared, a plotter on COM2 that takes RMC, and
    an alert system on COM4 that hears ALR."""

    _count = 0
    made = []  # so that a trial that breaks off leaves no program behind

    def __init__(self, folder, udp_port=None, log_path=None):
        Console._count += 1
        self.folder = folder
        self.address = "127.%d.%d.%d" % (200 + os.getpid() % 50, Console._count % 250, 1 + os.getpid() % 250)
        self.udp_port = udp_port or free_port()
        self.process = None
        self.log_path = log_path or os.path.join(os.path.dirname(folder), os.path.basename(folder) + ".log")
        self.plotter = Line()
        self.alert_line = Line()
        self.lines = {2: self.plotter, 4: self.alert_line}
        self.simulator = None
        Console.made.append(self)

    # Setting up.
    def make(self, extra=None, voyage=True):
        os.makedirs(self.folder, exist_ok=True)
        quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([os.path.join(ROOT, "scripts", "new-console"), self.folder, DEMO_CHART], check=True, **quiet)
        if voyage:
            subprocess.run([os.path.join(BIN, "voyagesim"), "--prepare", "--port", str(self.udp_port)], check=True,
                           env=self.environment(), **quiet)
        self.ini().set("Setup", "sorvik_net_own_ip", self.address)
        self.ini().set("Setup", "route_to_radar_local_ip", self.address)
        # What is meant for the whole ship's network stays on this computer.
        Ini(self.path("Platform.ini")).set("Network", "Broadcast", "127.255.255.255")
        self.ini().set("NmeaPort", "conning_ip", 1)
        self.add_serial(2, self.plotter, XMIT_RMC)
        self.add_serial(4, self.alert_line, 0)
        self.ini().set("NmeaPort", "port_alarm", 3)  # counted from 0
        self.ini().set("ShipData", "alarm_com_type", ALARM_ALR)
        self.ini().set("Setup", "alarm_send_remove_alr", 1)
        if extra:
            extra(self)

    def ini(self):
        return Ini(self.path("Kestrova.ini"))

    def add_serial(self, number, line, xmit=0, device=None):
        self.lines[number] = line
        Ini(self.path("Platform.ini")).set("Serial", f"COM{number}", device or line.device)
        self.ini().set("NmeaPort", f"port_active_{number}", 1)
        self.ini().set("NmeaPort", f"port_xmit_{number}", xmit)

    def add_sensor(self, slot, port, sentence_id):
        self.ini().set("NmeaPort", f"sensor_port_{slot + 1}", port)
        self.ini().set("NmeaPort", f"sensor_id_{slot + 1}", sentence_id)

    def path(self, relative=""):
        return os.path.join(self.folder, relative)

    def environment(self, display=None):
        environment = dict(os.environ, KESTROVA_HOME=self.folder)
        if display:
            environment["DISPLAY"] = display
            environment.pop("QT_QPA_PLATFORM", None)
        else:
            environment["QT_QPA_PLATFORM"] = "offscreen"
        return environment

    # Running.
    def start(self, display=None):
        with open(self.log_path, "ab") as log:
            log.write(b"---- start %s\n" % time.strftime("%H:%M:%S").encode())
            self.process = subprocess.Popen([os.path.join(BIN, "helmdeck"), "/NOSPLASH"], stdout=log,
                                            stderr=subprocess.STDOUT, env=self.environment(display))
        return self.process

    def sail(self, start_second=0):
        self.simulator = subprocess.Popen([os.path.join(BIN, "voyagesim"), "--port", str(self.udp_port), "--from",
                                           str(start_second)], env=self.environment(), stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def kill(self):
        if self.running():
            self.process.kill()
        if self.process:
            self.process.wait()

    def switch_off(self, patience=30):
        """As a service manager would. True when it ended with 0 in time."""
        if not self.running():
            return False
        self.process.terminate()
        try:
            return self.process.wait(patience) == 0
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return False

    def stop_all(self):
        self.kill()
        if self.simulator:
            self.simulator.kill()
            self.simulator.wait()
            self.simulator = None

    def log(self) -> str:
        try:
            with open(self.log_path, "rb") as file:
                return file.read().decode("utf-8", "replace")
        except OSError:
            return ""

    # Watching.
    def rmc_count(self):
        return self.plotter.received().count(b"$EIRMC,")

    def ticking(self, seconds=3.5):
        """The own-ship pass sends an RMC to the plotter each second: at least two must come in the time."""
        before = self.rmc_count()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.rmc_count() - before >= 2:
                return True
            time.sleep(0.1)
        return False

    def last_rmc(self):
        text = self.plotter.received()
        at = text.rfind(b"$EIRMC,")
        return text[at:text.find(b"\r\n", at)] if at >= 0 else b""

    def serves(self, port=2006):
        try:
            with socket.create_connection((self.address, port), timeout=2):
                return True
        except OSError:
            return False

    def ready(self, patience=30):
        """Started with no hand: the ports are open, the tick runs and the picture server answers."""
        deadline = time.monotonic() + patience
        while time.monotonic() < deadline and self.running():
            if self.ticking(2) and self.serves():
                return True
        return False

    def screen(self, size=(1280, 1024)):
        """The main window, as port 2006 gives it. Empty when none comes."""
        try:
            return self._screen()
        except OSError:
            return b""

    def _screen(self):
        with socket.create_connection((self.address, 2006), timeout=5) as viewer:
            viewer.sendall(b"$PZWQQ,1\r\n")
            reply = b""
            deadline = time.monotonic() + 10
            viewer.settimeout(1)
            while time.monotonic() < deadline:
                try:
                    chunk = viewer.recv(1 << 16)
                except socket.timeout:
                    continue
                if not chunk:
                    break
                reply += chunk
                head = re.match(rb"\$SCDMP,(\d+)\r\n", reply)
                if head and len(reply) >= head.end() + int(head[1]):
                    return reply[head.end():head.end() + int(head[1])]
        return b""

    def resident_kb(self):
        try:
            with open(f"/proc/{self.process.pid}/status") as status:
                return int(re.search(r"VmRSS:\s+(\d+)", status.read())[1])
        except (OSError, TypeError):
            return 0

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def alerts(self):
        return self.alert_line.received().decode("latin-1")


def record_field(content: bytes, offset, form="<i"):
    return struct.unpack_from(form, content, offset)[0]


def user_rows(folder, data_set="Data_A"):
    """The rows of each record file of the user database, read from a copy, so that nothing is written beside the
    files. None for a file that SQLite finds damaged."""
    rows = {}
    data = os.path.join(folder, data_set)
    for name in sorted(os.listdir(data)):
        if not name.endswith(".dat"):
            continue
        copy = os.path.join("/tmp", f"faults-{os.getpid()}-{name}")
        for suffix in ("", "-journal", "-wal"):
            if os.path.exists(os.path.join(data, name + suffix)):
                shutil.copyfile(os.path.join(data, name + suffix), copy + suffix)
            elif os.path.exists(copy + suffix):
                os.remove(copy + suffix)
        try:
            connection = sqlite3.connect(copy)
            healthy = connection.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
            rows[name] = set(connection.execute("SELECT data FROM records").fetchall()) if healthy else None
            connection.close()
        except sqlite3.DatabaseError:
            rows[name] = None
        for suffix in ("", "-journal", "-wal"):
            if os.path.exists(copy + suffix):
                os.remove(copy + suffix)
    return rows


def snapshot(folder):
    """The settings and route files, the undo snapshot of a route, the replay files and the charts-in-use ring, as they
    are on disk."""
    files = {}
    replay = os.path.join(folder, "Replay")
    days = sorted("Replay/" + name for name in os.listdir(replay) if name.endswith(".rpl")) if os.path.isdir(replay) else []
    for name in ("Kestrova.ini", "dta4.res", "dta42.res", "Data/PrimaryRoute.lst", "Data/SecondaryRoute.lst",
                 "Data/RouteSnapshot.id", "Data/RouteSnapshot.lst", "log/ENCused.dat", *days):
        try:
            with open(os.path.join(folder, name), "rb") as file:
                files[name] = file.read()
        except OSError:
            files[name] = None
    return files


ROUTE_KIND = 2
ROUTE_WAYPOINT_LINE = b"9"


def stored_routes(rows):
    """The routes of the user database, by id: the waypoints' positions in 1/10000 minute (latitude, longitude) in
    stored order, or None when the route's record and its points do not agree (a count that its points do not fill)."""
    counts = {}
    for (record,) in rows.get("id.dat") or ():
        kind, object_id = struct.unpack_from("<hi", record, 2)
        if kind == ROUTE_KIND:
            counts[object_id] = struct.unpack_from("<H", record, 32)[0]
    points = {}
    for (record,) in rows.get("point.dat") or ():
        object_id, number = struct.unpack_from("<ih", record, 2)
        if object_id in counts:
            points.setdefault(object_id, {})[number] = struct.unpack_from("<ii", record, 8)
    routes = {}
    for object_id, count in counts.items():
        numbered = points.get(object_id, {})
        whole = all(number in numbered for number in range(1, count + 1))
        routes[object_id] = [numbered[number] for number in range(1, count + 1)] if whole else None
    return routes


def route_rows(rows, route_ids):
    """The rows of each record file that belong to these routes: a route is rewritten whole when it changes."""
    def belongs(name, record):
        at = 4 if name == "id.dat" else 2
        return len(record) >= at + 4 and struct.unpack_from("<i", record, at)[0] in route_ids and (
            name != "id.dat" or struct.unpack_from("<h", record, 2)[0] == ROUTE_KIND)
    return {name: {row for row in content if belongs(name, row[0])} if content is not None else None
            for name, content in rows.items()}


def route_file(content: bytes):
    """A route file (.lst) as (name, waypoint positions in 1/1000 minute), or None when it is not whole: every line
    ends in CR LF and is a proprietary sentence of its kind."""
    if not content or not content.endswith(b"\r\n"):
        return None
    lines = content[:-2].split(b"\r\n")
    if not lines[0].startswith(b"$PZWQR,") or any(not line.startswith(b"$PZWQP,") for line in lines[1:]):
        return None
    waypoints = []
    for line in lines[1:]:
        fields = line.split(b",")
        if fields[1] != ROUTE_WAYPOINT_LINE:
            continue
        if len(fields) < 13:
            return None
        try:
            latitude, longitude = (round(float(value) // 100 * 60000 + float(value) % 100 * 1000)
                                   for value in (fields[2], fields[4]))
        except ValueError:
            return None
        waypoints.append((latitude if fields[3] == b"N" else -latitude,
                          longitude if fields[5] == b"E" else -longitude))
    return lines[0].split(b",", 3)[3].decode("cp1252"), waypoints


def signal_name(code):
    return signal.Signals(-code).name if code and code < 0 else str(code)
