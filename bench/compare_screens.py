#!/usr/bin/env python3
"""Drives the full-screen program of two builds with the same keys, each in an 80 x 25 tmux
pane of its own directory, and reports the first settled screen (text and attributes) that
differs and the files (AMORTMST.FIL, payment files, ORVANTIS.PRN) each leaves.

    bench/compare_screens.py OLD NEW [CASES] [--seed S] [--jobs J] [--monkey] [--old-files]

A case enters a drawn loan in T (with D, paging and printing), M, C, R, Y or A; --monkey
adds 10 to 30 groups of random keys after it; --old-files starts both from the data files
a session of OLD left. The clock on the screen can make a case differ when a minute ends
between two captures: run a differing seed again before reading much into it.
"""
import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import tempfile
import time

MENU = "ENTER THE LETTER OF THE DESIRED FUNCTION"


class Pane:
    def __init__(self, binary, work, tag, start_from=None):
        self.sock = os.path.join(work, tag + ".tmux")  # removed with the case's directory
        self.dir = os.path.join(work, tag)
        if start_from:
            shutil.copytree(start_from, self.dir)
        else:
            os.mkdir(self.dir)
        self.tm("new-session", "-d", "-s", "s", "-x", "80", "-y", "25",
                f"cd {self.dir} && env TERM=tmux-256color LC_ALL=C.UTF-8 {binary}; echo EXITED $?; sleep 600")

    def tm(self, *a):
        return subprocess.run(["tmux", "-S", self.sock, "-f", "/dev/null", "-u"] + list(a),
                              capture_output=True, text=True).stdout

    def screen(self):
        return self.tm("capture-pane", "-p", "-e", "-t", "s")

    def send(self, keys):
        self.tm("send-keys", "-t", "s", *keys)

    def close(self):
        self.tm("kill-server")


def settle(panes, quiet=0.35, most=6.0):
    """Waits until every pane has shown the same screen for `quiet` seconds."""
    end = time.time() + most
    last = [p.screen() for p in panes]
    since = time.time()
    while time.time() < end:
        time.sleep(0.08)
        now = [p.screen() for p in panes]
        if now != last:
            last, since = now, time.time()
        elif time.time() - since >= quiet:
            break
    return last


def digits(r, lo, hi, dec=2):
    v = r.uniform(lo, hi)
    return f"{v:.{dec}f}" if dec else str(int(v))


def loan_keys(r, with_date=True):
    per_year = r.choice([1, 2, 3, 4, 6, 12, 12, 12, 24, 26, 52])
    y = r.randint(0, 50)
    m = r.randint(0, 12) if y < 50 else 0
    if y == 0 and m == 0:
        m = 1
    keys = [digits(r, 100, 9_999_999) if r.random() < .9 else digits(r, 0.01, 100), "Tab",
            f"{r.uniform(0.5, 20):.2f}" if r.random() < .9 else f"{r.uniform(20, 99):.2f}", "Tab",
            f"{y:02d}", f"{m:02d}", f"{per_year:02d}"]
    if with_date:
        keys += [f"{r.randint(1, 12):02d}", f"{r.randint(1, 28):02d}", f"{r.randint(0, 99):02d}"]
    return keys


MONKEY_KEYS = (["0", "1", "2", "5", "9", ".", "Tab", "Tab", "Enter", "F10", "F10", "Escape",
                "F5", "NPage", "PPage", "C-NPage", "C-PPage", "Up", "Down", "Home", "End", "Left",
                "Right", "BSpace", "DC", "IC", "BTab", "D", "P", "M", "S", "x", "Y", "N", "*", ","]
               + list("TMCRYA"))


def monkey_steps(r):
    steps = structured_steps(r)[:-2]
    for _ in range(r.randint(10, 30)):
        steps.append([r.choice(MONKEY_KEYS) for _ in range(r.randint(1, 6))])
    return steps


def step_lists(r):
    """Lists of key groups, each group followed by a settled-screen comparison."""
    return monkey_steps(r) if ARGS.monkey else structured_steps(r)


def structured_steps(r):
    letter = r.choice("TTTMCRYA")
    steps = [[letter]]
    if letter == "T":
        steps.append(loan_keys(r))
        if r.random() < .3: steps.append(["Tab", digits(r, 1, 20000)])
        if r.random() < .3: steps.append(["Tab", r.choice(["100", "D", "0", "5000"])])
        steps.append(["F10"])
        for _ in range(r.randint(0, 6)):
            steps.append([r.choice(["D", "NPage", "NPage", "PPage", "End", "Home", "Down", "Escape", "x"])])
        if r.random() < .4:
            steps += [["Escape"], ["P"], [str(r.randint(1, 3)), str(r.randint(1, 3)), "F10"], ["x"]]
    elif letter == "M":
        steps.append([r.choice("aprlAPRL")])
        steps.append(loan_keys(r, with_date=False)[:r.randint(4, 7)] + ["Tab", digits(r, 100, 20000), "F10"])
        steps.append(["x"])
    elif letter == "C":
        steps.append([digits(r, 1000, 999999), "Tab", f"{r.uniform(1, 20):.2f}", "Tab",
                      r.choice(["12", "4", "26", "52", "1"]), "Tab", str(r.randint(1, 300)), "Tab",
                      digits(r, 10, 20000), "F10"])
        steps.append(["x"])
        steps.append(["F10"])
    elif letter == "R":
        steps.append(loan_keys(r, with_date=False) + [digits(r, 100, 50000), "Tab",
                      f"{r.uniform(.1, 2):.2f}", "Tab", r.choice("SP"), "F10"])
        steps.append(["x"])
    elif letter == "Y":
        steps.append(loan_keys(r, with_date=False) + [f"{r.uniform(.1, 2):.2f}", "Tab",
                      str(r.randint(1, 10)), "Tab", r.choice("SP"), "F10"])
        steps.append(["x"])
    elif letter == "A":
        steps.append(["loan", "Enter"])
        steps.append(["1"])
        steps.append(loan_keys(r) + ["F10"])
        for _ in range(r.randint(0, 4)):
            steps.append([r.choice(["C-NPage", "NPage", "Down", "Down"])])
            steps.append(["F5", digits(r, 1, 5000)])
        steps.append(["F10"])
        steps.append([r.choice(["D", "NPage", "Escape"])])
    steps.append(["Escape"])
    steps.append(["Escape"])
    return steps


def files_of(d):
    out = {}
    for n in sorted(os.listdir(d)):
        with open(os.path.join(d, n), "rb") as f:
            out[n] = f.read()
    return out


def run(seed):
    r = random.Random(seed)
    steps = step_lists(r)
    work = tempfile.mkdtemp(prefix="orvscr-")
    seed_dir = None
    if ARGS.old_files:
        # The old program leaves its data files (AMORTMST.FIL, LOAN.PMT) for both to start from.
        first = Pane(ARGS.old, work, "seed")
        end = time.time() + 15
        while time.time() < end and MENU not in first.screen():
            time.sleep(0.1)
        rs = random.Random(seed + 10**6)
        for keys in [["A"], ["loan", "Enter"], ["1"], loan_keys(rs) + ["F10"], ["C-NPage"],
                     ["F5", digits(rs, 1, 5000)], ["F10"], ["Escape"], ["Escape"], ["Escape"]]:
            first.send(keys)
            settle([first])
        first.close()
        time.sleep(1.5)  # the program ends on the hangup and finishes its writes first
        seed_dir = os.path.join(work, "frozen")
        shutil.copytree(first.dir, seed_dir)
        for n in os.listdir(seed_dir):
            if n.endswith(".lock") or n.startswith("."):
                os.remove(os.path.join(seed_dir, n))
    panes = [Pane(ARGS.old, work, "old", seed_dir), Pane(ARGS.new, work, "new", seed_dir)]
    report = []
    try:
        end = time.time() + 15
        while time.time() < end and not all(MENU in p.screen() for p in panes):
            time.sleep(0.1)
        for i, keys in enumerate(steps):
            for p in panes:
                p.send(keys)
            a, b = settle(panes)
            if a != b:
                a, b = settle(panes, quiet=1.0, most=4)
            # The new program tells where a report went for the length of a message.
            if a != b and ("Report added to" in b or "Report written to" in b):
                time.sleep(2.0)
                a, b = settle(panes, quiet=0.5, most=4)
            if ARGS.show:
                print(keys, "\n", strip(a), flush=True)
            if a != b:
                report.append(f"step {i} keys {keys}:\n--- old\n{strip(a)}\n--- new\n{strip(b)}")
                break
        time.sleep(0.3)
        fa, fb = files_of(panes[0].dir), files_of(panes[1].dir)
        if fa != fb:
            report.append(f"files differ: old { {k: len(v) for k, v in fa.items()} } new { {k: len(v) for k, v in fb.items()} }"
                          + "".join(f"\n  {k} differs" for k in fa if k in fb and fa[k] != fb[k]))
    finally:
        for p in panes:
            p.close()
        shutil.rmtree(work, ignore_errors=True)
    return seed, steps, report


def strip(s):
    return re.sub(r"\x1b\[[0-9;]*m", "", s)


def main():
    bad = 0
    with concurrent.futures.ThreadPoolExecutor(ARGS.jobs) as pool:
        for seed, steps, report in pool.map(run, range(ARGS.seed, ARGS.seed + ARGS.cases)):
            if report:
                bad += 1
                print(f"### seed {seed} steps {steps}\n" + "\n".join(report), flush=True)
    print(f"cases {ARGS.cases} differing {bad}")
    return 1 if bad else 0


if __name__ == "__main__":
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("cases", nargs="?", type=int, default=50)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--monkey", action="store_true", help="random keys after each case")
    ap.add_argument("--old-files", action="store_true", help="start from OLD's data files")
    ap.add_argument("--show", action="store_true", help="print every settled screen")
    ARGS = ap.parse_args()
    ARGS.old, ARGS.new = os.path.abspath(ARGS.old), os.path.abspath(ARGS.new)
    raise SystemExit(main())
