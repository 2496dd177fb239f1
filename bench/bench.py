"""Catalogue-scale benchmark of the guides' data-file scans.

Generates large data files with datalith-catalog, warms the page cache and
prints medians of several runs side by side with grep, wc and mawk, as
ratios, together with peak memory, scan time per record and the bytes a
guide writes to the terminal.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TARGETS = []


def run_timed(command, repeat, ok=(0,)):
    """Median wall time of `repeat` runs; an exit status outside `ok` is an error."""
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        result = subprocess.run(command, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
        if result.returncode not in ok:
            raise subprocess.CalledProcessError(result.returncode, command)
    return statistics.median(times)


# find and search exit with 1 when they find nothing, grep -c when it counts nothing.
FOUND_OR_NOT = (0, 1)


def peak_rss_kib(command):
    result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode not in FOUND_OR_NOT:
        raise subprocess.CalledProcessError(result.returncode, command)
    return int(result.stderr.strip().splitlines()[-1])


def warm(path):
    with open(path, "rb") as f:
        while f.read(1 << 20):
            pass


def target(name, ok, detail):
    TARGETS.append((name, ok, detail))


def make_fet_diskette(catalog, directory, records):
    """DATAMP with `records` devices; the other FET files empty; a CHECK of one record."""
    os.makedirs(directory, exist_ok=True)
    subprocess.run([catalog, "generate", "DATAMP", str(records), "-o", os.path.join(directory, "DATAMP")], check=True)
    for name in ["DATSWT", "DATCR", "DATDD", "DATDMP", "DATOMX", "DATVCR"]:
        subprocess.run([catalog, "generate", name, "0", "-o", os.path.join(directory, name)], check=True)
    subprocess.run([catalog, "generate", "CHECK", "1", "-o", os.path.join(directory, "CHECK")], check=True)


def make_dynavolt_diskette(catalog, directory, records):
    os.makedirs(directory, exist_ok=True)
    subprocess.run([catalog, "generate", "DATA1", str(records), "-o", os.path.join(directory, "DATA1")], check=True)
    subprocess.run([catalog, "generate", "DATA8", "0", "-o", os.path.join(directory, "DATA8")], check=True)
    subprocess.run([catalog, "generate", "XREF", "1", "-o", os.path.join(directory, "XREF")], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--keep", action="store_true", help="keep the generated files")
    args = parser.parse_args()
    catalog = os.path.join(args.bin, "datalith-catalog")
    repeat = 3 if args.quick else 7
    work = tempfile.mkdtemp(prefix="datalith-bench-")
    missing = "NOSUCHPART"
    try:
        big = os.path.join(work, "fet-1000000")
        make_fet_diskette(catalog, big, 1_000_000)
        dyn = os.path.join(work, "dyn-1000000")
        make_dynavolt_diskette(catalog, dyn, 1_000_000)
        datamp = os.path.join(big, "DATAMP")
        data1 = os.path.join(dyn, "DATA1")
        for path in (datamp, data1):
            warm(path)
        size_mb = os.path.getsize(datamp) / 1e6
        print(f"DATAMP: 1,000,000 records, {size_mb:.1f} MB; DATA1: {os.path.getsize(data1) / 1e6:.1f} MB")
        print(f"medians of {repeat} runs\n")

        # Part-number look-up that finds nothing: every record of DATAMP is read.
        find = run_timed([catalog, "find", big, missing], repeat, FOUND_OR_NOT)
        grep = run_timed(["grep", "-c", "-F", missing, datamp], repeat, FOUND_OR_NOT)
        wc = run_timed(["wc", "-l", datamp], repeat)
        print("part-number look-up, no match (1,000,000 records)")
        print(f"  datalith-catalog find   {find * 1000:8.1f} ms   {size_mb / find:7.0f} MB/s")
        print(f"  grep -c -F              {grep * 1000:8.1f} ms   ratio find/grep {find / grep:5.2f}")
        print(f"  wc -l                   {wc * 1000:8.1f} ms   ratio find/wc   {find / wc:5.2f}")
        target("part-number scan <= 2 x grep -c -F", find <= 2 * grep, f"{find / grep:.2f} x")

        # Characteristic search whose limits match nothing: the whole file is scanned.
        search_args = ["--application", "1", "--first", "1", "1000000", "2000000",
                       "--second", "2", "1000000", "2000000"]
        search = run_timed([catalog, "search", big] + search_args, repeat, FOUND_OR_NOT)
        awk_program = ("NR > 1 { split($0, f, \",\"); "
                       "if (f[3] >= 1000000 && f[3] <= 2000000 && f[4] >= 1000000 && f[4] <= 2000000) n++ } "
                       "END { print n + 0 }")
        mawk = run_timed(["mawk", awk_program, datamp], repeat)
        print("\ncharacteristic search, no match (1,000,000 records)")
        print(f"  datalith-catalog search {search * 1000:8.1f} ms")
        print(f"  mawk, same intervals    {mawk * 1000:8.1f} ms   ratio mawk/search {mawk / search:5.1f}")
        print(f"  wc -l                   {wc * 1000:8.1f} ms   ratio search/wc   {search / wc:5.2f}")
        target("characteristic search >= 10 x faster than mawk", mawk >= 10 * search, f"{mawk / search:.1f} x")
        target("characteristic search <= 4 x wc -l", search <= 4 * wc, f"{search / wc:.2f} x")

        # DYNAVOLT search over DATA1 for comparison.
        dyn_search = run_timed([catalog, "search", dyn, "--category", "1", "--first", "1", "5000", "6000",
                                "--second", "2", "5000", "6000"], repeat, FOUND_OR_NOT)
        print(f"  DYNAVOLT search, DATA1  {dyn_search * 1000:8.1f} ms")

        # Peak resident memory, small and large file.
        small = os.path.join(work, "fet-1000")
        make_fet_diskette(catalog, small, 1000)
        rss_small = peak_rss_kib([catalog, "search", small] + search_args)
        rss_big = peak_rss_kib([catalog, "search", big] + search_args)
        print("\npeak resident memory of the search")
        print(f"  1,000 records           {rss_small / 1024:6.2f} MiB")
        print(f"  1,000,000 records       {rss_big / 1024:6.2f} MiB   ratio {rss_big / rss_small:4.2f}")
        target("peak memory < 8 MiB", rss_big < 8 * 1024, f"{rss_big / 1024:.2f} MiB")
        target("memory the same within 10 %", abs(rss_big - rss_small) <= 0.1 * rss_small,
               f"{rss_big / rss_small:.2f}")

        # Scan time per record must stay flat.
        print("\nscan time per record (characteristic search)")
        sizes = [10_000, 100_000, 1_000_000] + ([] if args.quick else [10_000_000])
        per_record = []
        for n in sizes:
            directory = big if n == 1_000_000 else os.path.join(work, f"fet-{n}")
            if n != 1_000_000:
                make_fet_diskette(catalog, directory, n)
                warm(os.path.join(directory, "DATAMP"))
            t = run_timed([catalog, "search", directory] + search_args, repeat if n < 10_000_000 else 3, FOUND_OR_NOT)
            base = run_timed([catalog, "search", small] + search_args, repeat, FOUND_OR_NOT)  # start-up cost
            ns = max(t - base, 0) / n * 1e9
            per_record.append(ns)
            print(f"  {n:>10,} records       {ns:7.1f} ns/record")
            if n == 10_000_000 and not args.keep:
                shutil.rmtree(directory)
        flat = max(per_record[1:]) <= 2 * min(per_record[1:])
        target("scan time per record flat (100,000 and up within 2 x)", flat,
               " / ".join(f"{x:.0f}" for x in per_record) + " ns")

        # Bytes written to the terminal.
        meter = os.path.join(args.bin, "terminal_bytes")
        if os.path.exists(meter):
            result = subprocess.run([meter, args.bin, os.path.join(os.path.dirname(args.bin), "..", "diskette")],
                                    check=True, capture_output=True, text=True)
            print("\nbytes written to the terminal")
            figures = {}
            for line in result.stdout.splitlines():
                key, value = line.split("=")
                figures[key] = int(value)
                print(f"  {key:<28}{int(value):>8}")
            if "space_on_menu" in figures:
                target("one SPACE on a menu <= 200 bytes", figures["space_on_menu"] <= 200,
                       f"{figures['space_on_menu']} bytes")
        else:
            print("\n(terminal byte meter not built)")
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"\nfiles kept in {work}")

    print("\ntargets")
    failed = 0
    for name, ok, detail in TARGETS:
        print(f"  {'met ' if ok else 'MISS'}  {name:<55} {detail}")
        failed += not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
