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

    def test_the_kind_that_leaks_is_named(self):
        self.assertIn("socket:", Verdict(series(leaking_sockets), WARM, WINDOW).rising_kinds)
        self.assertEqual(Verdict(series(leaking_files), WARM, WINDOW).rising_kinds, {})


if __name__ == "__main__":
    unittest.main()
