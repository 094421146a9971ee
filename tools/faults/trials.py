"""The faults other than kills. Each trial makes a console of its own, lets it sail, does the harm, and checks that the
program neither ended nor stopped its tick, that nothing saved was lost, and what it told."""

import os
import random
import signal
import socket
import struct
import subprocess
import threading
import time

from console import (signal_name, COG_SOG_1, FIRST_RECORD_SIZE, GGA, NETWORK_LINE_1, POSITION_1, RECORDING_TRACK_ID,
                     VTG, XMIT_RMC, HDT, HEADING_1, Console, Line, checksum, ini_keys, record_field, snapshot,
                     user_rows)

MEGABYTE = 1 << 20


class Trial:
    """What a trial has seen, and what went wrong."""

    def __init__(self, work, name, report, display=None):
        self.work = work
        self.name = name
        self.report = report
        self.display = display
        self.faults = []
        self.seen = []

    def fault(self, text):
        self.faults.append(text)
        self.report(f"  FAULT: {text}")

    def note(self, text):
        self.seen.append(text)
        self.report(f"  {text}")

    def expect(self, condition, text):
        if not condition:
            self.fault(text)
        return condition

    def console(self, extra=None, folder=None, sail=True, voyage=True):
        console = Console(folder or os.path.join(self.work, self.name),
                          log_path=os.path.join(self.work, self.name + ".log"))
        console.make(extra, voyage)
        if sail:
            console.sail()
        return console

    def start(self, console):
        console.start(self.display)
        return self.expect(console.ready(), "the console did not come up:\n" + console.log()[-3000:])

    def alive(self, console, what):
        """No crash and no hang: the program runs and its tick goes on."""
        if not console.running():
            return self.expect(False, f"{what}: the program ended ({signal_name(console.process.returncode)})\n" +
                               console.log()[-3000:])
        return self.expect(console.ticking(5), f"{what}: the tick stopped (no RMC for 5 s)")

    def save_screen(self, console, label):
        picture = console.screen()
        path = os.path.join(self.work, f"{self.name}-{label}.jpg")
        with open(path, "wb") as file:
            file.write(picture)
        return path if picture else None

    def key(self, *keys):
        if self.display:
            subprocess.run(["xdotool", "mousemove", "700", "500", "key", "--delay", "60", *keys],
                           env=dict(os.environ, DISPLAY=self.display), check=False)

    def answer_boxes(self, console):
        """OK to every box that stands, one after the other."""
        for number in range(6):
            if not box_on_screen(console.screen(), os.path.join(self.work, f"{self.name}-answering{number + 1}.jpg")):
                return number
            self.key("Return")
            time.sleep(1)
        return number

    def finish(self, console):
        with open(os.path.join(self.work, self.name + "-alerts.txt"), "w", encoding="latin-1") as file:
            file.write(console.alerts())
        self.expect(console.switch_off(), "the switch-off did not end with 0")
        console.stop_all()
        return {"faults": self.faults, "seen": self.seen}


BOX_TITLE_COLOUR = "#1A8CAE"  # the title bar of a box by day
BOX_TITLE_PIXELS = 2000  # a title bar has some 8,000 in a picture of 800 by 800


def box_on_screen(picture, path):
    """Whether a box stands over the chart: its title bar's colour, counted by ImageMagick where only the chart is."""
    with open(path, "wb") as file:
        file.write(picture)
    if not picture:
        return False
    width, height = (int(value) for value in subprocess.run(
        ["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout.split())
    region = f"{width * 54 // 100}x{height * 87 // 100}+{width * 8 // 100}+{height * 8 // 100}"
    counted = subprocess.run(["convert", path, "-crop", region, "+repage", "-fuzz", "10%", "-fill", "black", "+opaque",
                              BOX_TITLE_COLOUR, "-fill", "white", "-opaque", BOX_TITLE_COLOUR, "-format",
                              "%[fx:mean*w*h]", "info:"], capture_output=True, text=True).stdout
    return float(counted or 0) > BOX_TITLE_PIXELS


# A small file system of its own, so that it can be filled or made read-only without touching anything else.
class Mount:
    def __init__(self, path, megabytes):
        self.path = path
        os.makedirs(path, exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={megabytes}m", "tmpfs", path], check=True)

    def remount(self, option):
        subprocess.run(["mount", "-o", f"remount,{option}", self.path], check=True)

    def fill(self):
        filler = os.path.join(self.path, "filler")
        with open(filler, "wb") as file:
            try:
                while True:
                    file.write(b"\0" * MEGABYTE)
                    file.flush()
            except OSError:
                pass
        # The last crumbs too, so that not even a small file fits.
        for number in range(10000):
            try:
                with open(os.path.join(self.path, f"crumb{number}"), "wb") as file:
                    file.write(b"\0" * 4096)
            except OSError:
                break

    def empty(self):
        for name in os.listdir(self.path):
            if name == "filler" or name.startswith("crumb"):
                os.remove(os.path.join(self.path, name))

    def close(self):
        subprocess.run(["umount", "-l", self.path], check=False)


# A disk of its own with a journalling file system, which turns read-only on an error while files are open to write,
# as a disk that fails at sea does.
class FailingDisk:
    def __init__(self, path, megabytes):
        self.path = path
        self.image = path + ".img"
        os.makedirs(path, exist_ok=True)
        with open(self.image, "wb") as file:
            file.truncate(megabytes * MEGABYTE)
        subprocess.run(["mkfs.ext4", "-q", "-F", self.image], check=True)
        self.mount()

    def mount(self):
        subprocess.run(["mount", "-o", "loop,errors=remount-ro", self.image, self.path], check=True)

    def fail(self):
        device = os.path.basename(subprocess.run(["findmnt", "-n", "-o", "SOURCE", self.path], capture_output=True,
                                                 text=True, check=True).stdout.strip())
        with open(f"/sys/fs/ext4/{device}/trigger_fs_error", "w") as file:
            file.write("1")

    def repair(self):
        """Unmounted, checked as a start-up would, and mounted again."""
        subprocess.run(["umount", self.path], check=True)
        subprocess.run(["e2fsck", "-fy", self.image], capture_output=True, check=False)
        self.mount()

    def close(self):
        subprocess.run(["umount", "-l", self.path], check=False)
        os.remove(self.image)


def same_files(trial, before, after, what):
    for name, content in before.items():
        trial.expect(after[name] == content, f"{what}: {name} changed")


def whole_files(trial, files, what):
    trial.expect(files["Kestrova.ini"] is not None and ini_keys(files["Kestrova.ini"]) is not None,
                 f"{what}: Kestrova.ini is not whole")
    trial.expect(files["dta4.res"] is not None and len(files["dta4.res"]) == FIRST_RECORD_SIZE,
                 f"{what}: dta4.res is not whole")


def kept_rows(trial, before, after, what):
    for name, rows in before.items():
        if rows is None:
            continue
        trial.expect(after.get(name) is not None, f"{what}: {name} is damaged")
        trial.expect(after.get(name) is None or rows <= after[name], f"{what}: rows of {name} are gone")


def start_recording(trial, console):
    """F4, and the settings that name the recording are saved a second later."""
    trial.key("F4")
    time.sleep(3)


def disk_trial(work, report, display, kind):
    """The folder fails under a running console, and then at its start; afterwards the next save must succeed."""
    trial = Trial(work, kind, report, display)
    mount = Mount(os.path.join(work, kind + "-mount"), 64)

    def harm():
        mount.fill() if kind == "full-disk" else mount.remount("ro")

    def mend():
        mount.empty() if kind == "full-disk" else mount.remount("rw")

    def watch(console, what, before_files):
        """Half a minute of sailing, with settings changed by key, while nothing can be written."""
        for _ in range(3):
            trial.key("t")
            time.sleep(2)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and trial.alive(console, what):
            time.sleep(2)
        same_files(trial, before_files, snapshot(console.folder), what)
        trial.expect(not [name for name in os.listdir(console.path("Data_A")) if ".damaged" in name],
                     f"{what}: the user database was set aside")
        shown = box_on_screen(console.screen(), os.path.join(work, f"{kind}-{what.split()[-1]}.jpg"))
        if trial.display:
            trial.expect(shown, f"{what}: no box over the chart")
        trial.note(f"{what}: " + (f"a box over the chart ({kind}-{what.split()[-1]}.jpg)" if shown else "no box"))

    try:
        console = trial.console(folder=os.path.join(mount.path, "console"))
        if not trial.start(console):
            return trial.finish(console)
        # Closed in and recording, so that the track is written too, a point every few seconds from 10 s after the
        # start.
        trial.key("Next", "Next", "Next", "F4")
        time.sleep(14)
        trial.expect(not box_on_screen(console.screen(), os.path.join(work, f"{kind}-before.jpg")),
                     "a box before the harm")
        rows = user_rows(console.folder)
        files = snapshot(console.folder)
        harm()
        watch(console, f"{kind} while running", files)
        mend()
        trial.answer_boxes(console)
        # Killed, so that the next start finds what the running one left.
        console.kill()
        kept_rows(trial, rows, user_rows(console.folder), f"{kind} after the kill")
        whole_files(trial, snapshot(console.folder), f"{kind} after the kill")

        rows = user_rows(console.folder)
        files = snapshot(console.folder)
        harm()
        console.start(trial.display)
        trial.expect(console.ready(), f"{kind}: the console did not start on it:\n" + console.log()[-3000:])
        watch(console, f"{kind} at start", files)
        log = console.log()
        for line in sorted({line for line in log.splitlines() if "rror" in line or "could not" in line})[:8]:
            trial.note(f"log: {line.strip()}")

        mend()
        trial.note(f"{kind} mended: {trial.answer_boxes(console)} boxes answered")
        trial.key("t")
        time.sleep(4)
        after = snapshot(console.folder)
        whole_files(trial, after, f"{kind} mended")
        trial.expect(after["dta4.res"] != files["dta4.res"], f"{kind} mended: the settings were not saved")
        trial.alive(console, f"{kind} mended")
        # Killed again to look at the records as the program left them: a switch-off closes the track, which
        # rewrites its record.
        console.kill()
        kept_rows(trial, rows, user_rows(console.folder), f"{kind} mended")
        trial.start(console)
        return trial.finish(console)
    finally:
        mount.close()


def full_disk(work, report, display=None):
    return disk_trial(work, report, display, "full-disk")


def read_only(work, report, display=None):
    """A console whose folder is found read-only at its start. The store of AIS static data cannot be opened there (its
    journal must be written beside it): a fatal box stops the start, as the user database's rules have it, and no
    file changes. Once the folder can be written again the console starts as before."""
    trial = Trial(work, "read-only", report, display)
    mount = Mount(os.path.join(work, "read-only-mount"), 64)
    try:
        console = trial.console(folder=os.path.join(mount.path, "console"))
        if not trial.start(console):
            return trial.finish(console)
        time.sleep(12)
        trial.expect(console.switch_off(), "the first switch-off did not end with 0")
        files, rows = snapshot(console.folder), user_rows(console.folder)

        mount.remount("ro")
        console.start(trial.display)
        time.sleep(12)
        trial.expect(console.running(), f"the program ended on a read-only folder ({console.process.returncode})")
        ticking = console.ticking(3)
        shown = False
        if trial.display:
            path = os.path.join(work, "read-only-start.png")
            subprocess.run(["import", "-display", trial.display, "-window", "root", path], check=False)
            with open(path, "rb") as file:
                shown = box_on_screen(file.read(), path)
        trial.note("read-only folder at start: " + ("the tick runs" if ticking else "the start stopped") +
                   (", a box over the chart (read-only-start.png)" if shown else ""))
        if trial.display and not ticking:
            trial.expect(shown, "the start stopped with no box")
            trial.key("Return")
            try:
                console.process.wait(15)
                trial.note(f"the box answered: the program ended ({console.process.returncode})")
            except subprocess.TimeoutExpired:
                trial.note("the box answered: the program goes on")
        console.kill()
        same_files(trial, files, snapshot(console.folder), "read-only")

        mount.remount("rw")
        if not trial.start(console):
            return trial.finish(console)
        outcome = trial.finish(console)
        kept_rows(trial, rows, user_rows(console.folder), "read-only, then writable")
        whole_files(trial, snapshot(console.folder), "read-only, then writable")
        return outcome
    finally:
        mount.close()


def read_only_running(work, report, display=None):
    """The console's file system turns read-only under it while it sails and records, and it is killed as a console
    would be switched off after such an error; the disk is checked, and the console started again."""
    trial = Trial(work, "read-only-running", report, display)
    disk = FailingDisk(os.path.join(work, "read-only-running-disk"), 96)
    try:
        console = trial.console(folder=os.path.join(disk.path, "console"))
        os.sync()  # what the trial wrote is on the disk; only what the program writes is at stake
        if not trial.start(console):
            return trial.finish(console)
        # Close in, so that the track takes a point every few seconds, and one falls due while nothing can be written.
        trial.key("Next", "Next", "Next", "F4")
        time.sleep(14)
        trial.expect(not box_on_screen(console.screen(), os.path.join(work, "read-only-running-before.jpg")),
                     "a box before the harm")
        rows, files = user_rows(console.folder), snapshot(console.folder)
        disk.fail()
        trial.note("the file system turned read-only")
        for _ in range(3):
            trial.key("t")
            time.sleep(2)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and trial.alive(console, "read-only while running"):
            time.sleep(2)
        same_files(trial, files, snapshot(console.folder), "read-only while running")
        shown = box_on_screen(console.screen(), os.path.join(work, "read-only-running-box.jpg"))
        if trial.display:
            trial.expect(shown, "read-only while running: no box over the chart")
        trial.note("read-only while running: " + ("a box over the chart (read-only-running-box.jpg)" if shown
                                                  else "no box"))
        for line in sorted({line for line in console.log().splitlines() if "rror" in line or "could not" in line})[:8]:
            trial.note(f"log: {line.strip()}")
        answered = 0
        while answered < 6 and box_on_screen(console.screen(),
                                             os.path.join(work, f"read-only-running-box{answered + 1}.jpg")):
            answered += 1
            trial.key("Return")
            time.sleep(1)
        trial.note(f"{answered} boxes answered (read-only-running-box1.jpg and on)")
        # Each shows once: one for the settings file, and one for the track point that the user database refused.
        trial.expect(answered >= 2, f"read-only while running: {answered} boxes, not one for the settings and one for "
                     "the track point")
        trial.alive(console, "read-only, the boxes answered")

        console.kill()
        disk.repair()
        kept_rows(trial, rows, user_rows(console.folder), "read-only, after the repair")
        whole_files(trial, snapshot(console.folder), "read-only, after the repair")
        if not trial.start(console):
            return trial.finish(console)
        trial.expect(not box_on_screen(console.screen(), os.path.join(work, "read-only-running-after.jpg")),
                     "a box at the start after the repair")
        trial.key("t")
        time.sleep(4)
        trial.expect(snapshot(console.folder)["dta4.res"] != files["dta4.res"], "after the repair: nothing saved")
        return trial.finish(console)
    finally:
        disk.close()


def open_own_tracks(rows):
    """The own tracks that were never closed, as (creation time, id): a track gets its count when it is closed."""
    tracks = []
    for (record,) in rows.get("id.dat") or ():
        kind, track_id, created, count = (struct.unpack_from(form, record, offset)[0] for form, offset in
                                          (("<h", 2), ("<i", 4), ("<I", 24), ("<H", 32)))
        if kind == 1 and 1001 <= track_id < 9001 and count == 0:
            tracks.append((created, track_id))
    return sorted(tracks)


def track_start_kills(work, report, display=None, kills=12):
    """Kills in the second after a recording is stopped and a new one started (F4 twice), before the settings that name
    it are saved. The next start must record on in the newest track that was never closed."""
    trial = Trial(work, "track-start-kills", report, display)
    if not display:
        trial.note("skipped: it presses keys, and needs a display")
        return {"faults": [], "seen": trial.seen}
    console = trial.console()
    if not trial.start(console):
        return trial.finish(console)
    trial.key("Next", "Next", "Next", "F4")
    resumed = unsaved = 0
    for cycle in range(1, kills + 1):
        # Long enough for the track to be kept when it is stopped (a tenth of a mile), so that the new one has a new id.
        time.sleep(36)
        # Not waited for: xdotool may take longer than the second in which the settings are saved.
        subprocess.Popen(["xdotool", "mousemove", "700", "500", "key", "--delay", "60", "F4", "F4"],
                         env=dict(os.environ, DISPLAY=display))
        time.sleep(random.uniform(0.1, 1.5))
        os.kill(console.process.pid, signal.SIGSTOP)
        rows = user_rows(console.folder)
        saved = record_field(snapshot(console.folder)["dta4.res"], RECORDING_TRACK_ID)
        console.kill()
        expected = (open_own_tracks(rows) or [(0, 0)])[-1][1]
        unsaved += saved != expected
        console.start(trial.display)
        if not trial.expect(console.ready(), f"kill {cycle}: the start needed a hand"):
            break
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            recording = record_field(snapshot(console.folder)["dta4.res"], RECORDING_TRACK_ID)
            if recording == expected:
                break
            time.sleep(0.5)
        if trial.expect(recording == expected, f"kill {cycle}: recording {recording}, not the newest open {expected}"):
            resumed += expected != 0
    trial.note(f"{kills} kills after a new track was started, {unsaved} of them before the settings named it; the "
               f"recording went on {resumed} times, and was off {kills - resumed} times because no track was open")
    return trial.finish(console)


def chart_picture(console, scale):
    """A picture of the chart around own ship at this scale, drawn for a viewer of port 2006."""
    try:
        with socket.create_connection((console.address, 2006), timeout=5) as viewer:
            viewer.settimeout(10)
            viewer.sendall(b"$PZWQZ,1,1,0,0,800,600,%d,0\r\n" % scale)
            received = b""
            deadline = time.monotonic() + 15
            while not received.endswith(b"\xff\xd9") and time.monotonic() < deadline:
                received += viewer.recv(1 << 16)
            return received.endswith(b"\xff\xd9")
    except OSError:
        return False


def damaged_cell(work, report, display=None):
    trial = Trial(work, "damaged-cell", report, display)
    console = trial.console()
    cells = console.path("Charts/ENC/cells")
    # One cell scrambled in places, another cut in half: as a bad disk or an interrupted copy leave them.
    scrambled = os.path.join(cells, "ZZ4ALDER.cell")
    with open(scrambled, "r+b") as file:
        size = os.path.getsize(scrambled)
        for _ in range(40):
            file.seek(random.randrange(size))
            file.write(os.urandom(256))
    cut = os.path.join(cells, "ZZ5ALDER.cell")
    os.truncate(cut, os.path.getsize(cut) // 2)
    if not trial.start(console):
        return trial.finish(console)
    # Pictures of the places and scales of every cell, by the server's own view.
    for scale in (5000, 20000, 80000, 300000):
        trial.expect(chart_picture(console, scale), f"no picture at 1:{scale}")
    trial.alive(console, "damaged cells")
    trial.save_screen(console, "screen")
    for line in sorted({line for line in console.log().splitlines() if "ZZ" in line or "cell" in line.lower()})[:8]:
        trial.note(f"log: {line.strip()}")

    # A cell that the program has open written over where it lies, as a plain copy over it does: cut, then written
    # again from the start, here with bytes that are no cell.
    whole = os.path.join(cells, "ZZ3ALDER.cell")
    with open(whole, "rb") as file:
        content = file.read()
    with open(whole, "wb") as file:
        file.write(os.urandom(len(content) // 2))
    for scale in (5000, 20000, 80000):
        chart_picture(console, scale)
    trial.alive(console, "a cell in use written over in place")
    with open(whole + ".new", "wb") as file:
        file.write(content)
    os.replace(whole + ".new", whole)

    # A cut copy put in its place while the program has the cell open, as an installer or a careful copy does.
    with open(whole + ".new", "wb") as file:
        file.write(content[:len(content) // 3])
    os.replace(whole + ".new", whole)
    for scale in (5000, 20000, 80000):
        chart_picture(console, scale)
    trial.alive(console, "a cell replaced by a cut copy while in use")
    # That copy cut where it lies.
    os.truncate(whole, 0)
    with open(whole, "wb") as file:
        file.write(content[:len(content) // 3])
    for scale in (5000, 20000, 80000):
        chart_picture(console, scale)
    trial.alive(console, "a cell cut in place while in use")
    return trial.finish(console)


def talker(line, sentences, stop, interval=1.0):
    """Sends the sentences that `sentences(second)` gives, once a second, until stopped."""
    def run():
        second = 0
        while not stop.is_set():
            for sentence in sentences(second):
                line.send(checksum(sentence))
            second += 1
            stop.wait(interval)
    thread = threading.Thread(target=run, daemon=True)
    thread.start()
    return thread


def navigator_sentences(second, utc=None):
    """A ship steaming north at 10 knots from 55 degrees north; the time may be given."""
    utc = utc or time.gmtime()
    minutes = 30.0 + second * 10 / 3600 * 60 / 60
    clock = time.strftime("%H%M%S", utc)
    date = time.strftime("%d%m%y", utc)
    return [b"$GPGGA,%s.00,55%07.4f,N,01930.0000,W,1,08,0.9,5.0,M,40.0,M,," % (clock.encode(), minutes),
            b"$GPVTG,0.0,T,,M,10.0,N,18.5,K,A",
            b"$GPRMC,%s.00,A,55%07.4f,N,01930.0000,W,10.0,0.0,%s,,,A" % (clock.encode(), minutes, date.encode()),
            b"$GPZDA,%s.00,%s,00,00" % (clock.encode(), time.strftime("%d,%m,%Y", utc).encode())]


def serial_navigator(console):
    """The position and course come from COM1, not from the simulator's network line."""
    line = Line()
    console.add_serial(1, line)
    console.add_sensor(POSITION_1, 1, GGA)
    console.add_sensor(COG_SOG_1, 1, VTG)
    return line


def unplugged_port(work, report, display=None):
    trial = Trial(work, "unplugged-port", report, display)
    extra_plotter = Line()
    holder = {}

    def set_up(console):
        holder["navigator"] = serial_navigator(console)
        console.add_serial(3, extra_plotter, XMIT_RMC)
        # A device that is no longer there at start: its adapter was pulled while the console was off.
        console.add_serial(5, Line(), 0, device=os.path.join(work, "unplugged-port-gone", "ttyUSB0"))

    console = trial.console(set_up, sail=False)
    navigator = holder["navigator"]
    stop = threading.Event()
    talker(navigator, navigator_sentences, stop)
    try:
        if not trial.start(console):
            return trial.finish(console)
        time.sleep(3)
        shown = box_on_screen(console.screen(), os.path.join(work, "unplugged-port-box.jpg"))
        trial.expect(shown, "no box for the missing device of COM5")
        if shown:
            trial.note("a missing device at start: a box (unplugged-port-box.jpg, \"Error open port: 5\")")
        trial.expect(b",A,5530." in console.last_rmc() or b",A,553" in console.last_rmc(),
                     f"no fix from COM1: {console.last_rmc()!r}")

        # Pulled: the navigator's line goes dead under the program.
        stop.set()
        busy_before = console.cpu_seconds()
        navigator.unplug()
        lost = False
        deadline = time.monotonic() + 40
        while time.monotonic() < deadline and trial.alive(console, "COM1 unplugged"):
            if ",263,A,V," in console.alerts():
                lost = True
                break
            time.sleep(1)
        busy = console.cpu_seconds() - busy_before
        trial.expect(lost, "no alert for the lost position after COM1 was unplugged:\n" + console.alerts()[-500:])
        if lost:
            trial.note("COM1 unplugged: ALR 263 (lost sensor) raised on the alert port")
        trial.note(f"COM1 unplugged: {busy:.1f} s of processor time in the wait")
        trial.expect(busy < 20, f"the program spun on the dead line ({busy:.1f} s of processor time)")

        # The plotter's line goes too: output to a dead line must not hold the tick; COM3 shows it.
        console.plotter.unplug()
        before = extra_plotter.received().count(b"$EIRMC")
        time.sleep(6)
        trial.expect(extra_plotter.received().count(b"$EIRMC") - before >= 3,
                     "the tick stopped when the plotter's line went dead")
        trial.expect(console.running(), "the program ended when an output line went dead")
        console.plotter = extra_plotter
        return trial.finish(console)
    finally:
        stop.set()


def never_reads(work, report, display=None):
    trial = Trial(work, "never-reads", report, display)
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)

    def set_up(console):
        # Network line 2: the console connects to a server that takes the connection and never reads it.
        console.ini().set("NmeaPort", "port_active_14", 1)
        console.ini().set("NmeaPort", "tcp_adr_2", "127.0.0.1")
        console.ini().set("NmeaPort", "tcp_port_2", server.getsockname()[1])
        console.ini().set("NmeaPort", "port_xmit_14", XMIT_RMC)

    console = trial.console(set_up)
    if not trial.start(console):
        return trial.finish(console)
    server.settimeout(30)
    try:
        line, _ = server.accept()
    except socket.timeout:
        line = None
        trial.fault("the console never connected to the network line's server")
    memory = console.resident_kb()
    idle = []
    for port in (2006, 2000):
        peer = socket.socket()
        peer.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        peer.connect((console.address, port))
        idle.append(peer)
    # The viewer asks for the screen again and again, and never reads the pictures.
    asked = 0
    deadline = time.monotonic() + 40
    while time.monotonic() < deadline:
        try:
            idle[0].setblocking(False)
            idle[0].send(b"$PZWQQ,1\r\n")
            asked += 1
        except OSError:
            pass
        time.sleep(0.1)
        if asked % 50 == 0 and not trial.alive(console, "peers that never read"):
            break
    growth = (console.resident_kb() - memory) / 1024
    trial.note(f"{asked} screen requests unread on 2006, a station on 2000 and network line 2 unread for 40 s: "
               f"memory grew {growth:.0f} MB")
    trial.expect(growth < 200, f"memory grew by {growth:.0f} MB")
    trial.alive(console, "peers that never read")
    trial.expect(bool(console.screen()), "another viewer got no picture meanwhile")
    for peer in idle:
        peer.close()
    if line:
        line.close()
    server.close()
    return trial.finish(console)


def garbage_bytes(size):
    kind = random.randrange(4)
    if kind == 0:
        return os.urandom(size)
    if kind == 1:
        return b"$" * size
    if kind == 2:
        return b"A" * size  # a line that never ends
    # Sentences of the right shape with a true checksum and nonsense in their fields.
    words = [b"GPGGA", b"GPRMC", b"GPVTG", b"HEHDT", b"AIVDM", b"RATTM", b"GPZDA", b"BNACK", b"BNACN", b"PZWQZ",
             b"PZWQQ", b"GPWPL", b"GPRTE", b"SDDPT", b"WIMWV", b"GPAPB"]
    out = b""
    while len(out) < size:
        fields = [bytes(random.choice(b"0123456789.-,NSEWAVT*$!\\") for _ in range(random.randrange(12)))
                  for _ in range(random.randrange(25))]
        out += checksum(b"$" + random.choice(words) + b"," + b",".join(fields).replace(b"*", b""))
    return out


class SensorServer:
    """A sensor server on TCP, as a network line of TCP kind connects to: it takes every connection the console makes,
    sends a VTG each second on it, and whatever it is given to send besides."""

    COURSE, SPEED = b"123.4", b"7.7"

    def __init__(self):
        self.server = socket.socket()
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.bind(("127.0.0.1", 0))
        self.server.listen()
        self.server.settimeout(0.5)
        self.port = self.server.getsockname()[1]
        self.connections = 0
        self.sent = 0
        self._peer = None
        self._lock = threading.Lock()
        self._stop = threading.Event()
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        last = 0.0
        while not self._stop.is_set():
            try:
                peer, _ = self.server.accept()
                peer.setblocking(False)
                with self._lock:
                    if self._peer:
                        self._peer.close()
                    self._peer = peer
                    self.connections += 1
            except (socket.timeout, OSError):
                pass
            if time.monotonic() - last >= 1:
                last = time.monotonic()
                self.send(checksum(b"$GPVTG,%s,T,,M,%s,N,14.3,K,A" % (self.COURSE, self.SPEED)))

    def send(self, data):
        with self._lock:
            if not self._peer:
                return
            try:
                self.sent += self._peer.send(data)
            except BlockingIOError:
                pass
            except OSError:
                # The console hung up, as it does on a line that never ends; it connects again.
                self._peer.close()
                self._peer = None

    def heard(self, console):
        """The course and speed that it sends are in the console's RMC."""
        return b",%s,%s," % (self.SPEED, self.COURSE) in console.last_rmc()

    def close(self):
        self._stop.set()
        with self._lock:
            if self._peer:
                self._peer.close()
        self.server.close()


def garbage(work, report, display=None):
    trial = Trial(work, "garbage", report, display)
    holder = {}
    tcp = SensorServer()

    def set_up(console):
        holder["serial"] = serial_navigator(console)
        # The simulator's sensors stay on their network line; COM1 is listened to for position only, and the course
        # and speed come from a sensor server on TCP, on network line 2.
        console.add_sensor(POSITION_1, NETWORK_LINE_1, GGA)
        console.add_sensor(COG_SOG_1, NETWORK_LINE_1 + 1, VTG)
        console.add_sensor(HEADING_1, 1, HDT)
        console.ini().set("NmeaPort", f"port_active_{NETWORK_LINE_1 + 1}", 1)
        console.ini().set("NmeaPort", "tcp_adr_2", "127.0.0.1")
        console.ini().set("NmeaPort", "tcp_port_2", tcp.port)

    def wait_for(condition, patience):
        deadline = time.monotonic() + patience
        while time.monotonic() < deadline and not condition():
            time.sleep(0.2)
        return condition()

    try:
        console = trial.console(set_up)
        if not trial.start(console):
            return trial.finish(console)
        if not trial.expect(wait_for(lambda: tcp.heard(console), 20),
                            f"the course and speed from the TCP line are not used: {console.last_rmc()!r}"):
            return trial.finish(console)
        memory = console.resident_kb()
        first_fix = console.last_rmc()
        stop = threading.Event()
        sent = {"serial": 0, "udp": 0, "tcp line": 0, "2006": 0, "2000": 0, "alert line": 0}

        def flood():
            udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            peers = {}
            while not stop.is_set():
                chunk = garbage_bytes(random.randrange(1, 4096))
                sent["serial"] += holder["serial"].send(chunk)
                sent["alert line"] += console.alert_line.send(chunk)
                udp.sendto(chunk[:1400], ("127.0.0.1", console.udp_port))
                sent["udp"] += len(chunk[:1400])
                tcp.send(chunk)
                for port in (2006, 2000):
                    try:
                        if port not in peers:
                            peers[port] = socket.create_connection((console.address, port), timeout=1)
                            peers[port].setblocking(False)
                        peers[port].send(chunk)
                        peers[port].recv(1 << 16)
                        sent[str(port)] += len(chunk)
                    except BlockingIOError:
                        sent[str(port)] += len(chunk)
                    except OSError:
                        peers.pop(port, None)
                time.sleep(0.002)
        threads = [threading.Thread(target=flood, daemon=True) for _ in range(2)]
        for thread in threads:
            thread.start()
        deadline = time.monotonic() + 40
        while time.monotonic() < deadline and trial.alive(console, "a flood of garbage"):
            time.sleep(2)
        stop.set()
        for thread in threads:
            thread.join()
        sent["tcp line"] = tcp.sent
        growth = (console.resident_kb() - memory) / 1024
        trial.note("sent for 40 s: " + ", ".join(f"{name} {count // 1024} kB" for name, count in sent.items()) +
                   f"; the TCP line was connected {tcp.connections} times; memory grew {growth:.0f} MB")
        trial.expect(growth < 200, f"memory grew by {growth:.0f} MB")
        time.sleep(3)
        trial.alive(console, "after the flood")
        trial.expect(console.last_rmc() != first_fix, "the simulator's fix stopped coming through the flood")
        trial.expect(wait_for(lambda: tcp.heard(console), 20),
                     f"the course and speed from the TCP line are not used after the flood: {console.last_rmc()!r}")
        trial.expect(bool(console.screen()), "the picture server did not answer after the flood")
        # A line that never ends, longer than the console keeps for a line: it hangs up, and connects again at the
        # next supervision of the network lines, which comes once a minute.
        connections = tcp.connections
        hung_up = time.monotonic()
        for _ in range(64):
            tcp.send(b"A" * 4096)
            time.sleep(0.01)
        trial.expect(wait_for(lambda: tcp.connections > connections, 90),
                     "the console did not connect the TCP line again after a line that never ended")
        again = time.monotonic() - hung_up
        trial.expect(wait_for(lambda: tcp.heard(console), 20),
                     f"the course and speed from the TCP line are not used after a line that never ended: "
                     f"{console.last_rmc()!r}")
        trial.alive(console, "after a line that never ended")
        trial.note(f"a line of 256 kB that never ended on the TCP line: connected again after {again:.0f} s, its "
                   "sentences used again")
        return trial.finish(console)
    finally:
        tcp.close()


def clock_jump(work, report, display=None):
    trial = Trial(work, "clock-jump", report, display)
    holder = {}

    def set_up(console):
        holder["navigator"] = serial_navigator(console)

    console = trial.console(set_up, sail=False)
    stop = threading.Event()
    offset = {"seconds": 0}

    def sentences(second):
        return navigator_sentences(second, time.gmtime(time.time() + offset["seconds"]))

    talker(holder["navigator"], sentences, stop)
    try:
        if not trial.start(console):
            return trial.finish(console)
        start_recording(trial, console)
        for label, jump in (("forward 3 hours", 3 * 3600), ("back 1 day", -86400), ("forward 10 years", 315360000),
                            ("back to now", 0), ("back 20 years", -630720000), ("now again", 0)):
            offset["seconds"] = jump
            time.sleep(8)
            if not trial.alive(console, f"the sensor's clock jumped {label}"):
                break
            trial.note(f"{label}: out {console.last_rmc().decode('latin-1')}")
        alerts = sorted({line.split(",")[3] + " " + line.split(",")[6] for line in console.alerts().split("\r\n")
                         if "ALR," in line and line.count(",") > 6})
        trial.note("alerts meanwhile: " + (", ".join(alerts) or "none"))
        return trial.finish(console)
    finally:
        stop.set()


TRIALS = {
    "full-disk": full_disk,
    "read-only": read_only,
    "read-only-running": read_only_running,
    "track-start-kills": track_start_kills,
    "damaged-cell": damaged_cell,
    "unplugged-port": unplugged_port,
    "never-reads": never_reads,
    "garbage": garbage,
    "clock-jump": clock_jump,
}
