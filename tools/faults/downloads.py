"""Kills the console while a forecast that it ordered from the weather data centre is taken in: the link fetches the
files into DCAM/Incoming, the manager moves them into Weather, writes their descriptions (winfo) and keeps the
request in PrevRequest.xml; at a switch-off a request under way is stored for the next start. Half of the kills come
0 to 300 ms after the first file has arrived, the other half at a random moment of the 12 s after Start Download.
After each kill every forecast, description and request document is whole, no forecast that was registered is gone,
and the next start needs no hand."""

import os
import random
import signal
import subprocess
import time

from console import Console
from peers import DATA_CENTRE, DATA_CENTRE_PORT, order_forecast
from trials import Trial


def whole_document(content):
    """A document of the data centre's link: UTF-16 behind its byte-order mark, whose last tag closes its root."""
    if not content.startswith(b"\xff\xfe"):
        return False
    try:
        text = content[2:].decode("utf-16-le").rstrip()
    except UnicodeDecodeError:
        return False
    lines = [line for line in text.splitlines() if line.strip()]
    if len(lines) < 2:
        return False
    root = lines[1].strip().lstrip("<").split()[0].rstrip(">/")
    return text.endswith(f"</{root}>") or lines[1].strip().endswith("/>") and len(lines) == 2


class DownloadKills:
    def __init__(self, work, report, kills, display):
        self.work = work
        self.report = report
        self.kills = kills
        self.display = display
        self.faults = []
        self.registered = {}  # forecast file: its size
        self.counts = {"kills after a file arrived": 0, "forecasts registered": 0, "starts that found a request "
                       "pending": 0}

    def fault(self, cycle, text):
        self.faults.append(f"kill {cycle}: {text}")
        self.report(f"  FAULT at kill {cycle}: {text}")

    def check(self, cycle, console):
        weather = console.path("Weather")
        for folder in ("DCAM", "winfo", "Subscription"):
            path = os.path.join(weather, folder)
            for name in os.listdir(path) if os.path.isdir(path) else ():
                if name.endswith((".xml", ".winfo")):
                    with open(os.path.join(path, name), "rb") as file:
                        if not whole_document(file.read()):
                            self.fault(cycle, f"Weather/{folder}/{name} is not whole")
        for name in os.listdir(os.path.join(weather, "winfo")) if os.path.isdir(os.path.join(weather, "winfo")) else ():
            grib = name[:-len(".winfo")] + ".prognosis.grb"
            if not os.path.exists(os.path.join(weather, grib)):
                grib = next((other for other in os.listdir(weather) if other.startswith(name[:-len(".winfo")])), grib)
            if os.path.exists(os.path.join(weather, grib)):
                self.registered.setdefault(grib, os.path.getsize(os.path.join(weather, grib)))
            else:
                self.fault(cycle, f"{name} describes a forecast that is not there")
        for grib, size in self.registered.items():
            path = os.path.join(weather, grib)
            if not os.path.exists(path):
                self.fault(cycle, f"the registered forecast {grib} is gone")
            elif os.path.getsize(path) != size or size != self.reference:
                self.fault(cycle, f"the registered forecast {grib} is not whole ({os.path.getsize(path)} bytes, "
                                  f"not {self.reference})")

    def run(self):
        trial = Trial(self.work, "download-kills", self.report, self.display)
        if not self.display:
            return {"kills": 0, "faults": [], "seen": ["skipped: it orders forecasts by clicks, and needs a display"]}
        state = os.path.join(self.work, "download-kills-centre")
        grib = os.path.join(os.environ.get("KESTROVA_TEST_DATA", ""), "grib")
        centre_arguments = ["serve", "--port", str(DATA_CENTRE_PORT), "--state", state, "--lifetime", "86400",
                            "--steps", "0,50,100"] + (["--grib-folder", grib] if os.path.isdir(grib) else [])
        centre = subprocess.Popen([DATA_CENTRE, *centre_arguments], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        console = Console(os.path.join(self.work, "download-kills"),
                          log_path=os.path.join(self.work, "download-kills.log"))

        def set_up(made):
            subprocess.run([DATA_CENTRE, "configuration", made.path("Weather/DCAM/configuration.xml"), "--port",
                            str(DATA_CENTRE_PORT), "--check-interval", "1"], check=True, capture_output=True)
            subprocess.run([DATA_CENTRE, "subscription", made.path("Weather/Subscription/Subscription.xml")],
                           check=True, capture_output=True)
        console.make(set_up)
        console.sail()
        weather = console.path("Weather")
        begun = time.monotonic()
        try:
            # A whole download first, for the size of a whole forecast.
            console.start(self.display)
            if not console.ready():
                return {"kills": 0, "faults": ["the console did not come up"]}
            order_forecast(trial, console)
            deadline = time.monotonic() + 60
            winfo = os.path.join(weather, "winfo")
            while time.monotonic() < deadline and not (os.path.isdir(winfo) and os.listdir(winfo)):
                time.sleep(0.5)
            time.sleep(2)
            whole = [name for name in os.listdir(weather) if name.endswith(".prognosis.grb")]
            if not whole:
                return {"kills": 0, "faults": ["a whole download brought no forecast"]}
            self.reference = os.path.getsize(os.path.join(weather, whole[0]))
            console.kill()
            self.check(0, console)
            for cycle in range(1, self.kills + 1):
                console.start(self.display)
                if not console.ready():
                    self.fault(cycle, "the start needed a hand:\n" + console.log()[-2000:])
                    break
                order_forecast(trial, console)
                ordered = time.monotonic()
                on_arrival = random.random() < 0.5
                moment = random.uniform(0, 12)
                incoming = console.path("Weather/DCAM/Incoming")
                before = set(os.listdir(weather))
                while time.monotonic() - ordered < (20 if on_arrival else moment):
                    if on_arrival and ((os.path.isdir(incoming) and os.listdir(incoming)) or
                                       set(os.listdir(weather)) - before):
                        time.sleep(random.uniform(0, 0.3))
                        self.counts["kills after a file arrived"] += 1
                        break
                    time.sleep(0.005 if on_arrival else 0.05)
                os.kill(console.process.pid, signal.SIGSTOP)
                self.check(cycle, console)
                console.kill()
                if cycle % 5 == 0:
                    self.report(f"  {cycle} kills, {len(self.faults)} faults, {len(self.registered)} forecasts "
                                f"registered, {time.monotonic() - begun:.0f} s")
        finally:
            centre.kill()
            centre.wait()
            console.stop_all()
        self.counts["forecasts registered"] = len(self.registered)
        return {"kills": self.kills, "counts": self.counts, "faults": self.faults,
                "size of a whole forecast": self.reference}


