"""Peers that fail the console: the radar, the route planner and the chart synchroniser fall silent, answer garbage
or vanish in the middle of an exchange. Each trial checks that the program neither ended nor stopped its tick, and
reads from the screen what it told the officer."""

import os
import random
import re
import signal
import socket
import subprocess
import threading
import time
import uuid

from console import BIN, Console
from trials import Trial, box_on_screen

RADAR_BASE_PORT = 10000


FOOT = "86%x14%+0+0"  # the strip below the chart, where the console's panels tell of its links
BAND = "70%x30%+0+0"  # the lowest third, where the weather window stands


def screen_text(trial, console, label, region=FOOT):
    """The words of a region of the console's screen, counted from its lower left corner, as port 2006 shows it, read
    with tesseract (the whole chart would take it minutes); the picture is kept."""
    picture = console.screen()
    path = os.path.join(trial.work, f"{trial.name}-{label}.jpg")
    with open(path, "wb") as file:
        file.write(picture)
    if not picture:
        return ""
    cut = path[:-4] + "-region.png"
    subprocess.run(["convert", path, "-gravity", "SouthWest", "-crop", region, "+repage", "-colorspace", "Gray",
                    "-resize", "200%", cut], capture_output=True)
    read = subprocess.run(["tesseract", cut, "stdout"], capture_output=True, text=True)
    return " ".join(read.stdout.split())


def read_as(text, read):
    """Whether tesseract's reading shows the text (case and spacing aside); its last three words are enough, for
    tesseract often misreads a word of a message that stands only 10 s."""
    plain = " ".join(text.lower().split())
    read = read.lower()
    return plain in read or " ".join(plain.split()[-3:]) in read


def await_text(trial, console, label, texts, patience):
    """Looks at the screen until one of the texts shows. The one that showed, or None."""
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        shown = screen_text(trial, console, label)
        for text in texts:
            if read_as(text, shown):
                return text
        if not trial.alive(console, label):
            return None
        time.sleep(1)
    return None


class Peer:
    """A test double run beside the console, its output kept in a file."""

    def __init__(self, trial, name, arguments, environment=None):
        self.log_path = os.path.join(trial.work, f"{trial.name}-{name}.log")
        with open(self.log_path, "ab") as log:
            log.write(b"---- %s\n" % " ".join(arguments).encode())
            log.flush()
            self.process = subprocess.Popen([os.path.join(BIN, name), *arguments], stdout=log,
                                            stderr=subprocess.STDOUT, env=environment)

    def output(self):
        with open(self.log_path, "rb") as file:
            return file.read().decode("utf-8", "replace")

    def stop(self, how=signal.SIGTERM):
        if self.process.poll() is None:
            self.process.send_signal(how)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def radar_address(console):
    own = console.address.split(".")
    return ".".join(own[:3] + ["254" if own[3] != "254" else "253"])


def radar(trial, console, label, *arguments):
    """A simulated radar beside the console; the lines that its link sends it are kept in a file of this label."""
    log = os.path.join(trial.work, f"{trial.name}-{label}-lines.log")
    sim = Peer(trial, "radarsim", ["--address", radar_address(console), "--mask", "255.0.0.0", "--echo-to",
                                   console.address, "--base-port", str(RADAR_BASE_PORT), "--picture", "ring",
                                   "--seconds", "300", "--log", log, *arguments],
               dict(os.environ, KESTROVA_HOME=console.folder))
    sim.lines_path = log
    return sim


def radar_connections(sim):
    """How often the console's link connected to this radar: each connection begins with the same burst of lines."""
    try:
        with open(sim.lines_path, "rb") as file:
            return file.read().count(b"$R8C,")
    except OSError:
        return 0


FAULT_AT = 30
ECHO_PIXELS = 13500  # of a picture at half size: the chart's own greens give some 9,000, the ring of echoes as many more


def echoes_shown(trial, console, label):
    """Whether the ring of echoes shows on the chart: bright green pixels, far greener than red or blue."""
    picture = console.screen()
    path = os.path.join(trial.work, f"{trial.name}-{label}.jpg")
    with open(path, "wb") as file:
        file.write(picture)
    ppm = subprocess.run(["convert", path, "-sample", "50%", "ppm:-"], capture_output=True).stdout if picture else b""
    data = ppm.split(b"\n", 3)[3] if ppm.count(b"\n") >= 3 else b""
    return sum(1 for red, green, blue in zip(data[0::3], data[1::3], data[2::3])
               if green > 115 and green - red > 60 and green - blue > 60) > ECHO_PIXELS


def await_echoes(trial, console, label, shown, patience):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline and trial.alive(console, label):
        if echoes_shown(trial, console, label) == shown:
            return True
        time.sleep(1)
    return False
LOST = "Radar overlay lost connection to radar"
RADAR_TEXTS = [LOST, "Radar overlay could not connect", "Radar overlay connecting", "Radar is in Stand-by"]


def radar_peer(work, report, display=None):
    """The simulated radar falls silent, drops its connections, sends datagrams of wrong lengths, answers no port query,
    and is killed in the middle of a turn. The link's message must show, and the link come back when it speaks again."""
    trial = Trial(work, "radar-peer", report, display)
    if not display:
        trial.note("skipped: the echo overlay needs a screen of 1280 by 1024 or more")
        return {"faults": [], "seen": trial.seen}

    def set_up(console):
        platform = os.path.join(console.folder, "Platform.ini")
        from console import Ini
        for key, value in (("Address", console.address), ("Mask", "255.0.0.0"), ("EchoGroup", console.address),
                           ("BasePort", RADAR_BASE_PORT)):
            Ini(platform).set("Radar", key, value)
        console.ini().set("Setup", "radar_overlay", 1)
        console.ini().set("Setup", "radar_hicol", 1)

    console = trial.console(set_up)
    sim = radar(trial, console, "sound")
    try:
        if not trial.start(console):
            return trial.finish(console)

        def connections(least, patience, what):
            """Waits until the link has connected to the radar of the moment this often."""
            deadline = time.monotonic() + patience
            while time.monotonic() < deadline and trial.alive(console, what):
                if radar_connections(sim) >= least:
                    return True
                time.sleep(1)
            return trial.expect(radar_connections(sim) >= least, f"{what}: the link did not connect to the radar")

        connections(1, 40, "a sound radar")
        # A radar that accepts each connection and closes it at once: the link opens the next at once, but none
        # holds from one look to the next, so it is reported lost; it must come back once the radar keeps them.
        for fault, expected in (("silent", LOST), ("drop", LOST), ("bad-lengths", None), ("wrong-handshake", None)):
            sim.stop()
            began = time.monotonic()
            # The fault begins once the link has come up again and the echoes show, so that there is a link to lose.
            sim = radar(trial, console, fault, "--fault", fault, "--fault-at", str(FAULT_AT), "--fault-for", "30")
            connections(1, FAULT_AT, f"radar {fault}, before the fault")
            trial.expect(await_echoes(trial, console, f"{fault}-before", True, began + FAULT_AT - time.monotonic()),
                         f"radar {fault}: the echoes did not show before the fault")
            while time.monotonic() < began + FAULT_AT:
                time.sleep(0.5)
            before = radar_connections(sim)
            if expected:
                shown = await_text(trial, console, fault, RADAR_TEXTS, 30)
                trial.expect(shown == expected, f"radar {fault}: {shown!r} shown, not {expected!r}")
                trial.expect(await_echoes(trial, console, f"{fault}-during", False, 10),
                             f"radar {fault}: the echoes stayed on the chart")
                trial.note(f"radar {fault}: \"{shown}\" {time.monotonic() - began - FAULT_AT:.0f} s after it began")
            else:
                shown, echoes = [], 0
                while time.monotonic() < began + FAULT_AT + 28 and trial.alive(console, f"radar {fault}"):
                    text = screen_text(trial, console, fault)
                    shown += [message for message in RADAR_TEXTS if read_as(message, text) and message not in shown]
                    echoes += echoes_shown(trial, console, f"{fault}-during")
                    time.sleep(2)
                trial.expect(LOST not in shown, f"radar {fault}: the link was reported lost")
                trial.note(f"radar {fault}: " + (", ".join(f'"{text}"' for text in shown) or "no radar message") +
                           f" during the fault, the echoes seen in {echoes} looks; "
                           f"{radar_connections(sim) - before} connections meanwhile")
            while time.monotonic() < began + FAULT_AT + 30:
                time.sleep(0.5)
            if expected:
                connections(before + 1, 30, f"radar {fault}, after the fault")
            back = await_echoes(trial, console, f"{fault}-after", True, 40)
            trial.expect(back, f"radar {fault}: the echoes did not come back after the fault")
            trial.note(f"radar {fault}: the echoes back {time.monotonic() - began - FAULT_AT - 30:.0f} s after the fault")
            trial.alive(console, f"after radar {fault}")

        # Gone in the middle of a turn, as a radar whose breaker trips: a sound radar first, whose echoes show.
        sim.stop()
        sim = radar(trial, console, "sound-again")
        connections(1, 30, "a sound radar again")
        trial.expect(await_echoes(trial, console, "sound-again", True, 40), "a sound radar again: no echoes")
        sim.stop(signal.SIGKILL)
        shown = await_text(trial, console, "killed", RADAR_TEXTS, 30)
        trial.expect(shown == LOST, f"radar killed: {shown!r} shown, not {LOST!r}")
        trial.note(f"radar killed mid-turn: \"{shown}\"")
        sim = radar(trial, console, "again")
        connections(1, 60, "the radar started again")
        trial.alive(console, "after the radar came back")
        trial.save_screen(console, "end")
        return trial.finish(console)
    finally:
        sim.stop()


def channel_peer(trial, name, arguments, console):
    return Peer(trial, name, arguments, dict(os.environ, KESTROVA_CHANNELS=os.path.join(trial.work, "channels")))


def run_planner(trial, console, folder, seconds, steps):
    """The test planner with these steps, to its end."""
    arguments = ["--folder", folder, "--run", str(seconds)]
    for step in steps:
        arguments += ["--do", step]
    planner = channel_peer(trial, "planner", arguments, console)
    try:
        planner.process.wait(seconds + 10)
    except subprocess.TimeoutExpired:
        pass
    planner.stop()
    return planner


def channel_console(trial, extra=None):
    """A console whose programs meet in a channel folder of the trial's own."""
    channels = os.path.join(trial.work, "channels")
    os.makedirs(channels, mode=0o700, exist_ok=True)
    os.environ["KESTROVA_CHANNELS"] = channels
    return trial.console(extra)


def planner_peer(work, report, display=None):
    """The route planner answers nothing, sends messages that are no JSON, hangs before each answer and goes away
    in the middle of its work. The console must go on, and take the planner's route once a sound planner sends it."""
    trial = Trial(work, "planner-peer", report, display)
    routes_folder = os.path.join(work, "planner-routes")
    os.makedirs(routes_folder, exist_ok=True)

    def set_up(console):
        from console import Ini
        Ini(console.path("Platform.ini")).set("Planner", "Program", os.path.join(BIN, "planner"))
        Ini(console.path("Platform.ini")).set("Planner", "RouteFolder", routes_folder)

    console = channel_console(trial, set_up)
    try:
        if not trial.start(console):
            return trial.finish(console)
        steps = ["new Fault%d 55.50,-19.50;55.60,-19.40", "send Fault%d", "wait 5", "list", "quit"]
        for number, fault in enumerate((["--silent"], ["--garbage"], ["--slow", "15"], ["--gone-after", "2"]), 1):
            arguments = ["--folder", routes_folder, "--run", "40", *fault]
            for step in steps:
                arguments += ["--do", step % number if "%d" in step else step]
            planner = channel_peer(trial, "planner", arguments, console)
            deadline = time.monotonic() + 45
            while time.monotonic() < deadline and planner.process.poll() is None:
                if not trial.alive(console, f"planner {' '.join(fault)}"):
                    break
                time.sleep(2)
            planner.stop()
            trial.alive(console, f"after planner {' '.join(fault)}")
            heard = "answer 1" in planner.output()
            trial.note(f"planner {' '.join(fault)}: ended {planner.process.returncode}, "
                       f"{'answered' if heard else 'no answer'}; the tick went on")
        # Route files that fail their checks, and a message that is no JSON: nothing stored changes.
        routes = console_routes(console)
        for name, content in (("Broken.route", os.urandom(700)), ("Empty.route", b""),
                              ("Shapeless.route", b'{"routes": [{"waypoints": "none"}]}')):
            with open(os.path.join(routes_folder, name), "wb") as file:
                file.write(content)
        run_planner(trial, console, routes_folder, 40, ["send Broken|Empty|Shapeless", "raw " + "".join(
            random.choice("{}[]\":,x9") for _ in range(300)), "wait 5", "quit"])
        trial.alive(console, "damaged route files from the planner")
        trial.expect(console_routes(console) == routes, "damaged route files from the planner changed the routes")
        trial.note("damaged route files and a message that is no JSON: the stored routes stayed as they were")
        # A sound planner afterwards: its route comes in.
        planner = run_planner(trial, console, routes_folder, 60,
                              ["new Sound 55.50,-19.50;55.70,-19.30", "send Sound", "wait 5", "list", "quit"])
        took = re.search(r"file (Sound__\d+_\.route)", planner.output())
        trial.expect(took is not None and "answer 1" in planner.output(),
                     "a sound planner after the faults: its route was not taken\n" + planner.output()[-1500:])
        if took:
            trial.note(f"a sound planner afterwards: its route came in as {took[1]}")
        return trial.finish(console)
    finally:
        os.environ.pop("KESTROVA_CHANNELS", None)


def alert_seen(console, since, text, condition):
    """Whether an ALR of this alert in this condition (A raised, V cleared) came since this much of the alert line.
    The alert is known by its text: the number in an ALR is its place in the alert list, not its kind."""
    return any(text in line and line.split(",")[3:4] == [condition]
               for line in console.alerts()[since:].split("\r\n"))


UPDATING_CHARTS, LOST_SYNCHRONISATION = "Updating charts", "Lost synchronization link for charts"


def chartsync_peer(work, report, display=None):
    """The chart synchroniser falls silent while it holds the charts, sends records one byte short, and goes away
    while it holds the charts. The console must go on, raise "Updating charts" while the charts are away, and take
    them back (the alert cleared) once the synchroniser has been silent for a minute or gone."""
    trial = Trial(work, "chartsync-peer", report, display)

    def set_up(console):
        # "Updating charts" is a warning: the alert port hears warnings only when told to.
        console.ini().set("Setup", "alarm_send_warnings", 1)
        console.ini().set("Setup", "alarm_send_cautions", 1)
    console = channel_console(trial, set_up)
    try:
        if not trial.start(console):
            return trial.finish(console)
        for label, fault, patience in (
                ("silent while holding the charts", ["--release-after", "2", "--release-for", "999", "--silent-after",
                                                     "5", "--silent-for", "400"], 150),
                ("records one byte short", ["--release-after", "2", "--release-for", "5", "--garbage"], 40),
                ("gone while holding the charts", ["--release-after", "2", "--release-for", "999", "--gone-after",
                                                   "6"], 150)):
            # The console registers again with a synchroniser that comes back; one that has gone stays away.
            since = len(console.alerts())
            peer = channel_peer(trial, "chartsync", [*fault, "--run", str(patience + 30)], console)
            begun = time.monotonic()
            released = back = False
            while time.monotonic() < begun + patience and trial.alive(console, f"synchroniser {label}"):
                released = released or alert_seen(console, since, UPDATING_CHARTS, "A")
                back = released and alert_seen(console, since, UPDATING_CHARTS, "V")
                if back:
                    break
                time.sleep(3)
            peer.stop()
            lost = alert_seen(console, since, LOST_SYNCHRONISATION, "A")
            trial.note(f"synchroniser {label}: " + (
                f"\"Updating charts\" raised, and cleared {time.monotonic() - begun:.0f} s later" if back else
                "\"Updating charts\" raised and never cleared" if released else "the charts were never released") +
                (", \"Lost synchronization link for charts\" raised" if lost else ""))
            if "--garbage" in fault:
                trial.expect(not released, f"synchroniser {label}: records too short released the charts")
            else:
                trial.expect(released and back, f"synchroniser {label}: the charts did not come back to the console:\n"
                             + console.alerts()[since:][-600:])
            trial.alive(console, f"after synchroniser {label}")
        return trial.finish(console)
    finally:
        os.environ.pop("KESTROVA_CHANNELS", None)


REQUEST_ID = re.compile(r"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")


def routing_request(console, exchange):
    """A request as the console's Send Request leaves it, made while the console is off: its id is noted as sent."""
    made = subprocess.run([os.path.join(BIN, "faults"), "routing-request", exchange, console.path("Routing")],
                          capture_output=True, text=True, check=True)
    return made.stdout.strip()


def outstanding(console):
    try:
        with open(console.path("Routing/requests.txt"), "rb") as file:
            content = file.read()
    except OSError:
        return set()
    return set(content.decode("latin-1").split())


def failed_answers(console):
    folder = console.path("Routing/failed")
    return set(os.listdir(folder)) if os.path.isdir(folder) else set()


def routing_peer(work, report, display=None):
    """The routing service answers with an error, leaves a response half written and vanishes, answers garbage, answers
    a request that nobody sent, and says nothing. No crash, no hang; a failed answer is put aside with its reason shown,
    a request that is not answered stays asked for, and a sound answer afterwards comes in as a route."""
    trial = Trial(work, "routing-peer", report, display)
    exchange = os.path.join(work, "routing-exchange")
    os.makedirs(exchange, exist_ok=True)

    def set_up(console):
        with open(console.path("SWRouting.ini"), "wb") as file:
            file.write(b"[Settings]\r\nEnabled=1\r\nPellmastDir=%s\r\n" % exchange.encode())

    console = trial.console(set_up)
    requests = {kind: routing_request(console, exchange) for kind in ("error", "half", "garbage", "silent")}
    # The stand-in answers every request that has no answer beside it: each waits aside until its turn.
    for id_ in requests.values():
        os.replace(os.path.join(exchange, id_ + ".req"), os.path.join(work, id_ + ".req"))
    trial.note("requests left: " + ", ".join(f"{kind} {id_}" for kind, id_ in requests.items()))
    service = None
    try:
        if not trial.start(console):
            return trial.finish(console)

        def answer(kind, arguments, harm=None, patience=70):
            """The service answers this one request, and the request is gone from the folder afterwards, as it would
            be once answered. What was put aside meanwhile, and the words at the foot of the chart."""
            nonlocal service
            failed = failed_answers(console)
            request = os.path.join(exchange, requests[kind] + ".req") if kind in requests else None
            if request:
                os.replace(os.path.join(work, requests[kind] + ".req"), request)
            if arguments is not None:
                service = Peer(trial, "routingservice", ["--folder", exchange, "--poll", "200", "--lifetime", "120",
                                                         *arguments])
            if harm:
                harm()
            deadline = time.monotonic() + patience
            while time.monotonic() < deadline and trial.alive(console, f"routing {kind}"):
                if failed_answers(console) - failed:
                    break
                time.sleep(2)
            time.sleep(2)
            shown = screen_text(trial, console, kind)
            if service:
                service.stop(signal.SIGKILL)
                service = None
            if request and os.path.exists(request):
                os.remove(request)
            return sorted(failed_answers(console) - failed), shown

        put_aside, shown = answer("error", ["--fault", "error", "--once"])
        trial.expect(put_aside, "an answer with an error was not put aside in Routing/failed")
        trial.note(f"an error answered: put aside {put_aside}; the foot of the chart: {shown[:160]!r}")

        def vanish():
            # The service shows the processed request while the response is half written, and vanishes then.
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline and not os.path.exists(os.path.join(exchange, requests["half"] + ".prc")):
                time.sleep(0.1)
            time.sleep(0.5)
            service.stop(signal.SIGKILL)
        put_aside, shown = answer("half", ["--fault", "half", "--half-pause", "600"], vanish, 60)
        trial.expect(put_aside, "a response left half written by a service that vanished was not put aside")
        trial.note(f"half a response, the service gone: put aside {put_aside}")

        def garbage():
            for suffix in (".prc", ".rsp"):
                with open(os.path.join(exchange, requests["garbage"] + suffix), "wb") as file:
                    file.write(b"\xff\xfe" + os.urandom(3000))
        put_aside, shown = answer("garbage", None, garbage)
        trial.expect(put_aside, "a garbage answer was not put aside")
        trial.note(f"garbage answered: put aside {put_aside}")

        def unrequested():
            stranger = str(uuid.uuid4())
            for suffix in (".prc", ".rsp"):
                with open(os.path.join(exchange, stranger + suffix), "wb") as file:
                    file.write(b"\xff\xfe" + "<Response/>".encode("utf-16-le"))
        put_aside, shown = answer("unrequested", None, unrequested)
        trial.note(f"an answer nobody asked for: put aside {put_aside}")
        trial.expect(put_aside, "an answer that nobody asked for was not put aside")

        # Nobody answers: the request stays asked for, also over a restart.
        time.sleep(22)
        trial.alive(console, "a service that says nothing")
        trial.expect(requests["silent"] in outstanding(console), "a request not yet answered is no longer noted")
        trial.expect(console.switch_off(), "the switch-off did not end with 0")
        for kind in ("error", "half", "garbage"):
            trial.expect(requests[kind] not in outstanding(console), f"the {kind} answer is still noted as awaited")
        trial.expect(requests["silent"] in outstanding(console), "the unanswered request was forgotten at switch-off")
        if not trial.start(console):
            return trial.finish(console)
        routes_before = len(console_routes(console))
        os.replace(os.path.join(work, requests["silent"] + ".req"), os.path.join(exchange, requests["silent"] + ".req"))
        service = Peer(trial, "routingservice", ["--folder", exchange, "--poll", "200", "--lifetime", "120"])
        taken = console.path(f"Routing/{requests['silent']}.rsp")
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline and trial.alive(console, "a sound answer at last"):
            if os.path.exists(taken) and len(console_routes(console)) > routes_before:
                break
            time.sleep(2)
        came = trial.expect(os.path.exists(taken), "the answer to the request that waited over the restart was not taken")
        came = trial.expect(len(console_routes(console)) > routes_before,
                            "the answer that came at last is no stored route") and came
        if came:
            trial.note("the request that waited over a restart was answered and came in as a route")
        trial.note(f"{len(failed_answers(console))} files in Routing/failed; the screen: {kind_picture(trial, console)}")
        return trial.finish(console)
    finally:
        if service:
            service.stop()


def kind_picture(trial, console):
    return trial.save_screen(console, "end")


def console_routes(console):
    from console import stored_routes, user_rows
    return stored_routes(user_rows(console.folder))


FTP_PORT = 2121
TO_TRANSFER, TRANSFERRED = 27, 28


class FtpPeer:
    """The second console's FTP server as it fails: it takes the connection and says nothing (silent), answers each
    line with random bytes (garbage), or greets, logs in, opens the data connection for the upload and vanishes once
    the first bytes came (vanish)."""

    def __init__(self, address, mode):
        self.mode = mode
        self.server = socket.socket()
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.bind((address, FTP_PORT))
        self.server.listen()
        self.server.settimeout(0.5)
        self.address = address
        self.sessions = 0
        self.heard = []
        self._held = []
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while not self._stop.is_set():
            try:
                peer, _ = self.server.accept()
            except (socket.timeout, OSError):
                continue
            self.sessions += 1
            self._held.append(peer)
            threading.Thread(target=self._session, args=(peer,), daemon=True).start()

    def _lines(self, peer):
        peer.settimeout(1)
        pending = b""
        while not self._stop.is_set():
            try:
                chunk = peer.recv(4096)
            except socket.timeout:
                continue
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            while b"\r\n" in pending:
                line, pending = pending.split(b"\r\n", 1)
                self.heard.append(line.split(b" ")[0].decode("latin-1"))
                yield line

    def _session(self, peer):
        try:
            if self.mode == "silent":
                self._stop.wait(600)
                return
            if self.mode == "garbage":
                peer.sendall(os.urandom(200) + b"\r\n")
                for _ in self._lines(peer):
                    peer.sendall(random.choice([os.urandom(64), b"999 what\r\n", b"2", b"227 (1,2,3)\r\n"]))
                return
            peer.sendall(b"220 ready\r\n")
            for line in self._lines(peer):
                word = line.split(b" ")[0].upper()
                if word == b"USER":
                    peer.sendall(b"331 password\r\n")
                elif word == b"PASV":
                    data = socket.socket()
                    data.bind((self.address, 0))
                    data.listen()
                    self._held.append(data)
                    port = data.getsockname()[1]
                    peer.sendall(b"227 Entering Passive Mode (%s,%d,%d)\r\n"
                                 % (self.address.replace(".", ",").encode(), port >> 8, port & 255))
                    self._data = data
                elif word in (b"STOR", b"APPE"):
                    peer.sendall(b"150 go on\r\n")
                    self._data.settimeout(10)
                    upload, _ = self._data.accept()
                    upload.recv(100)
                    # Gone in the middle of the upload, as a console switched off then.
                    upload.close()
                    peer.close()
                    return
                elif word == b"QUIT":
                    peer.sendall(b"221 bye\r\n")
                    return
                else:
                    peer.sendall(b"230 logged in\r\n" if word == b"PASS" else b"200 ok\r\n")
        except OSError:
            pass

    def close(self):
        self._stop.set()
        self._thread.join()
        for held in self._held:
            held.close()
        self.server.close()


def route_type(console, route):
    done = subprocess.run([os.path.join(BIN, "faults"), "route-type", console.folder, str(route)], capture_output=True,
                          text=True)
    text = done.stdout.strip()
    return int(text) if text.isdigit() else None


def station_peer(work, report, display=None):
    """The second console that routes are passed on to falls silent, answers garbage, and vanishes in the middle of an
    upload. The console must go on; in service mode each failed upload shows in a box; the route stays marked to be
    passed on, and a sound second console afterwards stores it and acknowledges it."""
    trial = Trial(work, "station-peer", report, display)
    second = Console(os.path.join(work, "station-peer-second"), log_path=os.path.join(work, "station-peer-second.log"))

    def pair(console, other):
        from console import Ini
        console.ini().set("NmeaPort", "tcp_adr_6", other)
        console.ini().set("Setup", "service_mode", 1)
        platform = Ini(console.path("Platform.ini"))
        platform.set("Network", "FtpPort", FTP_PORT)
        # Each new console has a login of its own; the two are given the same one, as docs/consoles.md says.
        platform.set("Network", "FtpUser", "station-peer")
        platform.set("Network", "FtpPassword", "trial-login-of-both")
        open(console.path("SetRtReplicateActive.txt"), "wb").close()

    # Consoles of the shipped files and the demo chart, without the demo voyage: a console that the demo voyage was
    # prepared in did not pass its marked routes on at all here (see docs/faults.md), which is another matter.
    console = trial.console(lambda made: pair(made, second.address), sail=False, voyage=False)
    second.make(lambda made: pair(made, console.address), voyage=False)
    made = subprocess.run([os.path.join(BIN, "faults"), "changed-route", console.folder, "600000000", "To pass on"],
                          capture_output=True, text=True, check=True)
    route = int(made.stdout.strip())
    trial.expect(route_type(console, route) == TO_TRANSFER, "the route to pass on is not marked so")
    try:
        for mode in ("silent", "garbage", "vanish"):
            peer = FtpPeer(second.address, mode)
            try:
                if not trial.start(console):
                    return trial.finish(console)
                began = time.monotonic()
                # Routes still marked are sent at the first ten-second beat; an upload that gets no answer ends within
                # a minute.
                boxed = False
                while time.monotonic() < began + 90 and trial.alive(console, f"second console {mode}"):
                    if peer.sessions and box_on_screen(console.screen(),
                                                       os.path.join(work, f"station-peer-{mode}.jpg")):
                        boxed = True
                        break
                    time.sleep(3)
                trial.expect(peer.sessions > 0, f"second console {mode}: the console never tried to pass the route on")
                if display:
                    trial.expect(boxed, f"second console {mode}: no box for the failed upload in service mode")
                trial.note(f"second console {mode}: {peer.sessions} sessions, heard {' '.join(peer.heard[:8])}; " +
                           (f"a box after {time.monotonic() - began:.0f} s (station-peer-{mode}.jpg)" if boxed
                            else "no box"))
                trial.answer_boxes(console)
                trial.alive(console, f"after second console {mode}")
                trial.expect(console.switch_off(), f"second console {mode}: the switch-off did not end with 0")
            finally:
                peer.close()
            trial.expect(route_type(console, route) == TO_TRANSFER,
                         f"second console {mode}: the route is no longer marked to be passed on")
        # A sound second console: the route reaches it at the first beat after the start, and is acknowledged.
        second.start(display)
        trial.expect(second.ready(), "the second console did not come up:\n" + second.log()[-2000:])
        if not trial.start(console):
            return trial.finish(console)
        acknowledged = f"Route {route} was acknowledged by {second.address}"
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline and acknowledged not in console.log():
            if not trial.alive(console, "a sound second console"):
                break
            time.sleep(3)
        trial.expect(acknowledged in console.log(), "a sound second console afterwards: the route was not acknowledged")
        trial.expect(second.switch_off(), "the second console's switch-off did not end with 0")
        result = trial.finish(console)
        passed = route_type(console, route)
        got = route_type(second, route)
        if trial.expect(passed == TRANSFERRED and got == TRANSFERRED,
                        f"after the sound second console: the route's type is {passed} here and {got} there"):
            trial.note("a sound second console afterwards: the route was stored there and acknowledged")
        result["faults"], result["seen"] = trial.faults, trial.seen
        return result
    finally:
        second.stop_all()


DATA_CENTRE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "datacentre", "datacentre")
DATA_CENTRE_PORT = 8731
COMPLETE = "Download Complete"
PENDING = "request is pending"


def band_text(trial, console, label):
    return screen_text(trial, console, label, BAND)


def await_band(trial, console, label, texts, patience):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline and trial.alive(console, label):
        shown = band_text(trial, console, label).lower()
        for text in texts:
            if text.lower() in shown:
                return text
        time.sleep(1)
    return None


def click(trial, x, y, pause=1.5):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=dict(os.environ, DISPLAY=trial.display),
                   check=False)
    time.sleep(pause)


def words_on_screen(trial, console, label):
    """The words of the lower left of the screen, where the weather window stands, each with its box in the screen's
    pixels: (text, left, top, width, height), in reading order. Read as sparse text: the window's words do not stand
    in one column."""
    picture = console.screen()
    path = os.path.join(trial.work, f"{trial.name}-{label}.jpg")
    with open(path, "wb") as file:
        file.write(picture)
    if not picture:
        return []
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout.split()
    if len(size) != 2:
        return []
    width, height = (int(number) for number in size)
    top = height * 6 // 10
    cut = path[:-4] + "-words.png"
    subprocess.run(["convert", path, "-crop", f"{width * 7 // 10}x{height - top}+0+{top}", "+repage", "-colorspace",
                    "Gray", "-resize", "200%", cut], capture_output=True)
    read = subprocess.run(["tesseract", cut, "stdout", "--psm", "11", "tsv"], capture_output=True, text=True).stdout
    words = []
    for row in read.splitlines()[1:]:
        fields = row.split("\t")
        if len(fields) == 12 and fields[11].strip():
            left, high, wide, tall = (int(field) for field in fields[6:10])
            words.append((fields[11].strip(), left // 2, top + high // 2, wide // 2, tall // 2))
    return words


def place_of(words, phrase, column=None):
    """The middle of the first place where the phrase's words stand one after the other on a line, and its left edge:
    (x, y, left); with a column, only where the phrase starts within a few pixels of it. None when it is not on the
    screen."""
    wanted = phrase.split()
    for first in range(len(words) - len(wanted) + 1):
        run = words[first:first + len(wanted)]
        if [word[0].strip(".:,") for word in run] != wanted:
            continue
        if any(abs(word[2] - run[0][2]) > run[0][4] for word in run):
            continue
        if column is not None and abs(run[0][1] - column) > 12:
            continue
        left, right = run[0][1], run[-1][1] + run[-1][3]
        return (left + right) // 2, run[0][2] + run[0][4] // 2, left
    return None


def click_text(trial, console, phrase, pause=1.5):
    """Clicks the words where the screen shows them. False when they are not there."""
    place = place_of(words_on_screen(trial, console, "looking"), phrase)
    if place:
        click(trial, place[0], place[1], pause)
    return place is not None


def chart_scale(trial, console):
    """The scale that the scale box on the tool bar shows, or None where it cannot be read."""
    picture = console.screen()
    path = os.path.join(trial.work, f"{trial.name}-scale.jpg")
    with open(path, "wb") as file:
        file.write(picture)
    cut = path[:-4] + "-box.png"
    subprocess.run(["convert", path, "-crop", "100x28+3+245", "+repage", "-colorspace", "Gray", "-resize", "300%",
                    cut], capture_output=True)
    read = subprocess.run(["tesseract", cut, "stdout", "--psm", "7"], capture_output=True, text=True).stdout
    shown = re.search(r"1\s*:\s*([\d,.]+)\s*([kM]?)", read)
    if not shown:
        return None
    figure = float(shown.group(1).replace(",", "")) if shown.group(2) else int(re.sub(r"\D", "", shown.group(1)))
    return int(figure * {"": 1, "k": 1000, "M": 1000000}[shown.group(2)])


def set_chart_scale(trial, console, wanted):
    """Zoom in or out on the tool bar until the scale box shows the wanted scale. False when it never does."""
    for _ in range(24):
        scale = chart_scale(trial, console)
        if scale == wanted:
            return True
        click(trial, 59, 290 if scale is None or scale < wanted else 225, 1)  # Zoom out, Zoom in
    return False


def ticked(picture, x, y):
    """Whether the tick box around this point of the picture is ticked: filled with the highlight's blue."""
    read = subprocess.run(["convert", picture, "-crop", f"12x12+{x - 6}+{y - 6}", "+repage", "-scale", "1x1!",
                           "-format", "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]", "info:"],
                          capture_output=True, text=True).stdout.split()
    if len(read) != 3:
        return False
    red, _, blue = (int(value) for value in read)
    return blue - red > 50


def order_forecast(trial, console):
    """GFS pressure and wind over the screen's area, ordered on the weather window's Data page as the officer does.
    The chart is first zoomed to 1:1,000,000, for a console keeps the scale it was switched off at and the area must be
    the same at every order. The page is laid out for its area and for the forecasts it lists, so the
    buttons and the parameters are clicked where the screen shows them. What could not be found is given."""
    if not set_chart_scale(trial, console, 1000000):
        return "the chart's scale of 1:1,000,000"
    click(trial, 59, 183)  # Weather
    click(trial, 369, 1055)  # its Data page, whose tab stands at the window's foot in every layout
    if PENDING in band_text(trial, console, "pending").lower() and not click_text(trial, console, "Cancel Download"):
        return "Cancel Download"
    if not click_text(trial, console, "Download New"):
        return "Download New"
    words = words_on_screen(trial, console, "model")
    model, start = place_of(words, "Model"), place_of(words, "Start Download")
    if not model or not start:
        return "the model's box"
    # The page remembers the model of the order before. A page with none chosen has only the box in the line of its
    # name, as wide as the page, which ends where Start Download does. The list that opens is a window of its own,
    # which the picture of port 2006 does not hold: the model is chosen by its name's letters, as the list lets one.
    if not place_of(words, "GFS"):
        click(trial, start[0] - 85, model[1], 1)
        for command in (["type", "--delay", "120", "GFS"], ["key", "Return"]):
            subprocess.run(["xdotool", *command], env=dict(os.environ, DISPLAY=trial.display), check=False)
        time.sleep(1.5)
    # Letters that missed the list would have gone to the chart, whose band keys they are.
    if not set_chart_scale(trial, console, 1000000):
        return "the chart's scale of 1:1,000,000"
    words = words_on_screen(trial, console, "parameters")
    if not place_of(words, "GFS"):
        return "GFS in the model's box"
    # The list of parameters: the Pressure in line with its Temperature (the display page has a Pressure button too).
    temperature = place_of(words, "Temperature")
    pressure = temperature and place_of(words, "Pressure", temperature[2])
    if not pressure:
        return "the parameters"
    # The boxes stand left of their names, and keep their ticks from the order before; Wind is the row between
    # Pressure and Temperature, and its name may be lit as the current row, which the reading does not always see.
    picture = os.path.join(trial.work, f"{trial.name}-parameters.jpg")
    for y in (pressure[1], (pressure[1] + temperature[1]) // 2):
        if not ticked(picture, pressure[2] - 20, y):
            click(trial, pressure[2] - 20, y, 0.5)
    band_text(trial, console, "ordering")
    if not click_text(trial, console, "Start Download"):
        return "Start Download"
    return None


def forecasts(console):
    folder = console.path("Weather")
    return sorted(name for name in os.listdir(folder) if name.endswith(".prognosis.grb"))


def download_peer(work, report, display=None):
    """The weather data centre answers a state poll with an HTTP error, with a text that is no document, with the state
    of another request, never answers the request, and vanishes in the middle of a download, also over a restart of
    the console. No crash and the tick goes on; what failed shows on the Data page; a state of another request is
    passed over; a request that could not reach the data centre stays ordered, and Continue Download brings the
    forecast once the data centre answers again."""
    trial = Trial(work, "download-peer", report, display)
    if not display:
        trial.note("skipped: it orders the forecast by clicks, and needs a display")
        return {"faults": [], "seen": trial.seen}
    state = os.path.join(work, "download-peer-centre")

    def set_up(console):
        subprocess.run([DATA_CENTRE, "configuration", console.path("Weather/DCAM/configuration.xml"), "--port",
                        str(DATA_CENTRE_PORT), "--check-interval", "2"], check=True, capture_output=True)
        subprocess.run([DATA_CENTRE, "subscription", console.path("Weather/Subscription/Subscription.xml")],
                       check=True, capture_output=True)

    def centre(*faults):
        arguments = ["serve", "--port", str(DATA_CENTRE_PORT), "--state", state, "--lifetime", "600", "--log",
                     os.path.join(work, "download-peer-centre.log")]
        for fault in faults:
            arguments += ["--fault", fault]
        return subprocess.Popen([DATA_CENTRE, *arguments], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    centre_log = os.path.join(work, "download-peer-centre.log")

    def posts():
        if not os.path.exists(centre_log):
            return 0
        with open(centre_log, encoding="utf-8", errors="replace") as log:
            return sum(1 for line in log if " POST " in f" {line}")

    def order(label):
        """Orders the forecast; False, with the fault noted, when the order did not reach the data centre."""
        sent = posts()
        missed = order_forecast(trial, console)
        if not trial.expect(missed is None, f"{label}: the order could not be placed: {missed} is not on the screen"):
            return False
        deadline = time.monotonic() + 40
        while time.monotonic() < deadline and posts() == sent:
            time.sleep(1)
        return trial.expect(posts() > sent, f"{label}: the order did not reach the data centre")

    def continue_download(label):
        trial.expect(click_text(trial, console, "Continue Download"), f"{label}: no Continue Download on the screen")

    console = trial.console(set_up)
    server = None
    try:
        for label, faults, expected, resumes in (
                ("an HTTP error", ["server-error=2"], PENDING, True),
                ("a state that is no document", ["malformed-state=2"], None, False),
                ("the state of another request", ["foreign-state=2"], COMPLETE, False),
                ("no answer to the request", ["silent"], PENDING, False)):
            server = centre(*faults)
            if not trial.start(console):
                return trial.finish(console)
            before = forecasts(console)
            if not order(label):
                trial.expect(console.switch_off(), f"{label}: the switch-off did not end with 0")
                server.kill()
                server.wait()
                continue
            shown = await_band(trial, console, label.split()[-1], [PENDING, COMPLETE, "error", "Error"], 75)
            text = band_text(trial, console, label.split()[-1])
            trial.note(f"the data centre gives {label}: the Data page says {text[:200]!r}")
            if expected == COMPLETE:
                # A state that names another request is passed over: the next poll follows this one's to its end.
                trial.expect(shown == COMPLETE and len(forecasts(console)) > len(before),
                             f"{label}: the download did not go on to its end")
            elif expected:
                # The data centre could not be reached: the link's reason shows, and the request stays ordered.
                trial.expect(shown == PENDING, f"{label}: the request is not offered to be continued")
            else:
                trial.expect(shown is not None and shown != COMPLETE, f"{label}: no error was shown")
            if resumes:
                continue_download(label)
                done = await_band(trial, console, "continued", [COMPLETE], 60)
                trial.expect(done == COMPLETE and len(forecasts(console)) > len(before),
                             f"{label}: Continue Download did not bring the forecast")
                trial.note(f"{label}: Continue Download brought {sorted(set(forecasts(console)) - set(before))}")
            trial.alive(console, f"after {label}")
            server.kill()
            server.wait()
            trial.expect(console.switch_off(), f"{label}: the switch-off did not end with 0")

        # Gone in the middle of the download, and back only after the console has been switched off and on.
        server = centre("slow=3")
        if not trial.start(console):
            return trial.finish(console)
        before = forecasts(console)
        order("gone mid-download")
        time.sleep(8)
        server.kill()
        server.wait()
        shown = await_band(trial, console, "vanished", [PENDING], 60)
        trial.expect(shown == PENDING, "the data centre gone mid-download: the request is not offered to be continued")
        trial.expect(console.switch_off(), "the switch-off with a download pending did not end with 0")
        kept = [name for name in ("Stored_Req.xml", "PendingRequest.xml")
                if os.path.exists(console.path("Weather/DCAM/" + name))]
        trial.expect("Stored_Req.xml" in kept, "the pending request was not kept over the switch-off")
        server = centre()
        if not trial.start(console):
            return trial.finish(console)
        click(trial, 59, 183)
        click(trial, 369, 1055)
        pending = await_band(trial, console, "kept", [PENDING], 20)
        trial.expect(pending == PENDING, "after the restart the download is not offered to be continued")
        continue_download("after the restart")
        done = await_band(trial, console, "resumed", [COMPLETE], 90)
        trial.expect(done == COMPLETE and len(forecasts(console)) > len(before),
                     "the download that the data centre left did not complete after the restart")
        trial.note(f"the data centre gone mid-download: \"{shown}\"; kept over the switch-off in {kept}; after the "
                   f"restart Continue Download brought {sorted(set(forecasts(console)) - set(before))}")
        return trial.finish(console)
    finally:
        if server and server.poll() is None:
            server.kill()
            server.wait()


TRIALS = {
    "download-peer": download_peer,
    "station-peer": station_peer,
    "routing-peer": routing_peer,
    "radar-peer": radar_peer,
    "planner-peer": planner_peer,
    "chartsync-peer": chartsync_peer,
}
