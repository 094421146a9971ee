"""Whether a console's resources grew over a run, judged from samples of /proc taken from outside.

A sample is a dict with its time "t" in seconds, "VmRSS" in kB, "Threads", the counts "files", "sockets" and
"wake_ups" (event descriptors), "pool" (the workers of Qt's thread pool among the threads, which Qt starts to scale and
convert large pictures, up to its bound, and ends when they have been idle for half a minute; each holds an event
descriptor), and "open": each descriptor's number and what it points at, as /proc/<pid>/fd reads.

After the warm-up the run is cut into windows of equal length, and each figure is judged by the way it moves from one
window to the next. A figure grows when it keeps rising: when it reaches a new high in two windows or more after the
first one. A one-off that comes after the warm-up and then stays, such as the journal that a record file keeps open
from its first write on, reaches one new high; a pool's idle threads that go and come back reach none. A steady leak
reaches one in nearly every window. The pool's workers are judged against the pool's bound, and the threads and event
descriptors without them. Memory is judged by its floors: the last window's may lie at most a slack above
the first's, and floors that rise in every window by a step or more grow however small the rise.
"""

RESIDENT_SLACK_KB = 8 * 1024
# Floors that rise by this much in every window, whatever the slack, are a slow steady rise.
RESIDENT_STEP_KB = 512
# New highs after the first window for a figure to count as rising.
RISES_FOR_GROWTH = 2
JOURNAL_ENDINGS = ("-journal", "-wal", "-shm")


def windows(duration, warm, window):
    """Consecutive (start, end) spans of about `window` seconds from the end of the warm-up to the end of the run,
    at least two; the last one takes in the last sample."""
    count = max(2, round((duration - warm) / window))
    length = (duration - warm) / count
    spans = [(warm + i * length, warm + (i + 1) * length) for i in range(count)]
    spans[-1] = (spans[-1][0], duration + 1)
    return spans


def in_span(samples, span):
    return [s for s in samples if span[0] <= s["t"] < span[1]]


def new_highs(values):
    """How many of the values after the first lie above all those before them."""
    rises, top = 0, None
    for value in values:
        if top is not None and value > top:
            rises += 1
        top = value if top is None else max(top, value)
    return rises


def kind(target):
    """What a descriptor is, to count alike: a file by its path, a socket, pipe or other inode by its sort."""
    return target.split("[")[0] if target.startswith(("socket:", "anon_inode:", "pipe:")) else target


def bounded(target, open_targets):
    """A database's journal, open beside the database itself: SQLite keeps one per file once it has written to it, so
    there are never more of them than of the files."""
    return any(target.endswith(ending) and target[: -len(ending)] in open_targets for ending in JOURNAL_ENDINGS)


def counted_descriptors(sample):
    """The files and sockets of a sample, by kind, without the bounded journals."""
    targets = set(sample["open"].values())
    counts = {}
    for target in sample["open"].values():
        if (target.startswith("/") or target.startswith("socket:")) and not bounded(target, targets):
            counts[kind(target)] = counts.get(kind(target), 0) + 1
    return counts


class Verdict:
    """Each figure's floor and high in each window, and whether it grew."""

    def __init__(self, samples, warm, window, pool_bound=None):
        duration = samples[-1]["t"] if samples else 0
        self.spans = windows(duration, warm, window)
        stretches = [in_span(samples, span) for span in self.spans]
        self.stretches = [stretch for stretch in stretches if stretch]
        for stretch in self.stretches:
            for s in stretch:
                s.setdefault("files_sockets", s["files"] + s["sockets"])
                s.setdefault("counted", sum(counted_descriptors(s).values()))
                s.setdefault("pool", 0)
                s.setdefault("threads_beside_pool", s["Threads"] - s["pool"])
                s.setdefault("wake_ups_beside_pool", s["wake_ups"] - s["pool"])

        resident_floors = self.floors("VmRSS")
        self.resident_growth = resident_floors[-1] - resident_floors[0] if resident_floors else 0
        steps = [b - a for a, b in zip(resident_floors, resident_floors[1:])]
        self.resident_steady = bool(steps) and all(step >= RESIDENT_STEP_KB for step in steps)
        self.resident_flat = self.resident_growth <= RESIDENT_SLACK_KB and not self.resident_steady

        self.descriptor_rises = new_highs(self.highs("counted"))
        self.wake_up_rises = new_highs(self.highs("wake_ups_beside_pool"))
        self.rising_kinds = self.kinds_rising()
        self.files_flat = (
            self.descriptor_rises < RISES_FOR_GROWTH and self.wake_up_rises < RISES_FOR_GROWTH and not self.rising_kinds
        )
        # A worker that is never joined stays, and lifts the floor at each one; idle workers that end and are started
        # again move the floor down and back, and the high not beyond the pool's bound.
        self.thread_rises = new_highs(self.floors("threads_beside_pool"))
        self.most_pool = max(self.highs("pool"), default=0)
        self.pool_flat = pool_bound is None or self.most_pool <= pool_bound
        self.threads_flat = self.thread_rises < RISES_FOR_GROWTH and self.pool_flat

    @property
    def flat(self):
        return self.resident_flat and self.files_flat and self.threads_flat

    def floors(self, key):
        return [min(s[key] for s in stretch) for stretch in self.stretches]

    def highs(self, key):
        return [max(s[key] for s in stretch) for stretch in self.stretches]

    def kinds_rising(self):
        """The kinds of file and socket whose count keeps rising, with how many more the last window held."""
        highs = []
        for stretch in self.stretches:
            most = {}
            for s in stretch:
                for what, count in counted_descriptors(s).items():
                    most[what] = max(most.get(what, 0), count)
            highs.append(most)
        names = set().union(*highs) if highs else set()
        rising = {}
        for what in sorted(names):
            series = [most.get(what, 0) for most in highs]
            if new_highs(series) >= RISES_FOR_GROWTH:
                rising[what] = series[-1] - series[0]
        return rising

    def bounded_journals(self):
        """The journals held in the last window and not in the first: judged bounded."""
        if not self.stretches:
            return []

        def journals(stretch):
            found = set()
            for s in stretch:
                targets = set(s["open"].values())
                found |= {t for t in targets if bounded(t, targets)}
            return found

        return sorted(journals(self.stretches[-1]) - journals(self.stretches[0]))
