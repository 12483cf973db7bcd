#!/usr/bin/python3
"""Benchmarks the game against the least Qt window of the same shape, on a private Xvfb.

Measures, alternating the two programs over several rounds: time from spawn until the window is
mapped, peak resident memory, CPU while idle; then, with bench_wait_probe, CPU during a one-second
Wait_free against the bare loop it is made of, and how late a wait returns after its deadline.
Prints a Markdown table of medians; --readme writes it into README.md between its bench markers.

usage: bench/run.py [--build DIR] [--rounds N] [--readme]
Needs a build (scripts/build.sh) and Debian's python3-xlib.
"""
import argparse
import datetime
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import tempfile
import time

from Xlib import X, display

ROOT = pathlib.Path(__file__).resolve().parent.parent
TICK = os.sysconf("SC_CLK_TCK")
IDLE_SECONDS = 3.0


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x600x24",
                               "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.close(read)
    return server, ":" + number


def cpu_seconds(pid):
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def peak_rss_kib(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def run_once(command, cwd, env, x):
    """Starts `command`, returns (seconds to map, peak RSS KiB, idle CPU %)."""
    root = x.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    x.sync()
    while x.pending_events():
        x.next_event()
    started = time.monotonic()
    program = subprocess.Popen(command, cwd=cwd, env=env)
    try:
        while True:
            event = x.next_event()
            if event.type == X.MapNotify and not event.override:
                mapped = time.monotonic() - started
                break
        time.sleep(1.0)
        before = cpu_seconds(program.pid)
        time.sleep(IDLE_SECONDS)
        idle = (cpu_seconds(program.pid) - before) / IDLE_SECONDS * 100
        return mapped, peak_rss_kib(program.pid), idle
    finally:
        program.kill()
        program.wait()


def window_figures(build, rounds, env, x):
    folder = pathlib.Path(tempfile.mkdtemp())
    (folder / "bin").mkdir()
    shutil.copy(build / "tavelune", folder / "bin")
    (folder / "bin" / "score.dat").write_bytes(b" 0  0 \r\n" * 5)
    shutil.copytree(ROOT / "pic", folder / "work" / "pic")
    programs = {
        "game": ([str(folder / "bin" / "tavelune")], folder / "work"),
        "empty": ([str(build / "bench" / "bench_empty_window")], folder / "work"),
    }
    results = {name: [] for name in programs}
    for round_ in range(rounds):
        order = list(programs) if round_ % 2 == 0 else list(reversed(programs))
        for name in order:
            command, cwd = programs[name]
            results[name].append(run_once(command, cwd, env, x))
    shutil.rmtree(folder)
    return {name: [statistics.median(column) for column in zip(*runs)]
            for name, runs in results.items()}


def wait_figures(build, env):
    probe = str(build / "bench" / "bench_wait_probe")
    long_waits = json.loads(subprocess.check_output([probe, "10", "1000"], env=env))
    short_waits = json.loads(subprocess.check_output([probe, "200", "20"], env=env))
    return long_waits, short_waits


def table(windows, long_waits, short_waits):
    game, empty = windows["game"], windows["empty"]
    wait, bare = long_waits["wait_free"], long_waits["bare_loop"]
    late = short_waits["wait_free"]
    rows = [
        ("time from spawn to mapped window", f"{game[0] * 1e3:.1f} ms", f"{empty[0] * 1e3:.1f} ms",
         f"{game[0] / empty[0]:.2f}", "≤ 1.1 ×"),
        ("peak resident memory", f"{game[1] / 1024:.1f} MiB", f"{empty[1] / 1024:.1f} MiB",
         f"{game[1] / empty[1]:.2f}", "≤ 1.1 ×"),
        ("CPU while idle", f"{game[2]:.2f} %", f"{empty[2]:.2f} %", "", "≈ 0"),
        ("CPU during a 1 s wait (vs. bare sleep-and-pump loop)", f"{wait['cpu_ms_median']:.1f} ms",
         f"{bare['cpu_ms_median']:.1f} ms",
         f"{wait['cpu_ms_median'] / max(bare['cpu_ms_median'], 1e-6):.2f}", "≤ 1.2 ×"),
        ("lateness of a wait, median / worst (200 waits)",
         f"{late['overshoot_ms_median']:.2f} / {late['overshoot_ms_max']:.2f} ms", "", "",
         "median < 2 ms"),
    ]
    lines = ["| measure | game | empty window / bare loop | ratio | goal |",
             "|---|---|---|---|---|"]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def write_readme(text):
    readme = ROOT / "README.md"
    content = readme.read_text()
    begin, end = "<!-- bench:begin -->", "<!-- bench:end -->"
    head, rest = content.split(begin, 1)
    tail = rest.split(end, 1)[1]
    readme.write_text(f"{head}{begin}\n{text}\n{end}{tail}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--readme", action="store_true")
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    server, name = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=name)
        env.pop("QT_QPA_PLATFORM", None)
        x = display.Display(name)
        windows = window_figures(build, args.rounds, env, x)
        long_waits, short_waits = wait_figures(build, env)
    finally:
        server.kill()
    stamp = datetime.date.today().isoformat()
    text = (f"Measured {stamp} on {os.cpu_count()} cores, medians of {args.rounds} rounds "
            f"(`bench/run.py`):\n\n{table(windows, long_waits, short_waits)}")
    print(text)
    if args.readme:
        write_readme(text)


if __name__ == "__main__":
    main()
