"""The half hour's verdict, fed series of samples as the run records them: a sample a second for 30 minutes."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "soak"))

from soak_verdict import Verdict  # noqa: E402

MINUTE = 60
WARM = 5 * MINUTE
WINDOW = 5 * MINUTE
DATA = "/home/console/Data_A"
RECORDS = [f"{DATA}/{name}" for name in ("id.dat", "point.dat", "seadpt.dat", "track.dat")]


def quiet_console(t):
    """What a sound console holds at second t: a resident size with the peaks of pictures in flight, a thread pool
    whose idle workers end in the first windows and come back, the record files and the journals of two, a radar
    link whose sockets are made anew now and then, and seadpt.dat's journal from its first write at minute 10.2."""
    resident = 180_000 + (15_000 if t % 97 < 3 else 0) + (t * 7) % 900
    threads = 38 if t % 40 < 30 else 40
    if 6 * MINUTE < t < 9 * MINUTE:
        threads -= 3
    open_now = {3 + i: path for i, path in enumerate(RECORDS)}
    open_now.update({10: f"{DATA}/id.dat-journal", 11: f"{DATA}/point.dat-journal"})
    open_now.update({20 + i: f"socket:[{1000 + i}]" for i in range(6)})
    open_now[26] = f"socket:[{2000 + t // 300}]"
    open_now.update({30 + i: "anon_inode:[eventfd]" for i in range(12)})
    if t >= 10.2 * MINUTE:
        open_now[40] = f"{DATA}/seadpt.dat-journal"
    return {"t": t, "VmRSS": resident, "Threads": threads, "open": open_now}


def leaking_sockets(sample):
    for n in range(int(sample["t"] // (3 * MINUTE))):
        sample["open"][100 + n] = f"socket:[{5000 + n}]"


def leaking_files(sample):
    for n in range(int(sample["t"] // (4 * MINUTE))):
        sample["open"][200 + n] = f"/home/console/Replay/minute-{n}.rpl"


def leaking_threads(sample):
    sample["Threads"] += int(sample["t"] // (4 * MINUTE))


POOL_BOUND = 15


def pool_workers(t):
    """Qt's pool as a busy console starts its workers: more of them, each with its event descriptor, each time more
    pictures are scaled at once than before, up to its bound, and back down after half a minute idle."""
    most = min(POOL_BOUND, 4 + int(t // (5 * MINUTE)) * 2)
    return most if t % 120 < 90 else 2


def pool_climbing(sample):
    pool = pool_workers(sample["t"])
    sample["pool"] = pool
    sample["Threads"] += pool
    sample["open"].update({60 + i: "anon_inode:[eventfd]" for i in range(pool)})


def pool_beyond_its_bound(sample):
    pool_climbing(sample)
    if sample["t"] >= 20 * MINUTE:
        sample["pool"] += POOL_BOUND
        sample["Threads"] += POOL_BOUND


def pool_and_a_thread_leak(sample):
    pool_climbing(sample)
    leaking_threads(sample)


def slow_heap_rise(sample):
    # 0.2 MB a minute: 5 MB over the 25 minutes after the warm-up, under the slack of 8.
    sample["VmRSS"] += int(sample["t"] * 200 / MINUTE)


def fast_heap_rise(sample):
    sample["VmRSS"] += int(sample["t"] * 600 / MINUTE)


def log_opened_late(sample):
    if sample["t"] >= 21 * MINUTE:
        sample["open"][300] = "/home/console/kestrova.log"


def series(change=None):
    samples = []
    for t in range(30 * MINUTE):
        sample = quiet_console(t)
        if change:
            change(sample)
        targets = sample["open"].values()
        sample["files"] = sum(1 for target in targets if target.startswith("/"))
        sample["sockets"] = sum(1 for target in targets if target.startswith("socket:"))
        sample["wake_ups"] = sum(1 for target in targets if target == "anon_inode:[eventfd]")
        samples.append(sample)
    return samples


class VerdictTest(unittest.TestCase):
    def test_a_sound_console_is_flat_with_its_late_journal_and_refilled_pool(self):
        verdict = Verdict(series(), WARM, WINDOW)
        self.assertEqual(len(verdict.stretches), 5)
        self.assertTrue(verdict.resident_flat)
        self.assertTrue(verdict.files_flat, verdict.highs("counted"))
        self.assertTrue(verdict.threads_flat, verdict.floors("Threads"))
        self.assertEqual(verdict.bounded_journals(), [f"{DATA}/seadpt.dat-journal"])
        # Against the first window alone, the threads' floor and the files open did rise.
        self.assertGreater(verdict.floors("Threads")[-1], verdict.floors("Threads")[0])
        self.assertGreater(verdict.highs("files_sockets")[-1], verdict.highs("files_sockets")[0])

    def test_a_file_opened_once_late_and_kept_is_not_growth(self):
        self.assertTrue(Verdict(series(log_opened_late), WARM, WINDOW).flat)

    def test_leaks_and_rises_are_found(self):
        table = [
            ("a socket every 3 minutes", leaking_sockets, "files_flat"),
            ("a file every 4 minutes", leaking_files, "files_flat"),
            ("a thread every 4 minutes", leaking_threads, "threads_flat"),
            ("0.2 MB a minute", slow_heap_rise, "resident_flat"),
            ("0.6 MB a minute", fast_heap_rise, "resident_flat"),
        ]
        for name, change, judged in table:
            with self.subTest(name):
                verdict = Verdict(series(change), WARM, WINDOW)
                self.assertFalse(getattr(verdict, judged))
                self.assertFalse(verdict.flat)
                others = {"files_flat", "threads_flat", "resident_flat"} - {judged}
                self.assertTrue(all(getattr(verdict, other) for other in others), name)

    def test_the_pools_workers_are_judged_by_its_bound(self):
        climbing = Verdict(series(pool_climbing), WARM, WINDOW, POOL_BOUND)
        self.assertTrue(climbing.flat, climbing.floors("threads_beside_pool"))
        self.assertGreaterEqual(len(set(climbing.highs("pool"))), 3, "the pool reached a new high in most windows")
        unaware = series(pool_climbing)
        for sample in unaware:
            del sample["pool"]
        self.assertFalse(Verdict(unaware, WARM, WINDOW).files_flat, "not told apart, its event descriptors climb")
        beyond = Verdict(series(pool_beyond_its_bound), WARM, WINDOW, POOL_BOUND)
        self.assertFalse(beyond.pool_flat)
        self.assertFalse(beyond.threads_flat)
        leak = Verdict(series(pool_and_a_thread_leak), WARM, WINDOW, POOL_BOUND)
        self.assertTrue(leak.pool_flat)
        self.assertFalse(leak.threads_flat, "a thread that is never joined is found beside the pool")

    def test_the_kind_that_leaks_is_named(self):
        self.assertIn("socket:", Verdict(series(leaking_sockets), WARM, WINDOW).rising_kinds)
        self.assertEqual(Verdict(series(leaking_files), WARM, WINDOW).rising_kinds, {})


if __name__ == "__main__":
    unittest.main()
