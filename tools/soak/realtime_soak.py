#!/usr/bin/env python3
"""Runs the real main program in real time with a crowd of AIS targets and the radar overlay, and watches it only from
outside.

The program runs on the display that DISPLAY names, on a fresh console with the voyage of voyagesim, which sends own
ship's sentences and the crowd's over loopback, and the simulated radar, which transmits the echoes of the charts'
land from own ship's place (read from the console's RMC) to the console's radar overlay, also on loopback. Every second this samples /proc for its memory, descriptors and
threads; every 10 ms the main thread's time on a processor and waiting for one, to the nanosecond; and it timestamps
each RMC sentence that the console sends to a pty on COM2 after each own-ship pass. While the main thread runs, or
waits to run, without a pause, no timer of its event loop fires: such a stretch over 100 ms holds a tick up.
Prints a Markdown report; exit 1 when memory or descriptors grew after the warm-up, or the main thread ran for over
100 ms without a pause.
"""
import argparse
import os
import re
import select
import signal
import statistics
import subprocess
import sys
import time
from pathlib import Path

from soak_verdict import RESIDENT_SLACK_KB, RISES_FOR_GROWTH, Verdict

ROOT = Path(__file__).resolve().parents[2]
BIN = ROOT / "build" / "bin"
XMIT_RMC = 4
PASS_MS = 1000
LATE_MS = 100
SAMPLE_S = 0.01
SHARE_WINDOW_MS = 100
CONSOLE_ADDRESS = "127.0.0.1"
RADAR_ADDRESS = "127.0.0.200"
# A pass a tick late is put down to a held main thread when a stretch of this much lay between it and the one before.
HELD_LATE_MS = 50
STOP_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
# Qt's name for its thread pool's workers, of which it starts as many as the processors that the program may use.
POOL_THREAD_NAME = "Thread (pooled)"
PROFILE_HZ = 499
PROFILE_STACK_BYTES = 16384


def set_key(path, section, key, value):
    """Sets a key of an ini file in place, keeping the rest of it as it is."""
    text = path.read_bytes().decode("cp1252")
    header = re.search(rf"(?im)^\[{re.escape(section)}\][^\n]*\n", text)
    line = f"{key}={value}\r\n"
    if not header:
        text += f"\r\n[{section}]\r\n{line}"
    else:
        end = re.search(r"(?m)^\[", text[header.end() :])
        body_end = header.end() + end.start() if end else len(text)
        body = text[header.end() : body_end]
        existing = re.search(rf"(?im)^{re.escape(key)}[ \t]*=.*\n?", body)
        body = body[: existing.start()] + line + body[existing.end() :] if existing else line + body
        text = text[: header.end()] + body + text[body_end:]
    path.write_bytes(text.encode("cp1252"))


def proc_gauge(pid):
    gauge = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            name, _, value = line.partition(":")
            if name in ("VmRSS", "Threads"):
                gauge[name] = int(value.split()[0])
    files = sockets = wake_ups = 0
    gauge["pool"] = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                gauge["pool"] += comm.read().strip() == POOL_THREAD_NAME
        except OSError:
            continue  # It ended meanwhile.
    open_now = {}
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        open_now[int(fd)] = target
        if target.startswith("/"):
            files += 1
        elif target.startswith("socket:"):
            sockets += 1
        elif target == "anon_inode:[eventfd]":
            wake_ups += 1
    gauge.update(files=files, sockets=sockets, files_sockets=files + sockets, wake_ups=wake_ups, open=open_now)
    return gauge


def socket_names(pid):
    """What each socket of the program is, by its inode: the protocol and its addresses, from /proc/<pid>/net."""
    names = {}
    for protocol in ("tcp", "tcp6", "udp", "udp6", "unix", "netlink"):
        try:
            with open(f"/proc/{pid}/net/{protocol}") as table:
                table.readline()
                for line in table:
                    fields = line.split()
                    if protocol == "unix":
                        inode, path = fields[6], fields[7] if len(fields) > 7 else "(unnamed)"
                        names[inode] = f"unix {path}"
                    elif protocol == "netlink":
                        names[fields[-1]] = f"netlink {fields[1]}"
                    elif len(fields) > 9:
                        names[fields[9]] = f"{protocol} {hex_address(fields[1])} to {hex_address(fields[2])}"
        except OSError:
            continue
    return names


def hex_address(field):
    address, _, port = field.partition(":")
    if len(address) == 8:
        host = ".".join(str(int(address[i : i + 2], 16)) for i in (6, 4, 2, 0))
    else:
        host = "[" + address + "]"
    return f"{host}:{int(port, 16)}"


def describe(pid, target, sockets):
    if target.startswith("socket:["):
        return f"{target} {sockets.get(target[8:-1], '(gone)')}"
    return target


def log_descriptors(log, pid, minute, before, after):
    """Writes the descriptors that were opened or closed since the sample before, so that a change in the count can
    be told apart: a file written now and then, a socket of a link, or one that is never closed."""
    opened = {fd: t for fd, t in after.items() if before.get(fd) != t}
    closed = {fd: t for fd, t in before.items() if after.get(fd) != t}
    if not opened and not closed:
        return
    sockets = socket_names(pid) if any(t.startswith("socket:") for t in opened.values()) else {}
    lines = [f"+ {fd} {describe(pid, t, sockets)}" for fd, t in sorted(opened.items())]
    lines += [f"- {fd} {t}" for fd, t in sorted(closed.items())]
    log.write(f"minute {minute:.2f}, {len(after)} open: " + "; ".join(lines) + "\n")
    log.flush()


def write_samples(path, samples):
    """The figures of each second, for judging a run again; what was open is in the descriptors' log."""
    with open(path, "w") as out:
        out.write("t,resident_kb,threads,pool_threads,files,sockets,wake_ups\n")
        for s in samples:
            out.write(f"{s['t']:.2f},{s['VmRSS']},{s['Threads']},{s['pool']},{s['files']},{s['sockets']},"
                      f"{s['wake_ups']}\n")


def main_thread_ms(pid):
    """Milliseconds that the main thread has spent on a processor, and waiting in the run queue for one."""
    with open(f"/proc/{pid}/task/{pid}/schedstat") as schedstat:
        running, waiting, _ = schedstat.read().split()
    return int(running) / 1e6, int(waiting) / 1e6


def percentile(values, percent):
    if not values:
        return 0
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, int(round(percent / 100 * len(ordered) + 0.5)) - 1))]


def busy_shares(busy):
    """The main thread's share of each window of SHARE_WINDOW_MS on a processor, in per cent."""
    shares = []
    running = wall = 0.0
    for _, ran, _, elapsed in busy:
        running += ran
        wall += elapsed
        if wall >= SHARE_WINDOW_MS:
            shares.append(min(100.0, running / wall * 100))
            running = wall = 0.0
    return shares


def held_part(stretch, ran, waited, wall):
    """Adds to a stretch the part of a sample beside it in which the thread was still, or already, held."""
    held = min(wall, ran + waited)
    stretch[0] += held
    stretch[1] += min(ran, held)
    stretch[2] += held - min(ran, held)


def held_stretches(busy):
    """Runs of samples in which the main thread never paused: (length, running, waiting, when it began), all ms.

    A sample counts when the thread ran or waited to run for nearly all of it. The samples on either side count for
    as long as the thread was held in them, so that a stretch is as long as what held it, give or take a millisecond.
    """
    stretches = []
    current = None
    before = (0.0, 0.0, 0.0)
    for t, ran, waited, wall in busy:
        if wall > 0 and ran + waited >= 0.9 * wall:
            if not current:
                current = [0.0, 0.0, 0.0, t - wall / 1000]
                held_part(current, *before)
            current[0] += wall
            # The clocks are read one after the other, so a sample may seem to hold a little more than its length.
            current[1] += min(ran, wall)
            current[2] += max(0.0, min(waited, wall - ran))
        elif current:
            held_part(current, ran, waited, wall)
            stretches.append(tuple(current))
            current = None
        before = (ran, waited, wall)
    if current:
        stretches.append(tuple(current))
    return stretches


def floor(samples, key, start, end):
    values = [s[key] for s in samples if start <= s["t"] < end]
    return min(values) if values else 0


def most(samples, key, start, end):
    values = [s[key] for s in samples if start <= s["t"] < end]
    return max(values) if values else 0


def rmc_place(line):
    """Latitude, longitude and course made good of an RMC sentence, in degrees; None when it has no fix."""
    fields = line.decode("ascii", "replace").split("*")[0].split(",")
    try:
        if len(fields) < 9 or fields[2] != "A":
            return None
        lat = int(fields[3][:2]) + float(fields[3][2:]) / 60
        lon = int(fields[5][:3]) + float(fields[5][3:]) / 60
        course = float(fields[8]) if fields[8] else 0.0
    except ValueError:
        return None
    return (-lat if fields[4] == "S" else lat, -lon if fields[6] == "W" else lon, course)


def write_follow(path, place):
    """Where the radar is, for radarsim --follow: written whole, then put in place."""
    part = path.with_suffix(".new")
    part.write_text(f"{place[0]:.6f} {place[1]:.6f} {place[2]:.1f}\n")
    os.replace(part, path)


def prepare(home, cells, port, radar_port):
    subprocess.run([ROOT / "scripts" / "new-console", home, *cells], check=True, stdout=subprocess.DEVNULL)
    environment = dict(os.environ, KESTROVA_HOME=str(home))
    subprocess.run([BIN / "voyagesim", "--prepare", "--port", str(port)], check=True, env=environment)
    master, slave = os.openpty()
    os.set_blocking(master, False)
    set_key(home / "Platform.ini", "Serial", "COM2", os.ttyname(slave))
    set_key(home / "Kestrova.ini", "NmeaPort", "port_active_2", 1)
    set_key(home / "Kestrova.ini", "NmeaPort", "port_xmit_2", XMIT_RMC)
    if radar_port:
        for key, value in (("Address", CONSOLE_ADDRESS), ("Mask", "255.0.0.0"), ("EchoGroup", CONSOLE_ADDRESS)):
            set_key(home / "Platform.ini", "Radar", key, value)
        set_key(home / "Platform.ini", "Radar", "BasePort", radar_port)
        set_key(home / "Kestrova.ini", "Setup", "radar_overlay", 1)
        set_key(home / "Kestrova.ini", "Setup", "radar_hicol", 1)
    return master, slave, environment


def run(args):
    home = Path(args.home).resolve()
    if home.exists():
        subprocess.run(["rm", "-rf", str(home)], check=True)
    master, slave, environment = prepare(home, args.cells, args.port, args.radar_port)
    log = open(home.parent / f"{home.name}.log", "wb")
    program = sender = radar = profiler = None
    exit_code = None
    samples, arrivals, busy = [], [], []
    descriptors = open(home.parent / f"{home.name}.descriptors", "w")
    received = b""
    last_cpu = None
    try:
        program = subprocess.Popen([BIN / "helmdeck", "/NOSPLASH"], env=environment, stdout=log, stderr=log)
        sender = subprocess.Popen(
            [BIN / "voyagesim", "--port", str(args.port), "--crowd", str(args.crowd)],
            env=environment,
            stdout=subprocess.DEVNULL,
            stderr=log,
        )
        follow = home.parent / f"{home.name}.radar-place"
        if args.radar_port:
            write_follow(follow, (0.0, 0.0, 0.0))
            radar = subprocess.Popen(
                [BIN / "radarsim", "--address", RADAR_ADDRESS, "--mask", "255.0.0.0", "--echo-to", CONSOLE_ADDRESS,
                 "--base-port", str(args.radar_port), "--follow", str(follow), "--seconds", str(args.minutes * 60 + 120),
                 "--log", "/dev/null"],
                env=environment,
                stdout=subprocess.DEVNULL,
                stderr=log,
            )
        start = time.monotonic()
        next_gauge = start
        while time.monotonic() - start < args.minutes * 60:
            if program.poll() is not None:
                print(f"helmdeck ended by itself, with {program.returncode}", file=sys.stderr)
                break
            ready, _, _ = select.select([master], [], [], SAMPLE_S)
            now = time.monotonic()
            if ready:
                try:
                    received += os.read(master, 65536)
                except BlockingIOError:
                    pass
                while b"\n" in received:
                    line, received = received.split(b"\n", 1)
                    if b"RMC," in line:
                        arrivals.append(now)
                        place = rmc_place(line) if radar else None
                        if place:
                            write_follow(follow, place)
            if args.profile and not profiler and now - start >= args.warm_up * 60:
                profiler = start_profile(args.profile, program.pid)
            running, waiting = main_thread_ms(program.pid)
            if last_cpu is not None:
                busy.append((now, running - last_cpu[1], waiting - last_cpu[2], (now - last_cpu[0]) * 1000))
            last_cpu = (now, running, waiting)
            if now >= next_gauge:
                next_gauge += 1
                gauge = proc_gauge(program.pid)
                gauge["t"] = now - start
                log_descriptors(descriptors, program.pid, gauge["t"] / 60, samples[-1]["open"] if samples else {},
                                gauge["open"])
                samples.append(gauge)
    finally:
        # A second request to end must not cut the ending of the programs short.
        for number in STOP_SIGNALS:
            signal.signal(number, signal.SIG_IGN)
        if profiler:
            profiler.send_signal(signal.SIGINT)
            profiler.wait(timeout=120)
        for child in (sender, radar, program):
            if child:
                child.send_signal(signal.SIGTERM)
        if program:
            try:
                exit_code = program.wait(timeout=30)
            except subprocess.TimeoutExpired:
                program.kill()
                exit_code = "killed after 30 s"
        for child in (sender, radar):
            if child:
                try:
                    child.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait()
        os.close(master)
        os.close(slave)
        descriptors.close()
        write_samples(home.parent / f"{home.name}.samples.csv", samples)
    return report(args, samples, arrivals, busy, exit_code, start)


def start_profile(path, pid):
    """perf on the console's main thread, on the monotonic clock that the holds are timed by."""
    return subprocess.Popen(
        ["perf", "record", "--quiet", "-k", "CLOCK_MONOTONIC", "-F", str(PROFILE_HZ), "--call-graph",
         f"dwarf,{PROFILE_STACK_BYTES}", "-t", str(pid), "-o", str(path)],
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )


def profiled_calls(path, began, length_ms):
    """What the main thread ran in a stretch, from the profile: of the samples in our own code, how many were in each
    function of ours innermost, and how many had it anywhere on their stack."""
    script = subprocess.run(
        ["perf", "script", "-i", str(path), "--time", f"{began:.6f},{began + length_ms / 1000:.6f}", "-F", "ip,sym"],
        capture_output=True,
        text=True,
    ).stdout
    inner, anywhere, count = {}, {}, 0
    for sample in script.split("\n\n"):
        ours = [m.group(1).strip() for m in re.finditer(r"^\s*[0-9a-f]+ (kestrova::[^\n]*?)(?:\+0x[0-9a-f]+)?$",
                                                          sample, re.M)]
        if not ours:
            continue
        count += 1
        inner[ours[0]] = inner.get(ours[0], 0) + 1
        for name in set(ours):
            anywhere[name] = anywhere.get(name, 0) + 1
    return count, inner, anywhere


def tell_profile(path, held, start):
    print(f"\nWhat held the main thread over {LATE_MS} ms, from its profile ({PROFILE_HZ} samples a second on a "
          f"processor): of the samples in our own code, the functions they were in innermost, and those on their "
          f"stacks the most:")

    def top(table, n):
        return "; ".join(f"{count} {name}" for name, count in sorted(table.items(), key=lambda i: -i[1])[:n])

    for length, _, _, began in sorted(held, key=lambda stretch: stretch[3]):
        if length <= LATE_MS:
            continue
        count, inner, anywhere = profiled_calls(path, began, length)
        print(f"- {length:.0f} ms at minute {(began - start) / 60:.1f}, {count} samples: innermost {top(inner, 4)}; "
              f"on the stack {top(anywhere, 10)}.")


class Stopped(Exception):
    """The run was asked to end before its time: it ends its programs and reports nothing."""


def stop(number, _frame):
    raise Stopped(number)


def late_passes(arrivals, start, warm, held):
    """The passes that came over a tick late, each with the longest hold of the main thread since the pass before it,
    and whether the interval before or after it was as much short: then the passes only stepped from one tick to the
    next, as they do when the fixes come within a few milliseconds of a tick."""
    late = []
    pairs = [(a, b) for a, b in zip(arrivals, arrivals[1:]) if a - start >= warm]
    for i, (a, b) in enumerate(pairs):
        interval = (b - a) * 1000
        if interval <= PASS_MS + LATE_MS:
            continue
        longest = max((s[0] for s in held if s[3] < b and s[3] + s[0] / 1000 > a), default=0.0)
        neighbours = [(d - c) * 1000 for c, d in pairs[max(0, i - 1) : i] + pairs[i + 1 : i + 2]]
        stepped = any(n < PASS_MS - (interval - PASS_MS) / 2 for n in neighbours)
        late.append((interval, longest, stepped, a - start))
    return late


def extra_descriptors(samples, first, last):
    """The kinds of descriptor that the fullest sample of the last window held more of than any of the first."""
    def kind(target):
        return target.split("[")[0] if target.startswith(("socket:", "anon_inode:", "pipe:")) else target

    def counts(sample):
        held = {}
        for target in sample["open"].values():
            held[kind(target)] = held.get(kind(target), 0) + 1
        return held

    before = {}
    for s in samples:
        if first[0] <= s["t"] < first[1]:
            for what, count in counts(s).items():
                before[what] = max(before.get(what, 0), count)
    fullest = max((s for s in samples if last[0] <= s["t"] < last[1]), key=lambda s: s["files_sockets"], default=None)
    if fullest is None:
        return []
    return [f"{what} ({count - before.get(what, 0)} more)" for what, count in sorted(counts(fullest).items())
            if count > before.get(what, 0)]


def report(args, samples, arrivals, busy, exit_code, start):
    duration = samples[-1]["t"] if samples else 0
    warm = args.warm_up * 60
    window = args.window * 60
    first = (warm, warm + window)
    last = (duration - window, duration + 1)
    intervals = [(b - a) * 1000 for a, b in zip(arrivals, arrivals[1:]) if a - start >= warm]
    lateness = [max(0.0, i - PASS_MS) for i in intervals]
    after_warm_up = [sample for sample in busy if sample[0] - start >= warm]
    shares = busy_shares(after_warm_up)
    held = held_stretches(after_warm_up)
    longest = max(held, default=(0.0, 0.0, 0.0, start), key=lambda stretch: stretch[1])
    slow = sum(1 for stretch in held if stretch[1] > LATE_MS)

    pool_bound = len(os.sched_getaffinity(0))
    verdict = Verdict(samples, warm, window, pool_bound)
    resident_growth = verdict.resident_growth
    resident_flat, files_flat, threads_flat = verdict.resident_flat, verdict.files_flat, verdict.threads_flat
    late = sum(1 for value in lateness if value > LATE_MS)
    late_list = late_passes(arrivals, start, warm, held)
    late_held = [p for p in late_list if p[1] >= HELD_LATE_MS]
    late_stepped = [p for p in late_list if p[1] < HELD_LATE_MS and p[2]]
    on_time = slow == 0 and bool(intervals)

    def row(what, key, flat, judged, scale=1):
        a = (floor(samples, key, *first) * scale, most(samples, key, *first) * scale)
        b = (floor(samples, key, *last) * scale, most(samples, key, *last) * scale)
        series = ", ".join(f"{value * scale:.1f}" if scale != 1 else str(value) for value in judged)
        print(f"| {what} | {a[0]:.1f} to {a[1]:.1f} | {b[0]:.1f} to {b[1]:.1f} | {series} | "
              f"{'flat' if flat else 'GROWS'} |")

    radar = f" and the radar overlay" if args.radar_port else ""
    print(f"## {duration / 60:.1f} minutes in real time with {args.crowd} AIS targets{radar}\n")
    print(f"| figure | minutes {args.warm_up} to {args.warm_up + args.window} | last {args.window} minutes | "
          f"in each {args.window} minutes after the warm-up | verdict |")
    print("|---|---:|---:|---|---|")
    row("resident, MB (floors)", "VmRSS", resident_flat, verdict.floors("VmRSS"), 1 / 1024)
    row("files and sockets open (highs, journals apart)", "files_sockets", files_flat, verdict.highs("counted"))
    row("event descriptors beside the pool's (event loops, radar link sockets; highs)", "wake_ups_beside_pool",
        files_flat, verdict.highs("wake_ups_beside_pool"))
    row("threads beside the pool's (floors)", "threads_beside_pool", threads_flat, verdict.floors("threads_beside_pool"))
    row(f"Qt's thread pool's workers (highs; at most {pool_bound})", "pool", verdict.pool_flat, verdict.highs("pool"))
    print()
    print("| after the warm-up | median | 99th | 99.9th | most | count |")
    print("|---|---:|---:|---:|---:|---:|")
    print(
        f"| RMC interval, ms | {percentile(intervals, 50):.0f} | {percentile(intervals, 99):.0f} | "
        f"{percentile(intervals, 99.9):.0f} | {max(intervals, default=0):.0f} | {len(intervals)} |"
    )
    print(
        f"| main thread on a processor, % of each {SHARE_WINDOW_MS} ms | {percentile(shares, 50):.0f} | "
        f"{percentile(shares, 99):.0f} | {percentile(shares, 99.9):.0f} | {max(shares, default=0):.0f} | "
        f"{len(shares)} |"
    )
    print(
        f"\n{late} own-ship passes came over {PASS_MS + LATE_MS} ms after the one before. "
        f"The longest stretch of a main thread held without a pause was {longest[0]:.0f} ms, at minute "
        f"{(longest[3] - start) / 60:.1f}: it ran {longest[1]:.0f} ms of it and waited for a processor "
        f"{longest[2]:.0f}; {slow} stretches ran over {LATE_MS} ms "
        f"(at the {SAMPLE_S * 1000:.0f} ms grain of the samples). "
        f"Resident grew {resident_growth / 1024:+.1f} MB floor to floor (slack {RESIDENT_SLACK_KB / 1024:.0f} MB"
        f"{', its floors rising in every window' if verdict.resident_steady else ''}). "
        f"On SIGTERM the program ended with {exit_code}."
    )
    print(
        f"Of the {late} late passes, {len(late_held)} followed a hold of the main thread of {HELD_LATE_MS} ms or more "
        f"since the pass before; {len(late_stepped)} followed none and came beside an interval as much short (the pass "
        f"stepped a tick on and back), {len(late_list) - len(late_held) - len(late_stepped)} neither."
    )
    if late_held:
        listed = ", ".join(f"{i:.0f} ms after a hold of {h:.0f} at {t / 60:.1f}" for i, h, _, t in late_held[:8])
        print(f"Late after a hold: {listed}.")
    longest_five = sorted(held, key=lambda stretch: -stretch[0])[:5]
    listed = ", ".join(f"{length:.0f} at {(began - start) / 60:.1f}" for length, _, _, began in longest_five)
    print(f"The longest stretches, ms at minute: {listed}.")
    print(f"A figure grows when it reaches a new high in {RISES_FOR_GROWTH} or more of the windows after the first: "
          f"files and sockets {verdict.descriptor_rises}, event descriptors {verdict.wake_up_rises}, the threads' "
          f"floor {verdict.thread_rises}.")
    journals = verdict.bounded_journals()
    if journals:
        print(f"Journals opened after the first window, one beside each record file and counted apart: "
              f"{', '.join(journals)}.")
    if verdict.rising_kinds:
        kinds = ", ".join(f"{what} ({more:+d})" for what, more in verdict.rising_kinds.items())
        print(f"Kinds of descriptor that kept rising: {kinds}.")
    if not files_flat:
        print(f"Open at the most in the last {args.window} minutes and not in minutes {args.warm_up} to "
              f"{args.warm_up + args.window}: {', '.join(extra_descriptors(samples, first, last)) or 'none'} "
              f"(every change is in {Path(args.home).name}.descriptors).")
    if args.profile:
        tell_profile(args.profile, held, start)
    sys.stdout.flush()
    return 0 if resident_flat and files_flat and threads_flat and on_time and exit_code == 0 else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--crowd", type=int, default=2000, help="AIS targets beside the voyage's own")
    parser.add_argument("--warm-up", type=float, default=5, help="minutes before growth is measured")
    parser.add_argument("--window", type=float, default=5, help="minutes over which each floor is taken")
    parser.add_argument("--port", type=int, default=39127, help="UDP port of the console's sensor line")
    parser.add_argument("--home", default=str(ROOT / "build" / "soak-console"))
    parser.add_argument(
        "--radar-port", type=int, default=29310, help="base port of the simulated radar's link on loopback; 0: no radar"
    )
    parser.add_argument(
        "--profile", help="perf data file: the main thread is profiled after the warm-up, and each hold over 100 ms is "
        "told by what it ran")
    parser.add_argument("cells", nargs="*", default=[str(ROOT / "build" / "demo-chart")])
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        parser.error("DISPLAY must name an X display (Xvfb will do)")
    for number in STOP_SIGNALS:
        signal.signal(number, stop)
    try:
        sys.exit(run(args))
    except Stopped as stopped:
        print(f"stopped by signal {stopped.args[0]}; helmdeck, voyagesim and radarsim ended", file=sys.stderr)
        sys.exit(128 + stopped.args[0])


if __name__ == "__main__":
    main()
