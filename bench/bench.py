"""Catalogue-scale benchmark of the guides' data-file scans.

Generates large data files with datalith-catalog, warms the page cache and
prints medians of several runs side by side with grep, wc and mawk, as
ratios, together with peak memory, scan time per record and the bytes a
guide writes to the terminal, and at the end the targets, met or missed.

The commands compared with each other run in turn (one of each, then the
next round), so that a change in the load of a shared machine falls on all
of them alike.
"""

import argparse
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TARGETS = []

# The block scans, the widest first (block_scans prints the default first).
WIDEST_FIRST = ["avx512", "avx2", "avx2-table", "sse2", "portable"]

# find and search exit with 1 when they find nothing, grep -c when it counts nothing.
FOUND_OR_NOT = (0, 1)


def run_once(command, ok=(0,), env=None):
    """Wall time and processor time (user and system) of one run."""
    start = time.perf_counter()
    # Standard error too: search's note that more devices meet the needs.
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode not in ok:
        raise subprocess.CalledProcessError(process.returncode, command)
    return elapsed, usage.ru_utime + usage.ru_stime


def rounds(commands, repeat):
    """The wall times and processor times of each of `commands`
    ({name: (command, ok, env)}), run in turn, `repeat` rounds: lists by
    name, entry i from round i."""
    walls = {name: [] for name in commands}
    processors = {name: [] for name in commands}
    for _ in range(repeat):
        for name, (command, ok, env) in commands.items():
            wall, processor = run_once(command, ok, env)
            walls[name].append(wall)
            processors[name].append(processor)
    return walls, processors


def medians_both(commands, repeat):
    """Median wall time and median processor time of each of `commands`
    ({name: (command, ok, env)}), run in turn."""
    walls, processors = rounds(commands, repeat)
    return ({name: statistics.median(values) for name, values in walls.items()},
            {name: statistics.median(values) for name, values in processors.items()})


def medians(commands, repeat, cpu=False):
    """Median wall time (or processor time) of each of `commands`, run in turn."""
    wall, processor = medians_both(commands, repeat)
    return processor if cpu else wall


def peak_rss_kib(command, runs=3):
    peaks = []
    for _ in range(runs):
        result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if result.returncode not in FOUND_OR_NOT:
            raise subprocess.CalledProcessError(result.returncode, command)
        peaks.append(int(result.stderr.strip().splitlines()[-1]))
    return statistics.median(peaks)


def warm(path):
    with open(path, "rb") as f:
        while f.read(1 << 20):
            pass


def target(name, ok, detail):
    TARGETS.append((name, ok, detail))


def machine():
    model = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{model}, {os.cpu_count()} cores, {platform.system()} {platform.release()}"


def make_fet_diskette(catalog, directory, records):
    """DATAMP with `records` devices; the other FET files empty; a CHECK of one record."""
    os.makedirs(directory, exist_ok=True)
    subprocess.run([catalog, "generate", "DATAMP", str(records), "-o", os.path.join(directory, "DATAMP")], check=True)
    for name in ["DATSWT", "DATCR", "DATDD", "DATDMP", "DATOMX", "DATVCR"]:
        subprocess.run([catalog, "generate", name, "0", "-o", os.path.join(directory, name)], check=True)
    subprocess.run([catalog, "generate", "CHECK", "1", "-o", os.path.join(directory, "CHECK")], check=True)
    warm(os.path.join(directory, "DATAMP"))


def make_dynavolt_diskette(catalog, directory, records):
    os.makedirs(directory, exist_ok=True)
    subprocess.run([catalog, "generate", "DATA1", str(records), "-o", os.path.join(directory, "DATA1")], check=True)
    subprocess.run([catalog, "generate", "DATA8", "0", "-o", os.path.join(directory, "DATA8")], check=True)
    subprocess.run([catalog, "generate", "XREF", "1", "-o", os.path.join(directory, "XREF")], check=True)
    warm(os.path.join(directory, "DATA1"))


LINK_BITS_PER_SECOND = 9600  # a serial console; 10 bits a byte on the line


def terminal_figures(bin_dir):
    """Bytes to the terminal (and their time on a 9,600 bit/s link), the FET
    MENU against a minimal curses program drawing the same screen, the time
    from starting each to its whole first frame, and the title picture."""
    meter = os.path.join(bin_dir, "terminal_bytes")
    if not os.path.exists(meter):
        print("\n(terminal byte meter not built)")
        return
    result = subprocess.run([meter, bin_dir, os.path.join(os.path.dirname(bin_dir), "..", "diskette")],
                            check=True, capture_output=True, text=True)
    figures = {}
    for line in result.stdout.splitlines():
        key, value = line.split("=")
        figures[key] = float(value)
    print("\nbytes written to the terminal (80 x 25)           bytes   at 9,600 bit/s")
    for key, value in figures.items():
        if key.startswith("first_frame_ms"):
            continue
        seconds = value * 10 / LINK_BITS_PER_SECOND
        print(f"  {key:<44}{int(value):>8}   {seconds:6.2f} s")
    if "first_frame_ms_fet_guide" in figures:
        guide, curses = figures["first_frame_ms_fet_guide"], figures["first_frame_ms_curses"]
        print(f"  start to whole first frame: fet_guide {guide:.1f} ms, curses {curses:.1f} ms "
              f"(ratio {guide / curses:.2f}; medians of 21 in turns)")
        target("start to first FET MENU <= 1.1 x curses", guide <= 1.1 * curses, f"{guide / curses:.2f} x")
    if "curses_fet_menu" in figures:
        ratio = figures["first_fet_menu_256"] / figures["curses_fet_menu"]
        target("first FET MENU bytes <= 1.2 x curses (256 colours)", ratio <= 1.2, f"{ratio:.2f} x")
    else:
        target("first FET MENU bytes <= 1.2 x curses (256 colours)", False, "curses reference not built")
    # The cursor is shown again by the entry's cnorm, which for xterm also
    # ends a very visible cursor (CSI ? 12 l), as vim sends it: 5 bytes
    # more than CSI ? 25 h alone, whose figure was 133.
    target("one SPACE on a menu <= 140 bytes", figures["space_on_menu"] <= 140,
           f"{int(figures['space_on_menu'])} bytes")
    # Runs of block characters are written out (only ASCII is repeated with
    # REP, which multiplexers apply to ASCII only): about 8 % more than with
    # REP of any character, whose figure was 11,702.
    target("title picture <= 13,000 bytes at 80 x 25", figures["title_picture_quadrants"] <= 13000,
           f"{int(figures['title_picture_quadrants'])} bytes")


# The part-number shapes a user types: one that no record has, one that
# shares the catalogue's first characters (the catalogue numbers its parts
# KV0000001 on), the part in the last record, and the prefix itself, which
# begins every record.
LOOKUPS = [("no such part", "NOSUCHPART"), ("catalogue's prefix", "KV2000000"), ("last record", "KV1000000"),
           ("the prefix alone", "KV")]


def lookup_figures(catalog, big, datamp, repeat):
    """Each look-up against grep -c -F for the same text, in the same rounds,
    and against the floor of reading the file as the look-up reads it.
    Returns the command of the first one."""
    floor = os.path.join(os.path.dirname(catalog), "read_floor")
    commands = {}
    for name, text in LOOKUPS:
        commands[name] = ([catalog, "find", big, text], FOUND_OR_NOT, None)
        commands["grep " + name] = (["grep", "-c", "-F", text, datamp], FOUND_OR_NOT, None)
    commands["wc"] = (["wc", "-l", datamp], (0,), None)
    # The first shape also on one thread: what a processor of one core, or
    # a file that cannot be read at an offset, gets.
    sequential = dict(os.environ, DATALITH_SCAN_THREADS="1")
    commands["one thread"] = (commands[LOOKUPS[0][0]][0], FOUND_OR_NOT, sequential)
    commands["floor one"] = ([floor, datamp, "one"], (0,), None)
    commands["floor threads"] = ([floor, datamp, "threads"], (0,), None)
    t, processor = medians_both(commands, repeat)
    size_mb = os.path.getsize(datamp) / 1e6
    print("part-number look-up (1,000,000 records), against grep -c -F for the same text")
    miss = t[LOOKUPS[0][0]]
    for name, text in LOOKUPS:
        find, grep = t[name], t["grep " + name]
        print(f"  {text:<11} {name:<19} {find * 1000:7.1f} ms   {size_mb / find:6.0f} MB/s   "
              f"grep {grep * 1000:6.1f} ms   ratio {find / grep:5.2f}")
        # grep counts the prefix alone on every line at once: its target
        # is against a miss.
        if text != "KV":
            target(f"look-up, {name}, <= 1.5 x grep -c -F", find <= 1.5 * grep, f"{find / grep:.2f} x")
    kv = t[LOOKUPS[-1][0]]
    target("look-up of the prefix alone (KV) <= 2 x a miss", kv <= 2 * miss, f"{kv / miss:.2f} x")
    first, grep = LOOKUPS[0][0], processor["grep " + LOOKUPS[0][0]]
    print(f"  {LOOKUPS[0][1]:<11} on one thread        {t['one thread'] * 1000:7.1f} ms   "
          f"ratio {t['one thread'] / t['grep ' + first]:5.2f}   processor time one thread / "
          f"threads / grep {processor['one thread'] * 1000:.1f} / {processor[first] * 1000:.1f} / "
          f"{grep * 1000:.1f} ms")
    print(f"  wc -l {t['wc'] * 1000:.1f} ms")
    # What reading every byte costs this machine before a byte is looked at:
    # the processor time targets below cannot be met under it.
    print(f"  floor: the file read as the look-up reads it, no byte looked at (read_floor): "
          f"one thread {t['floor one'] * 1000:.1f} ms ({t['floor one'] / t['grep ' + first]:.2f} x grep), "
          f"processor time one thread / threads {processor['floor one'] * 1000:.1f} / "
          f"{processor['floor threads'] * 1000:.1f} ms ({processor['floor one'] / grep:.2f} / "
          f"{processor['floor threads'] / grep:.2f} x grep's); the look-up beyond it: "
          f"{(processor['one thread'] - processor['floor one']) * 1000:.1f} / "
          f"{(processor[first] - processor['floor threads']) * 1000:.1f} ms")
    target("look-up processor time on threads <= 1.5 x grep's", processor[first] <= 1.5 * grep,
           f"{processor[first] / grep:.2f} x")
    one, grep_wall = t["one thread"], t["grep " + first]
    target("look-up on one thread <= 1.3 x grep -c -F", one <= 1.3 * grep_wall, f"{one / grep_wall:.2f} x")
    return commands[LOOKUPS[0][0]][0]


# The searches the FET dialogue produces on AMPLIFIER (DATAMP: gate current,
# noise, gain, IDSS), each matching nothing so that the whole file is read.
# The limits are the dialogue's answers: the gate current is asked only for a
# MAXIMUM (given as UPPER; 0 unanswered, that is [-99999, 0]), and an UPPER
# of 0 is no upper limit (99999).
SEARCHES = [
    ("MAXIMUM unanswered, minimum gain",
     ["--first", "1", "0", "0", "--second", "3", "30000", "0"],
     "f[3] >= -99999 && f[3] <= 0 && f[5] >= 30000 && f[5] <= 99999"),
    # Only a package no device has lets this one read the whole file.
    ("both unanswered, a package",
     ["--first", "1", "0", "0", "--second", "2", "0", "0", "--package", "16"],
     "f[2] == 16 && f[3] >= -99999 && f[3] <= 0 && f[4] >= 0 && f[4] <= 99999"),
    ("limits among the values",
     ["--first", "2", "2.01", "2.09", "--second", "4", "45.01", "45.09"],
     "f[4] >= 2.01 && f[4] <= 2.09 && f[6] >= 45.01 && f[6] <= 45.09"),
    ("limits beyond the values",
     ["--first", "2", "1000000", "2000000", "--second", "3", "1000000", "2000000"],
     "f[4] >= 1000000 && f[4] <= 2000000 && f[5] >= 1000000 && f[5] <= 2000000"),
]


# A search that matches: its 13th device (the one after the guide's 12)
# comes at record 2,832 of the generated DATAMP, where the guide stops
# reading; mawk runs the same filter and stops at the 13th match too.
MATCHING_SEARCH = (["--first", "2", "2.8", "2.8", "--second", "3", "9900", "0"],
                   "f[4] >= 2.8 && f[4] <= 2.8 && f[5] >= 9900 && f[5] <= 99999")


def matching_search_figures(catalog, big, datamp, repeat):
    """The matching search against mawk's filter with the same early exit."""
    args, condition = MATCHING_SEARCH
    awk = f"NR > 1 {{ split($0, f, \",\"); if ({condition}) {{ if (++n == 13) exit }} }} END {{ print n + 0 }}"
    t = medians({
        "search": ([catalog, "search", big, "--application", "1"] + args, FOUND_OR_NOT, None),
        "mawk": (["mawk", awk, datamp], (0,), None),
    }, repeat)
    print(f"\ncharacteristic search that matches (13th match at record 2,832 of 1,000,000), against mawk "
          f"stopping at its 13th\n  search {t['search'] * 1000:6.2f} ms   mawk {t['mawk'] * 1000:6.2f} ms   "
          f"ratio {t['search'] / t['mawk']:5.2f}")
    target("matching search <= 2 x mawk's early-exit filter", t["search"] <= 2 * t["mawk"],
           f"{t['search'] / t['mawk']:.2f} x")


def export_memory_figures(catalog, directory, records, work):
    """Peak memory and time of export --sqlite of the whole diskette."""
    database = os.path.join(work, "export.db")
    start = time.perf_counter()
    peak = peak_rss_kib([catalog, "export", directory, "--sqlite", database], runs=1)
    elapsed = time.perf_counter() - start
    size = os.path.getsize(database)
    os.remove(database)
    print(f"\nexport --sqlite, {records:,} records: peak {peak / 1024:.2f} MiB, {elapsed:.1f} s, "
          f"database {size / 1e6:.0f} MB")
    target(f"export --sqlite of {records:,} records < 64 MiB peak", peak < 64 * 1024, f"{peak / 1024:.2f} MiB")


def search_figures(catalog, big, datamp, dyn, data1, repeat):
    """Each dialogue shape against wc -l and mawk, in the same rounds.
    Returns the command and arguments of the last one."""
    commands = {"wc": (["wc", "-l", datamp], (0,), None)}
    sequential = dict(os.environ, DATALITH_SCAN_THREADS="1")
    for name, args, condition in SEARCHES:
        commands[name] = ([catalog, "search", big, "--application", "1"] + args, FOUND_OR_NOT, None)
        commands["one thread " + name] = (commands[name][0], FOUND_OR_NOT, sequential)
        awk = f"NR > 1 {{ split($0, f, \",\"); if ({condition}) n++ }} END {{ print n + 0 }}"
        commands["mawk " + name] = (["mawk", awk, datamp], (0,), None)
    t = medians(commands, max(5, repeat // 2))
    print("\ncharacteristic search, no match (1,000,000 records), against wc -l and mawk; in pieces on "
          "several threads and on one")
    for name, _, _ in SEARCHES:
        search, mawk, one = t[name], t["mawk " + name], t["one thread " + name]
        print(f"  {name:<33} {search * 1000:7.1f} ms   ratio search/wc {search / t['wc']:5.2f}   "
              f"mawk {mawk / search:5.1f} x slower   one thread {one * 1000:6.1f} ms ({one / t['wc']:5.2f} x wc)")
        target(f"search, {name}, <= 1.0 x wc -l", search <= 1.0 * t["wc"], f"{search / t['wc']:.2f} x")
        target(f"search on one thread, {name}, <= 2.5 x wc -l", one <= 2.5 * t["wc"], f"{one / t['wc']:.2f} x")
    search, mawk = t[SEARCHES[-1][0]], t["mawk " + SEARCHES[-1][0]]
    target("search >= 10 x faster than mawk", mawk >= 10 * search, f"{mawk / search:.1f} x")
    print(f"  wc -l {t['wc'] * 1000:.1f} ms")

    # DYNAVOLT search over DATA1 for comparison.
    t = medians({
        "search": ([catalog, "search", dyn, "--category", "1", "--first", "1", "5000", "6000",
                    "--second", "2", "5000", "6000"], FOUND_OR_NOT, None),
        "wc": (["wc", "-l", data1], (0,), None),
    }, repeat)
    print(f"  DYNAVOLT search, DATA1  {t['search'] * 1000:8.1f} ms   ratio search/wc   "
          f"{t['search'] / t['wc']:5.2f}")
    args = ["--application", "1"] + SEARCHES[-1][1]
    return [catalog, "search", big] + args, args


def block_scan_figures(scans, find_command, search_command, datamp, repeat):
    """Each block scan the machine runs, chosen through the environment, side
    by side in the same rounds with grep and wc; the default (the first of
    `scans`) must be within 5 % of the fastest for the look-up and the
    search, on threads and on one thread."""
    if len(scans) <= 1:
        return
    text = find_command[-1]
    commands = {
        "grep": (["grep", "-c", "-F", text, datamp], FOUND_OR_NOT, None),
        "wc": (["wc", "-l", datamp], (0,), None),
    }
    for scan in scans:
        env = dict(os.environ, DATALITH_BLOCK_SCAN=scan)
        one = dict(env, DATALITH_SCAN_THREADS="1")
        commands["find " + scan] = (find_command, FOUND_OR_NOT, env)
        commands["find on one thread " + scan] = (find_command, FOUND_OR_NOT, one)
        commands["search " + scan] = (search_command, FOUND_OR_NOT, env)
        commands["search on one thread " + scan] = (search_command, FOUND_OR_NOT, one)
    walls, _ = rounds(commands, repeat)
    t = {name: statistics.median(values) for name, values in walls.items()}
    print(f"\nby block scan, side by side (look-up and search on threads, then on one thread; "
          f"the default: {scans[0]})")
    for scan in scans:
        find, search = t["find " + scan], t["search " + scan]
        find_one, search_one = t["find on one thread " + scan], t["search on one thread " + scan]
        print(f"  {scan:<10} find {find * 1000:6.1f} ms ({find / t['grep']:5.2f} x grep)   "
              f"search {search * 1000:6.1f} ms ({search / t['wc']:5.2f} x wc)   one thread: "
              f"find {find_one * 1000:6.1f} ms ({find_one / t['grep']:5.2f} x)   "
              f"search {search_one * 1000:6.1f} ms ({search_one / t['wc']:5.2f} x)")
        if scan == "portable":
            target("portable look-up <= 2 x grep -c -F", find <= 2 * t["grep"], f"{find / t['grep']:.2f} x")
    for kind, name in (("find", "look-up"), ("search", "search"), ("find on one thread", "look-up, one thread"),
                       ("search on one thread", "search, one thread")):
        # The default against each scan round by round, and the median of
        # those ratios: a change of load between rounds falls on both of a
        # pair, which a ratio of medians would take for a difference.
        default = walls[f"{kind} {scans[0]}"]
        ratio = {scan: statistics.median(d / o for d, o in zip(default, walls[f"{kind} {scan}"]))
                 for scan in scans}
        fastest = max(scans, key=lambda scan: ratio[scan])
        target(f"default block scan {scans[0]} within 5 % of the fastest ({fastest}), {name}",
               ratio[fastest] <= 1.05, f"{ratio[fastest]:.2f} x")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--keep", action="store_true", help="keep the generated files")
    args = parser.parse_args()
    catalog = os.path.join(args.bin, "datalith-catalog")
    repeat = 7 if args.quick else 21
    work = tempfile.mkdtemp(prefix="datalith-bench-")
    missing = "NOSUCHPART"
    try:
        big = os.path.join(work, "fet-1000000")
        make_fet_diskette(catalog, big, 1_000_000)
        dyn = os.path.join(work, "dyn-1000000")
        make_dynavolt_diskette(catalog, dyn, 1_000_000)
        small = os.path.join(work, "fet-1000")
        make_fet_diskette(catalog, small, 1000)
        datamp = os.path.join(big, "DATAMP")
        data1 = os.path.join(dyn, "DATA1")
        size_mb = os.path.getsize(datamp) / 1e6
        scans_program = os.path.join(args.bin, "block_scans")
        scans = []
        if os.path.exists(scans_program):
            scans = subprocess.run([scans_program], check=True, capture_output=True, text=True).stdout.split()
        # DATALITH_BLOCK_SCAN set for the whole run stands for a processor
        # that has that scan as its widest: every command takes it by
        # default, and the scans compared are it and the narrower ones.
        forced = os.environ.get("DATALITH_BLOCK_SCAN")
        if forced:
            if forced not in scans:
                sys.exit(f"bench: DATALITH_BLOCK_SCAN={forced} is not one of {', '.join(scans)}")
            widest = sorted(scans, key=lambda n: WIDEST_FIRST.index(n) if n in WIDEST_FIRST else len(WIDEST_FIRST))
            scans = widest[widest.index(forced):]
        print(f"machine: {machine()}")
        print(f"block scan: {scans[0] if scans else '?'} (of {', '.join(scans) or '?'})"
              + (" forced through DATALITH_BLOCK_SCAN, as on a processor without the wider ones" if forced else ""))
        print(f"DATAMP: 1,000,000 records, {size_mb:.1f} MB; DATA1: {os.path.getsize(data1) / 1e6:.1f} MB")
        print(f"medians of {repeat} runs, the commands compared run in turn\n")

        find_command = lookup_figures(catalog, big, datamp, repeat)
        search_command, search_args = search_figures(catalog, big, datamp, dyn, data1, repeat)
        block_scan_figures(scans, find_command, search_command, datamp, repeat)
        matching_search_figures(catalog, big, datamp, repeat)

        # Scan time per record: the processor time a run on N records takes
        # beyond a run on 1,000, per record beyond them; it must stay flat.
        print("\nscan time per record (characteristic search, processor time beyond 1,000 records)")
        sizes = [10_000, 100_000, 1_000_000] + ([] if args.quick else [10_000_000])
        per_record = []
        for n in sizes:
            directory = big if n == 1_000_000 else os.path.join(work, f"fet-{n}")
            if n != 1_000_000:
                make_fet_diskette(catalog, directory, n)
            rounds = 101 if n <= 100_000 else (repeat if n <= 1_000_000 else 5)
            # The median of the differences within a round: at 10,000
            # records the scan's part is a tenth of the run, and the start of
            # a process varies from round to round by as much.
            differences, runs = [], []
            for _ in range(rounds):
                _, base = run_once([catalog, "search", small] + search_args, FOUND_OR_NOT)
                _, processor = run_once([catalog, "search", directory] + search_args, FOUND_OR_NOT)
                differences.append(processor - base)
                runs.append(processor)
            t = {"n": statistics.median(runs)}
            ns = max(statistics.median(differences), 0) / (n - 1000) * 1e9
            per_record.append(ns)
            print(f"  {n:>10,} records       {ns:7.1f} ns/record   ({t['n'] * 1000:.1f} ms processor time a run)")
            if n == sizes[-1]:
                # Peak resident memory on the largest file, against 1,000 records.
                rss_small = peak_rss_kib([catalog, "search", small] + search_args)
                rss_big = peak_rss_kib([catalog, "search", directory] + search_args)
                rss_find = peak_rss_kib([catalog, "find", directory, LOOKUPS[0][1]])
                export_memory_figures(catalog, directory, n, work)
            if n == 10_000_000 and not args.keep:
                shutil.rmtree(directory)
        spread = max(per_record) / max(min(per_record), 1e-9)
        target(f"scan time per record flat ({sizes[0]:,} to {sizes[-1]:,} records within 1.5 x)", spread <= 1.5,
               " / ".join(f"{x:.0f}" for x in per_record) + f" ns, {spread:.2f} x")

        print("\npeak resident memory")
        print(f"  search, 1,000 records {rss_small / 1024:14.2f} MiB")
        print(f"  search, {sizes[-1]:,} records {rss_big / 1024:9.2f} MiB   ratio {rss_big / rss_small:4.2f}")
        print(f"  find, {sizes[-1]:,} records {rss_find / 1024:11.2f} MiB")
        target("peak memory < 8 MiB", max(rss_big, rss_find) < 8 * 1024,
               f"{max(rss_big, rss_find) / 1024:.2f} MiB")
        target(f"memory, 1,000 against {sizes[-1]:,} records, the same within 10 %",
               abs(max(rss_big, rss_find) - rss_small) <= 0.1 * rss_small,
               f"{max(rss_big, rss_find) / rss_small:.2f}")

        # Bytes written to the terminal.
        terminal_figures(args.bin)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"\nfiles kept in {work}")

    print("\ntargets")
    failed = 0
    for name, ok, detail in TARGETS:
        print(f"  {'met ' if ok else 'MISS'}  {name:<62} {detail}")
        failed += not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
