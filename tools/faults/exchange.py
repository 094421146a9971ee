"""Kills the console while it takes in the answers of the weather-routing service: half of the kills at a random moment
of its first 20 s, the other half a random 0 to 40 ms after an answer has begun to leave the exchange folder. After
each kill it checks that no answer was lost: every request sent is still awaited with its answer findable, or was put
aside, or its route is stored; the files are whole; and the next start needs no hand."""

import os
import random
import re
import signal
import subprocess
import threading
import time

from console import BIN, Console, stored_routes, user_rows

GUID = re.compile(r"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
REQUESTS_A_START = 1
LAST_MOMENT = 20  # s after the start; the first look comes 10 s after it


class ExchangeKills:
    def __init__(self, work, report, kills):
        self.work = work
        self.report = report
        self.kills = kills
        self.faults = []
        self.exchange = os.path.join(work, "exchange-kills-folder")
        self.sizes = {}      # id: the size of the response that the service wrote
        self.imported = set()
        self.counts = {"requests": 0, "kills after an answer began to leave": 0, "answers stored": 0,
                       "answers put aside": 0, "answers found cut short and taken up again": 0,
                       "routes stored twice": 0}
        self._stop = threading.Event()

    def fault(self, cycle, text):
        self.faults.append(f"kill {cycle}: {text}")
        self.report(f"  FAULT at kill {cycle}: {text}")

    def serve(self):
        """The service answers each request once: a request is taken away as soon as its answer stands beside it, so
        that it is not answered again once the console has moved the answer."""
        while not self._stop.is_set():
            for name in os.listdir(self.exchange):
                if not name.endswith(".req"):
                    continue
                id_ = name[:-4]
                response = os.path.join(self.exchange, id_ + ".rsp")
                if os.path.exists(os.path.join(self.exchange, id_ + ".prc")) and os.path.exists(response):
                    self.sizes[id_] = os.path.getsize(response)
                    os.remove(os.path.join(self.exchange, name))
            self._stop.wait(0.02)

    def state(self, console):
        routing = console.path("Routing")
        failed = os.path.join(routing, "failed")
        try:
            with open(os.path.join(routing, "requests.txt"), "rb") as file:
                outstanding = file.read()
        except OSError:
            outstanding = b""
        return {
            "outstanding": outstanding,
            "exchange": set(os.listdir(self.exchange)),
            "routing": {name: os.path.getsize(os.path.join(routing, name)) for name in os.listdir(routing)
                        if os.path.isfile(os.path.join(routing, name))},
            "failed": set(os.listdir(failed)) if os.path.isdir(failed) else set(),
            "routes": stored_routes(user_rows(console.folder)),
        }

    def check(self, cycle, seen, known):
        text = seen["outstanding"]
        if text and (not text.endswith(b"\r\n") or
                     not all(GUID.match(line) for line in text.decode("latin-1").split("\r\n")[:-1])):
            return self.fault(cycle, f"Routing/requests.txt is not whole: {text[-80:]!r}")
        outstanding = set(text.decode("latin-1").split())
        for id_ in known:
            in_exchange = {suffix for suffix in (".prc", ".rsp") if id_ + suffix in seen["exchange"]}
            in_routing = {suffix for suffix in (".prc", ".rsp") if id_ + suffix in seen["routing"]}
            put_aside = id_ + ".rsp" in seen["failed"] or id_ + ".prc" in seen["failed"]
            if put_aside:
                self.fault(cycle, f"the answer {id_} was put aside")
            elif id_ in outstanding:
                if not (in_exchange or in_routing or id_ + ".req" in seen["exchange"]):
                    self.fault(cycle, f"the answer {id_}, still awaited, is nowhere")
                if in_routing:
                    self.counts["answers found cut short and taken up again"] += 1
            elif in_routing != {".prc", ".rsp"}:
                self.fault(cycle, f"the answer {id_}, no longer awaited, is neither stored nor put aside "
                                  f"(Routing has {sorted(in_routing)}, the exchange {sorted(in_exchange)})")
            else:
                if seen["routing"][id_ + ".rsp"] != self.sizes.get(id_, seen["routing"][id_ + ".rsp"]):
                    self.fault(cycle, f"the response of {id_} is not whole in Routing")
                self.imported.add(id_)
        routes = [route for route in seen["routes"].values()]
        if len(routes) - self.first_routes < len(self.imported):
            self.fault(cycle, f"{len(self.imported)} answers were stored, but only "
                              f"{len(routes) - self.first_routes} routes came of them")
        self.counts["routes stored twice"] = max(self.counts["routes stored twice"],
                                                 len(routes) - self.first_routes - len(self.imported))

    def run(self):
        os.makedirs(self.exchange, exist_ok=True)
        console = Console(os.path.join(self.work, "exchange-kills"),
                          log_path=os.path.join(self.work, "exchange-kills.log"))

        def set_up(made):
            with open(made.path("SWRouting.ini"), "wb") as file:
                file.write(b"[Settings]\r\nEnabled=1\r\nPellmastDir=%s\r\n" % self.exchange.encode())
        console.make(set_up)
        console.sail()
        self.first_routes = len(stored_routes(user_rows(console.folder)))
        service = subprocess.Popen([os.path.join(BIN, "routingservice"), "--folder", self.exchange, "--poll", "100",
                                    "--lifetime", "86400"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        feeder = threading.Thread(target=self.serve, daemon=True)
        feeder.start()
        known = set()
        begun = time.monotonic()
        try:
            for cycle in range(1, self.kills + 1):
                for _ in range(REQUESTS_A_START):
                    made = subprocess.run([os.path.join(BIN, "faults"), "routing-request", self.exchange,
                                           console.path("Routing")], capture_output=True, text=True, check=True)
                    known.add(made.stdout.strip())
                    self.counts["requests"] += 1
                started = time.monotonic()
                console.start()
                if not console.ready():
                    self.fault(cycle, "the start needed a hand:\n" + console.log()[-2000:])
                    break
                on_leaving = random.random() < 0.5
                moment = random.uniform(max(time.monotonic() - started, 0), LAST_MOMENT)
                waiting = {name for name in os.listdir(self.exchange) if name.endswith(".prc")}
                while time.monotonic() - started < (LAST_MOMENT if on_leaving else moment):
                    if on_leaving and waiting - set(os.listdir(self.exchange)):
                        time.sleep(random.uniform(0, 0.04))
                        self.counts["kills after an answer began to leave"] += 1
                        break
                    if on_leaving:
                        waiting |= {name for name in os.listdir(self.exchange) if name.endswith(".prc")}
                    time.sleep(0.004 if on_leaving else 0.05)
                os.kill(console.process.pid, signal.SIGSTOP)
                seen = self.state(console)
                console.kill()
                self.check(cycle, seen, known)
                if cycle % 20 == 0:
                    self.report(f"  {cycle} kills, {len(self.faults)} faults, {len(self.imported)} answers stored, "
                                f"{time.monotonic() - begun:.0f} s")
        finally:
            self._stop.set()
            service.kill()
            service.wait()
            console.stop_all()
        self.counts["answers stored"] = len(self.imported)
        self.counts["answers put aside"] = sum(1 for id_ in known if os.path.exists(
            os.path.join(console.path("Routing/failed"), id_ + ".rsp")))
        return {"kills": self.kills, "counts": self.counts, "faults": self.faults}
