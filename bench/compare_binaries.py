#!/usr/bin/env python3
"""Runs drawn loans through two builds of orvantis and reports every command whose
standard output, standard error, exit status or written files differ.

    bench/compare_binaries.py OLD NEW [CASES] [--seed S] [--jobs J] [--only KIND,...]

Each case runs in a fresh directory of its own, so files the commands write (report
--output, pdf) and payment files they read are compared too. PDFs are compared as the
text pdftotext reads from them (their bytes carry dates and the creator's version).
"""
import argparse
import collections
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

PER_YEAR = [1, 2, 3, 4, 6, 12, 24, 26, 52]


# ---------------------------------------------------------------- drawing values
def money(r, low=0.01, high=99_999_999.99):
    """An amount drawn log-uniformly, written as the command line takes it."""
    import math
    v = math.exp(r.uniform(math.log(low), math.log(high)))
    v = round(min(max(v, low), high), r.choice([0, 2, 2, 2, 1]))
    if v < low:
        v = low
    text = f"{v:.2f}" if r.random() < 0.7 else f"{v:g}" if v < 1e6 else f"{v:.2f}"
    if r.random() < 0.1 and v >= 1000:  # thousands separators, accepted by both
        whole, _, frac = f"{v:.2f}".partition(".")
        text = f"{int(whole):,}" + ("." + frac if r.random() < 0.5 else "")
    return text


def rate(r):
    c = r.random()
    if c < 0.6:
        v = r.uniform(1, 15)
    elif c < 0.8:
        v = r.uniform(0.001, 1)
    elif c < 0.9:
        v = r.choice([0.001, 99.999, 50, 0.01, 99.99])
    else:
        v = r.uniform(15, 99.999)
    return f"{v:.{r.choice([0, 1, 2, 3, 3])}f}".rstrip(".") or "1"


def length(r):
    months_total = r.randint(1, 600) if r.random() < 0.9 else r.choice([1, 2, 12, 599, 600, 13, 11])
    years, months = divmod(months_total, 12)
    if r.random() < 0.1 and years > 0:  # the same length as 12 further months
        years, months = years - 1, 12 if months == 0 else months
        if months != 12:
            years, months = years + 1, months
    return years, months


def first_date(r):
    year = r.randint(1950, 2049)
    month = r.randint(1, 12)
    day = r.randint(1, [31, 29 if year % 4 == 0 else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1])
    if r.random() < 0.5:
        return f"{month:02d}/{day:02d}/{year % 100:02d}", (year, month, day)
    return f"{year:04d}-{month:02d}-{day:02d}", (year, month, day)


def loan_args(r, with_first=True, with_length=True):
    args = ["--amount", money(r), "--rate", rate(r)]
    if with_length:
        y, m = length(r)
        args += ["--years", str(y)]
        if m or r.random() < 0.3:
            args += ["--months", str(m)]
    args += ["--per-year", str(r.choice(PER_YEAR))]
    if with_first:
        args += ["--first", first_date(r)[0]]
    return args


def payment_extra_args(r, amount):
    args = []
    c = r.random()
    a = float(amount.replace(",", ""))
    if c < 0.15:
        args += ["--payment", money(r, 0.01, max(a / 1000, 0.02))]  # usually too small
    elif c < 0.25:
        args += ["--payment", money(r, a, min(a * 10, 99_999_999.99))]  # too large
    elif c < 0.35:
        args += ["--payment", money(r, max(a / 300, 0.01), max(a / 5, 0.02))]
    elif c < 0.4:
        args += ["--payment", r.choice(["0", ""])]
    c = r.random()
    if c < 0.15:
        args += ["--extra", money(r, 0.01, max(a / 20, 0.02))]
    elif c < 0.2:
        args += ["--extra", r.choice(["*", "D", "d", "0"])]
    elif c < 0.25:
        args += ["--double"]
    elif c < 0.27:
        args += ["--extra", money(r, a, a * 2)]  # above the loan amount
    return args


def fmt(r, choices=("", "--csv", "--json")):
    f = r.choice(choices)
    return [f] if f else []


# ---------------------------------------------------------------- payment files
def record(text):
    t = text[:10].encode("latin-1")
    return bytes([len(t)]) + t.ljust(10, b" ")


def payment_file(r):
    """Bytes of a payment file as the editor saves one, with drawn additional payments."""
    amount = round(float(money(r, 100, 9_999_999).replace(",", "")), 2)
    y, m = length(r)
    per_year = r.choice(PER_YEAR)
    _, (year, month, day) = first_date(r)
    rate_v = float(rate(r))
    count = per_year * y + (per_year * m) // 12 + (1 if (per_year * m) % 12 else 0)
    payment = 0
    if r.random() < 0.2:
        payment = round(amount / max(count, 1) * r.uniform(0.5, 2), 2)
    recs = [f"{round(amount * 100):>10d}", f"{round(payment * 100):>10d}",
            f"{rate_v:6.3f}"[:6].rjust(6) + f"{y:2d}{m:2d}",
            f"{per_year:2d}{month:2d}{day:2d}{year % 100:2d}01"]
    title = "".join(r.choice("ABC xyz-0123&") for _ in range(r.randint(0, 40))).ljust(40)
    recs += [title[i:i + 10] for i in range(0, 40, 10)]
    density = r.choice([0, 0.01, 0.1, 0.5])
    for k in range(1, count + 1):
        if r.random() < density:
            v = r.choice([-100, r.randint(1, max(2, int(amount * 100) // 50))])
            recs.append(str(v))
        else:
            recs.append("0000000000")
    return b"".join(record(t) for t in recs)


# ---------------------------------------------------------------- cases
Case = collections.namedtuple("Case", "kind args files pdf_text")


def case_schedule(r):
    args = ["schedule"] + loan_args(r)
    args += payment_extra_args(r, args[2]) + fmt(r)
    return Case("schedule", args, {}, None)


def case_solve(r):
    find = r.choice(["amount", "rate", "length", "payment"])
    amount = money(r)
    a = float(amount.replace(",", ""))
    y, m = length(r)
    count_guess = max(y * 12 + m, 1)
    items = {
        "amount": ["--amount", amount],
        "rate": ["--rate", rate(r)],
        "length": ["--years", str(y)] + (["--months", str(m)] if m else []),
        "payment": ["--payment", money(r, max(a / count_guess / 3, 0.01), max(a / count_guess * 4, 0.02))],
    }
    if find == "payment" or r.random() < 0.3:
        items["payment"] = ["--payment", money(r)]
    args = ["solve", "--find", find, "--per-year", str(r.choice(PER_YEAR))]
    for name, part in items.items():
        if name != find:
            args += part
    return Case("solve", args + fmt(r, ("", "--json")), {}, None)


def case_payoff(r):
    amount = money(r)
    a = float(amount.replace(",", ""))
    args = ["payoff", "--amount", amount, "--rate", rate(r), "--per-year", str(r.choice(PER_YEAR)),
            "--made", str(r.randint(1, 2600) if r.random() < 0.3 else r.randint(1, 400)),
            "--payment", money(r, max(a / 1000, 0.01), a)]
    return Case("payoff", args + fmt(r, ("", "--json")), {}, None)


def comparison_args(r, which):
    args = loan_args(r, with_first=False) + ["--rate-increment", f"{r.uniform(0.001, 10):.3f}"]
    if which == "amounts":
        args += ["--loan-increment", money(r, 0.01, 1_000_000)]
    else:
        args += ["--decrement-years", str(r.randint(0, 10))]
        dm = r.randint(0, 12)
        if dm or args[-1] == "0":
            args += ["--decrement-months", str(max(dm, 1) if args[-1] == "0" else dm)]
    return args


def case_compare(r):
    which = r.choice(["amounts", "lengths"])
    args = ["compare", which] + comparison_args(r, which)
    if r.random() < 0.5:
        args += ["--rows", str(r.randint(1, 25))]
    if r.random() < 0.5:
        args += ["--columns", str(r.randint(1, 13))]
    return Case("compare", args + fmt(r), {}, None)


def report_settings(r):
    args = ["--type", str(r.randint(1, 3))]
    if r.random() < 0.3:
        args += ["--copies", str(r.randint(1, 9))]
    if r.random() < 0.4:
        args += ["--title", "".join(r.choice("Smith home 12&-'/") for _ in range(r.randint(0, 40)))]
    if r.random() < 0.08:
        args += ["--pdf", "out.pdf"] + (["--paper", r.choice(["a4", "letter"])] if r.random() < 0.5 else [])
    return args


def case_report_schedule(r):
    args = ["report", "schedule"] + loan_args(r)
    args += payment_extra_args(r, args[3]) + report_settings(r)
    files = {}
    if r.random() < 0.1 and "--pdf" not in args:
        args += ["--output", "out.prn"]
    return Case("report-schedule", args, files, None)


def case_report_table(r):
    which = r.choice(["rates", "lengths"])
    args = ["report", which] + comparison_args(r, "amounts" if which == "rates" else "lengths")
    args += report_settings(r)
    if r.random() < 0.1 and "--pdf" not in args:
        args += ["--output", "out.prn"]
    return Case("report-table", args, {}, None)


def case_payment_file(r):
    data = payment_file(r)
    name = r.choice(["LOAN.PMT", "loan.pmt", "X.PMT"])
    if r.random() < 0.5:
        args = ["schedule", "--payment-file", name] + fmt(r)
    else:
        args = ["report", "schedule", "--payment-file", name] + report_settings(r)
    if r.random() < 0.15:  # the command line's terms beside the file's
        args += payment_extra_args(r, "1000")
    return Case("payment-file", args, {name: data}, None)


def case_pdf(r):
    """A report's bytes made by the old build (see run_case), then pdf of them."""
    inner = r.choice([case_report_schedule, case_report_table])(r)
    inner_args = [a for a in inner.args]
    for option in ("--output", "--pdf", "--paper"):
        if option in inner_args:
            i = inner_args.index(option)
            del inner_args[i:i + 2]
    paper = ["--paper", r.choice(["letter", "a4"])] if r.random() < 0.5 else []
    return Case("pdf", ["pdf", "in.prn", "out.pdf"] + paper, {}, inner_args)


INVALID_MUTATIONS = [
    lambda r: ("--amount", r.choice(["0", "100000000", "-5", "abc", "1e5", "12.345", " ", "0.001"])),
    lambda r: ("--rate", r.choice(["0", "100", "0.0001", "x", "-1", "100.5", "99.9999"])),
    lambda r: ("--years", r.choice(["51", "-1", "x", "2.5", "0"])),
    lambda r: ("--months", r.choice(["13", "-1", "x", "0"])),
    lambda r: ("--per-year", r.choice(["5", "0", "53", "x", "7", "100"])),
    lambda r: ("--first", r.choice(["02/30/90", "13/01/90", "00/10/90", "2050-01-01", "1949-12-31",
                                    "02/29/01", "2001-02-29", "1/1/90", "x", "01-01-90", "2000-02-29",
                                    "01/01/1990", "12/32/99"])),
    lambda r: ("--type", r.choice(["0", "4", "x"])),
    lambda r: ("--copies", r.choice(["0", "10", "x"])),
    lambda r: ("--rows", r.choice(["0", "26", "x"])),
    lambda r: ("--columns", r.choice(["0", "14", "x"])),
    lambda r: ("--made", r.choice(["0", "2601", "x"])),
    lambda r: ("--rate-increment", r.choice(["0", "10.001", "x"])),
    lambda r: ("--loan-increment", r.choice(["0", "1000000.01", "x"])),
    lambda r: ("--title", "T" * r.randint(41, 60)),
    lambda r: ("--find", r.choice(["x", "years", ""])),
]


def case_invalid(r):
    base = r.choice([case_schedule, case_solve, case_payoff, case_compare, case_report_schedule,
                     case_report_table])(r)
    args = list(base.args)
    c = r.random()
    if c < 0.7:
        opt, value = r.choice(INVALID_MUTATIONS)(r)
        if opt in args:
            args[args.index(opt) + 1] = value
        else:
            args += [opt, value]
    elif c < 0.85:  # a required option left out
        opts = [i for i, a in enumerate(args) if a.startswith("--") and i + 1 < len(args)
                and not args[i + 1].startswith("--")]
        if opts:
            i = r.choice(opts)
            del args[i:i + 2]
    else:  # the same option twice
        opts = [i for i, a in enumerate(args) if a in ("--amount", "--rate", "--per-year")]
        if opts:
            i = opts[0]
            args += [args[i], args[i + 1]]
    return Case("invalid", args, {}, None)


def case_edge(r):
    """A valid case written in the other ways the command line allows, or slightly off."""
    base = r.choice([case_schedule, case_solve, case_payoff, case_compare, case_report_schedule,
                     case_report_table])(r)
    args = list(base.args)
    words = 2 if args[0] in ("compare", "report") else 1
    head, rest = args[:words], args[words:]
    pairs, i = [], 0
    while i < len(rest):
        if i + 1 < len(rest) and not (rest[i + 1].startswith("--") and rest[i + 1] not in ("--",)):
            pairs.append([rest[i], rest[i + 1]])
            i += 2
        else:
            pairs.append([rest[i]])
            i += 1
    c = r.random()
    if c < 0.2:
        r.shuffle(pairs)
    elif c < 0.35:
        pairs = [[p[0] + "=" + p[1]] if len(p) == 2 and r.random() < 0.7 else p for p in pairs]
    elif c < 0.45:
        pairs.append(r.choice([["--csv"], ["--json"], ["--csv", "--json"], ["--double"], ["--extra", "5"]]))
    elif c < 0.55:
        valued = [p for p in pairs if len(p) == 2]
        if valued:
            p = r.choice(valued)
            p[1] = r.choice([" " + p[1], p[1] + " ", "+" + p[1], "0" + p[1], p[1] + ".", "", " ",
                             p[1] + "0", p[1] + "x", "\t" + p[1]])
    elif c < 0.65:
        head = r.choice([["--printer", "x.prn"], ["--paper", "a4"], ["/M"], ["/m"], ["--paper", "A4"]]) + head
    elif c < 0.75:
        valued = [p for p in pairs if len(p) == 2]
        if valued:
            p = r.choice(valued)
            pairs.append([p[0], r.choice([p[1], "1", "0"])])
    elif c < 0.85:
        pairs.insert(r.randrange(len(pairs) + 1), [r.choice(["extra", "-x", "--", "-", "-h", "--help", "--version",
                                                              "--Amount", "--amount-", "-amount"])])
    else:
        valued = [p for p in pairs if len(p) == 2]
        if valued:  # a value that reads as an option
            p = r.choice(valued)
            p[1] = r.choice(["-5", "-0", "--5", "-.5", "-1e2"])
    return Case("edge", head + [w for p in pairs for w in p], {}, None)


def damaged(r, data):
    data = bytearray(data)
    c = r.random()
    if c < 0.25:
        del data[r.randrange(len(data) + 1):]
    elif c < 0.45:
        for _ in range(r.randint(1, 5)):
            if data:
                data[r.randrange(len(data))] = r.randrange(256)
    elif c < 0.6:
        rec = r.randrange(max(1, len(data) // 11))
        if rec * 11 < len(data):
            data[rec * 11] = r.choice([0, 11, 200, 255, 9])
    elif c < 0.75:
        data += b"".join(record(str(r.randint(-1000, 100000))) for _ in range(r.randint(1, 50)))
    elif c < 0.85:
        rec = r.randrange(max(1, min(12, len(data) // 11)))
        data[rec * 11 + 1:rec * 11 + 11] = r.choice([b"abcdefghij", b"          ", b"-000000001",
                                                    b"1.5E+03   ", b" 99999999 ", b"0000000000"])
    else:
        data = data[:r.randrange(0, 12 * 11)]
    return bytes(data)


def case_damaged_payment_file(r):
    c = case_payment_file(r)
    name, data = next(iter(c.files.items()))
    return Case("damaged-file", c.args, {name: damaged(r, data)}, None)


def case_pdf_bytes(r):
    """pdf of printer bytes that no report made: random, cut, joined."""
    c = r.random()
    if c < 0.4:
        data = bytes(r.randrange(256) for _ in range(r.randint(0, 3000)))
    elif c < 0.7:
        data = bytes(r.choice(b"abc \r\n\f\x1b\x0e\x0f\x12\x14E@-0123") for _ in range(r.randint(0, 5000)))
    else:
        data = b"\x1b@" + b"\f".join(b"x" * r.randint(0, 200) for _ in range(r.randint(0, 30)))
    args = ["pdf", "in.prn"] + r.choice([["out.pdf"], ["o.pdf", "--paper", "a4"]])
    return Case("pdf-bytes", args, {"in.prn": data}, None)


def case_extremes(r):
    """Every value at or next to an end of its range."""
    amount = r.choice(["0.01", "0.02", "1", "99999999.99", "99999999.98", "50000000", "100"])
    rate_v = r.choice(["0.001", "0.002", "99.999", "99.998", "50", "0.01"])
    years, months = r.choice([(0, 1), (0, 12), (50, 0), (49, 12), (1, 0), (0, 2), (49, 11)])
    per_year = str(r.choice(PER_YEAR))
    first = r.choice(["01/01/50", "12/31/49", "02/29/00", "02/29/48", "1950-01-01", "2049-12-31",
                      "2048-02-29", "01/31/99", "08/31/20"])
    length = ["--years", str(years), "--months", str(months)]
    kind = r.choice(["schedule", "report", "solve", "payoff", "compare"])
    if kind == "schedule":
        args = ["schedule", "--amount", amount, "--rate", rate_v, *length, "--per-year", per_year,
                "--first", first] + payment_extra_args(r, amount) + fmt(r)
    elif kind == "report":
        args = ["report", "schedule", "--amount", amount, "--rate", rate_v, *length, "--per-year",
                per_year, "--first", first] + payment_extra_args(r, amount) + report_settings(r)
    elif kind == "solve":
        find = r.choice(["amount", "rate", "length", "payment"])
        given = {"amount": ["--amount", amount], "rate": ["--rate", rate_v], "length": length,
                 "payment": ["--payment", r.choice(["0.01", "99999999.99", "1", amount])]}
        args = ["solve", "--find", find, "--per-year", per_year]
        for name, part in given.items():
            if name != find:
                args += part
        args += fmt(r, ("", "--json"))
    elif kind == "payoff":
        args = ["payoff", "--amount", amount, "--rate", rate_v, "--per-year", per_year, "--made",
                r.choice(["1", "2600", "2599", "12"]), "--payment", r.choice(["0", "0.01", amount])]
        args += fmt(r, ("", "--json"))
    else:
        which = r.choice(["amounts", "lengths"])
        args = ["compare", which, "--amount", amount, "--rate", rate_v, *length, "--per-year",
                per_year, "--rate-increment", r.choice(["0.001", "10", "9.999"])]
        args += (["--loan-increment", r.choice(["0.01", "1000000"])] if which == "amounts" else
                 ["--decrement-years", r.choice(["0", "10"]), "--decrement-months", r.choice(["1", "12", "0"])])
        args += ["--rows", r.choice(["1", "25"]), "--columns", r.choice(["1", "13"])] + fmt(r)
    return Case("extremes", args, {}, None)


KINDS = {
    "schedule": (case_schedule, 20),
    "solve": (case_solve, 12),
    "payoff": (case_payoff, 8),
    "compare": (case_compare, 12),
    "report-schedule": (case_report_schedule, 12),
    "report-table": (case_report_table, 8),
    "payment-file": (case_payment_file, 10),
    "pdf": (case_pdf, 3),
    "invalid": (case_invalid, 15),
    "edge": (case_edge, 15),
    "damaged-file": (case_damaged_payment_file, 8),
    "pdf-bytes": (case_pdf_bytes, 3),
    "extremes": (case_extremes, 8),
}


# ---------------------------------------------------------------- running
def run(binary, args, cwd, env):
    p = subprocess.run([binary] + args, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=120)
    return p.returncode, p.stdout, p.stderr


def snapshot(cwd, inputs):
    out = {}
    for name in sorted(os.listdir(cwd)):
        if name in inputs:
            continue
        path = os.path.join(cwd, name)
        if name.endswith(".pdf"):
            text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True).stdout
            out[name] = b"PDF-TEXT:" + text
        else:
            with open(path, "rb") as f:
                out[name] = f.read()
    return out


def run_case(old, new, case, env):
    results = []
    with tempfile.TemporaryDirectory(prefix="orvcmp-") as root:
        if case.pdf_text is not None:
            rc, data, _ = run(old, case.pdf_text, root, env)
            if rc != 0:
                return None
            case.files["in.prn"] = data
        for binary in (old, new):
            cwd = os.path.join(root, "old" if binary == old else "new")
            os.mkdir(cwd)
            for name, data in case.files.items():
                with open(os.path.join(cwd, name), "wb") as f:
                    f.write(data)
            rc, out, err = run(binary, case.args, cwd, env)
            if out.startswith(b"%PDF"):
                out = b"PDF"
            results.append((rc, out, err, snapshot(cwd, case.files)))
    return results


def short(b, n=300):
    s = b.decode("utf-8", "replace") if isinstance(b, bytes) else str(b)
    return s if len(s) <= n else s[:n] + f"... ({len(s)} chars)"


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            lo = max(0, a.rfind(b"\n", 0, i) + 1)
            return i, a[lo:i + 80], b[lo:i + 80]
    return min(len(a), len(b)), a[min(len(a), len(b)):][:80], b[min(len(a), len(b)):][:80]


def describe(case, res):
    (rc0, out0, err0, f0), (rc1, out1, err1, f1) = res
    lines = ["$ orvantis " + " ".join(shlex_quote(a) for a in case.args)]
    if case.pdf_text:
        lines.append("  (in.prn from: orvantis " + " ".join(shlex_quote(a) for a in case.pdf_text) + ")")
    if rc0 != rc1:
        lines.append(f"  exit: old {rc0} new {rc1}")
    if err0 != err1:
        lines.append(f"  stderr old: {short(err0)!r}\n  stderr new: {short(err1)!r}")
    if out0 != out1:
        i, a, b = first_difference(out0, out1)
        lines.append(f"  stdout differs at byte {i} (old {len(out0)} bytes, new {len(out1)}):\n"
                     f"    old: {short(a)!r}\n    new: {short(b)!r}")
    if f0 != f1:
        lines.append(f"  files old: { {k: len(v) for k, v in f0.items()} } new: { {k: len(v) for k, v in f1.items()} }")
        for k in f0.keys() & f1.keys():
            if f0[k] != f1[k]:
                i, a, b = first_difference(f0[k], f1[k])
                lines.append(f"    {k} differs at {i}: old {short(a)!r} new {short(b)!r}")
    return "\n".join(lines)


def shlex_quote(a):
    import shlex
    return shlex.quote(a)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("cases", nargs="?", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", default="", help="comma-separated kinds: " + ",".join(KINDS))
    ap.add_argument("--max-report", type=int, default=40, help="differences printed")
    a = ap.parse_args()
    old, new = os.path.abspath(a.old), os.path.abspath(a.new)
    kinds = [k for k in KINDS if not a.only or k in a.only.split(",")]
    weights = [KINDS[k][1] for k in kinds]
    r = random.Random(a.seed)
    cases = [KINDS[k][0](r) for k in r.choices(kinds, weights, k=a.cases)]
    env = dict(os.environ, SOURCE_DATE_EPOCH="1700000000", TZ="UTC", LC_ALL="C.UTF-8")
    for k in ("ORVANTIS_DIR", "ORVANTIS_PRINTER", "ORVANTIS_CHART", "NO_COLOR"):
        env.pop(k, None)
    counts, diffs, succeeded = collections.Counter(), collections.Counter(), collections.Counter()
    reported = 0
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for case, res in zip(cases, pool.map(lambda c: run_case(old, new, c, env), cases)):
            if res is None:
                continue
            counts[case.kind] += 1
            if res[0][0] == 0:
                succeeded[case.kind] += 1
            if res[0] != res[1]:
                diffs[case.kind] += 1
                if reported < a.max_report:
                    print(describe(case, res), flush=True)
                    reported += 1
    print("kind            cases  status-0  differing")
    for k in kinds:
        print(f"{k:15s} {counts[k]:6d} {succeeded[k]:9d} {diffs[k]:9d}")
    print(f"{'total':15s} {sum(counts.values()):6d} {sum(succeeded.values()):9d} {sum(diffs.values()):9d}")
    return 1 if diffs else 0


if __name__ == "__main__":
    sys.exit(main())
