#!/usr/bin/env python3
"""The DCF pass against the outside tool's Hald-table lookup of the same colour cube: the whole
process of `jorv_bench_correction dcf` (read a 6000 x 4000 PPM, map it, write it) and of
`convert -limit thread N photo.ppm clut.png -hald-clut out.ppm`, in alternating pairs at 1 thread
and at all cores, medians and their ratio (goal <= 1.0); then the 16-bit DCF pass and the 16-bit
blob analysis, timed for regressions. Usage: dcf_vs_hald.py [rounds] (default 5); the pictures
live in JORV_BENCH_DIR (default /tmp/jorv-bench), shared with scripts/bench."""
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(os.environ.get("JORV_BUILD_DIR", os.path.join(ROOT, "build")), "bench",
                    "jorv_bench_correction")
WORK = os.environ.get("JORV_BENCH_DIR", "/tmp/jorv-bench")
ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 5


def path(name):
    return os.path.join(WORK, name)


def wall(args):
    start = time.perf_counter()
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    os.makedirs(WORK, exist_ok=True)
    if not os.path.exists(path("photo.ppm")):
        subprocess.run(["convert", "-seed", "7", "-size", "6000x4000", "plasma:fractal",
                        "-attenuate", "0.4", "+noise", "Gaussian", "-depth", "8",
                        path("photo.ppm")], check=True)
    subprocess.run([TOOL, "hald", path("hald.ppm")], check=True)
    subprocess.run(["convert", path("hald.ppm"), path("clut.png")], check=True)
    for threads in (1, os.cpu_count()):
        ours, peer = [], []
        for _ in range(ROUNDS):
            ours.append(wall([TOOL, "dcf", path("photo.ppm"), path("dcf.ppm"), str(threads)]))
            peer.append(wall(["convert", "-limit", "thread", str(threads), path("photo.ppm"),
                              path("clut.png"), "-hald-clut", path("hald-out.ppm")]))
        a, b = statistics.median(ours), statistics.median(peer)
        print(f"DCF 24 MP, {threads} thread(s): jorv {a:.3f} s  peer {b:.3f} s  ratio {a / b:.2f}"
              f"  (goal <= 1.0)", flush=True)
    for threads in (1, os.cpu_count()):
        runs = [subprocess.run([TOOL, "wide", str(threads)], check=True, capture_output=True,
                               text=True).stdout.split() for _ in range(ROUNDS)]
        dcf16 = statistics.median(float(r[1]) for r in runs)
        analysis16 = statistics.median(float(r[3]) for r in runs)
        print(f"16-bit 24 MP, {threads} thread(s): DCF {dcf16:.0f} ms, analysis {analysis16:.0f} ms",
              flush=True)


if __name__ == "__main__":
    main()
