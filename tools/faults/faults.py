#!/usr/bin/env python3
"""Puts a running console through faults: kills, a full disk, a read-only folder, a damaged cell, an unplugged port, a
peer that never reads, garbage on every input, a clock that jumps, and peers that fall silent, answer garbage or
vanish. Prints what each trial saw; exit 1 on a fault."""

import argparse
import json
import os
import random
import shutil
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from console import ROOT, Console  # noqa: E402
from archives import ArchiveKills  # noqa: E402
from kills import KillTrial  # noqa: E402
from exchange import ExchangeKills  # noqa: E402
from repair import RepairKills, StartRepairKills  # noqa: E402
from planner_kills import PlannerKills  # noqa: E402
from weather_kills import ReportKills, TakeInKills, WeatherKills  # noqa: E402
import trials  # noqa: E402
import peers  # noqa: E402
import disks  # noqa: E402

# The trials that kill a worker or a console of their own, each made of (work folder, report, kills).
KILL_TRIALS = {"archive-kills": ArchiveKills, "exchange-kills": ExchangeKills, "repair-kills": RepairKills,
               "start-repair-kills": StartRepairKills, "planner-kills": PlannerKills, "weather-kills": WeatherKills,
               "report-kills": ReportKills, "takein-kills": TakeInKills}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--kills", type=int, default=200, help="how many times to kill (default 200)")
    parser.add_argument("--only", nargs="*", default=[], help="run only these trials: kills " +
                        " ".join([*KILL_TRIALS, *trials.TRIALS, *peers.TRIALS, *disks.TRIALS]))
    parser.add_argument("--display", default=os.environ.get("DISPLAY", ""),
                        help="an X display of your own for the kill trial, which presses keys")
    parser.add_argument("--work", default=os.path.join(ROOT, "build", "faults"), help="where the consoles are made")
    parser.add_argument("--results", help="write the results as JSON to this file")
    parser.add_argument("--seed", type=int, default=int(time.time()), help="for the random moments, to repeat a run")
    arguments = parser.parse_args()
    random.seed(arguments.seed)
    print(f"seed {arguments.seed}", flush=True)

    shutil.rmtree(arguments.work, ignore_errors=True)
    os.makedirs(arguments.work)
    results = {}
    others = {**trials.TRIALS, **peers.TRIALS, **disks.TRIALS}
    chosen = arguments.only or ["kills", *KILL_TRIALS, *others]
    for name in chosen:
        print(f"== {name}", flush=True)
        begun = time.monotonic()
        try:
            if name in KILL_TRIALS:
                outcome = KILL_TRIALS[name](arguments.work, lambda text: print(text, flush=True), arguments.kills).run()
            elif name == "kills":
                if not arguments.display:
                    print("  skipped: it needs --display (an Xvfb of your own) to press keys", flush=True)
                    continue
                outcome = KillTrial(arguments.work, arguments.display, arguments.kills,
                                    lambda text: print(text, flush=True)).run()
            else:
                outcome = others[name](arguments.work, lambda text: print(text, flush=True), arguments.display or None)
        finally:
            for console in Console.made:
                console.stop_all()
            Console.made.clear()
        outcome["seconds"] = round(time.monotonic() - begun)
        results[name] = outcome
        print(json.dumps(outcome, indent=1), flush=True)

    faults = {name: outcome["faults"] for name, outcome in results.items() if outcome["faults"]}
    if arguments.results:
        with open(arguments.results, "w") as file:
            json.dump(results, file, indent=1)
    print("faults:" if faults else "no faults", json.dumps(faults, indent=1) if faults else "")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
