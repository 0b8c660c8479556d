"""What the real program costs while it runs all day, under Xvfb with a
fresh HOME: memory (PSS summed over the program and its WebKit processes),
CPU from start to idle, CPU and wake-ups while idle, and CPU per captured copy.

    resource_benchmark.py --exe PROGRAM [--clipdrive CLIPDRIVE] [--runs 3]
                          [--settle 15] [--idle 30] [--copies 30] [--gap 1000]
                          [--hidden [--hidden-wait 3]]
                          [--invoke CORVANTA_INVOKE [--history N]
                           [--sizes 10000,100000,1000000]]

Prints the median of the runs for each figure. Without --clipdrive (build it
from ../shared/tools) the per-copy figure is left out. With --invoke, --history
starts every run on a generated history of N entries (memory against history
size), and --sizes measures the value search, a middle page, the search index's
size and its cost per capture on generated histories of those sizes (without
starting the program's windows)."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import history_scale
import webdriver

TICK = os.sysconf("SC_CLK_TCK")


def children_of():
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents.setdefault(int(fields[1]), []).append(int(entry))
    return parents


def tree(pid):
    """The program and every process it started (WebKit's web and network processes)."""
    parents, found, queue = children_of(), [], [pid]
    while queue:
        current = queue.pop()
        found.append(current)
        queue.extend(parents.get(current, []))
    return found


def cpu_seconds(pid):
    """CPU of the process and its reaped children."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return sum(int(value) for value in fields[11:15]) / TICK


def rollup_kib(pid, fields):
    total = 0
    try:
        with open("/proc/%d/smaps_rollup" % pid) as rollup:
            for line in rollup:
                if line.split(":")[0] in fields:
                    total += int(line.split()[1])
    except OSError:
        pass
    return total


def pss_kib(pid):
    return rollup_kib(pid, ("Pss",))


def uss_kib(pid):
    """Memory no other process shares: unlike PSS, it does not change with
    what else runs on the machine (other WebKit programs share the libraries)."""
    return rollup_kib(pid, ("Private_Clean", "Private_Dirty"))


def thread_wakeups(pids):
    """Per thread: times it was scheduled in (third schedstat field)."""
    counts = {}
    for pid in pids:
        try:
            threads = os.listdir("/proc/%d/task" % pid)
        except OSError:
            continue
        for thread in threads:
            try:
                with open("/proc/%d/task/%s/schedstat" % (pid, thread)) as stat:
                    counts[(pid, thread)] = int(stat.read().split()[2])
            except OSError:
                pass
    return counts


def wakeups_between(before, after, pid=None):
    """Wake-ups of threads alive at both readings plus all of those born since
    (of one process when pid is given)."""
    return sum(count - before.get(key, 0) for key, count in after.items() if pid is None or key[0] == pid)


def totals(pids, measure):
    return sum(measure(pid) for pid in pids)


def process_name(pid):
    try:
        with open("/proc/%d/comm" % pid) as comm:
            return comm.read().strip()
    except OSError:
        return "?"


def one_run(desktop, options, run):
    env = dict(desktop.env)
    home = os.path.join(desktop.root, "run-%d" % run)
    os.makedirs(os.path.join(home, "run"), mode=0o700)
    env.update({"HOME": home, "XDG_RUNTIME_DIR": os.path.join(home, "run"),
                "XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CONFIG_HOME": os.path.join(home, "config"),
                "XDG_CACHE_HOME": os.path.join(home, "cache"), "XDG_STATE_HOME": os.path.join(home, "state")})
    if options.history:
        history_scale.copy_database(options.history_dir, os.path.join(env["XDG_DATA_HOME"], history_scale.APP_FOLDER))
    program = subprocess.Popen([options.exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    figures = {}
    try:
        time.sleep(options.settle)
        if options.hidden:
            # As after closing the windows to the tray: unmapped, the program running on.
            subprocess.run(["xdotool", "search", "--pid", str(program.pid), "--onlyvisible", ".*", "windowunmap", "%@"],
                           env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(options.hidden_wait)
        pids = tree(program.pid)
        figures["processes"] = len(pids)
        figures["CPU start to idle, s"] = totals(pids, cpu_seconds)
        figures["PSS idle, MiB"] = totals(pids, pss_kib) / 1024
        for pid in pids:
            figures["  PSS of %s, MiB" % process_name(pid)] = pss_kib(pid) / 1024
        figures["USS idle, MiB"] = totals(pids, uss_kib) / 1024
        for pid in pids:
            figures["  USS of %s, MiB" % process_name(pid)] = uss_kib(pid) / 1024
        cpu, woken = totals(pids, cpu_seconds), thread_wakeups(pids)
        per_process = {pid: cpu_seconds(pid) for pid in pids}
        time.sleep(options.idle)
        pids = tree(program.pid)
        figures["CPU idle, ms per s"] = (totals(pids, cpu_seconds) - cpu) * 1000 / options.idle
        for pid in pids:
            figures["  idle CPU of %s, ms per s" % process_name(pid)] = (cpu_seconds(pid) - per_process.get(pid, 0)) * 1000 / options.idle
        woken_after = thread_wakeups(pids)
        figures["wake-ups idle, per s"] = wakeups_between(woken, woken_after) / options.idle
        for pid in pids:
            figures["  wake-ups of %s, per s" % process_name(pid)] = wakeups_between(woken, woken_after, pid) / options.idle
        if options.clipdrive:
            cpu = totals(pids, cpu_seconds)
            per_process = {pid: cpu_seconds(pid) for pid in pids}
            subprocess.run([options.clipdrive, "-d", desktop.display, "-n", str(options.copies), "-g", str(options.gap),
                            "-p", "bench%d" % run, "-q", "--linger", "1500"], check=True, env=env,
                           stdout=subprocess.DEVNULL)
            time.sleep(2)
            pids = tree(program.pid)
            figures["CPU per copy, ms"] = (totals(pids, cpu_seconds) - cpu) * 1000 / options.copies
            for pid in pids:
                share = (cpu_seconds(pid) - per_process.get(pid, 0)) * 1000 / options.copies
                figures["  of which %s, ms" % process_name(pid)] = share
            figures["PSS after copies, MiB"] = totals(pids, pss_kib) / 1024
    finally:
        program.terminate()
        program.wait(timeout=15)
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--clipdrive")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settle", type=float, default=15)
    parser.add_argument("--idle", type=float, default=30)
    parser.add_argument("--copies", type=int, default=30)
    # Copies closer together than the page takes to settle share its work
    # (one refetch, one repaint for several), which hides the cost of each.
    parser.add_argument("--gap", type=int, default=1000, help="ms between copies")
    parser.add_argument("--hidden", action="store_true", help="unmap the program's windows before measuring")
    # The program gives memory back once its windows have been hidden for 30 s.
    parser.add_argument("--hidden-wait", type=float, default=3, help="seconds between unmapping and measuring")
    parser.add_argument("--invoke", help="corvanta-invoke, for generated histories")
    parser.add_argument("--history", type=int, default=0, help="entries in the history each run starts with")
    parser.add_argument("--sizes", help="history sizes for the search and paging figures, comma-separated")
    options = parser.parse_args()
    if (options.history or options.sizes) and not options.invoke:
        parser.error("--history and --sizes need --invoke")
    if options.sizes:
        sizes = [int(size) for size in options.sizes.split(",")]
        return print_figures(history_scale.figures(options.invoke, sizes, options.runs))
    options.history_dir = tempfile.mkdtemp(prefix="corvanta-history-")
    try:
        if options.history:
            history_scale.generate(options.invoke, options.history_dir, options.history)
        runs = webdriver.on_desktop(lambda desktop: [one_run(desktop, options, run) for run in range(options.runs)])
    finally:
        shutil.rmtree(options.history_dir, ignore_errors=True)
    if runs == webdriver.SKIP:
        return runs
    return print_figures(runs)


def print_figures(runs):
    print("load average: %.2f %.2f %.2f" % os.getloadavg())
    for name in runs[0]:
        values = [run.get(name, 0.0) for run in runs]
        print("%-48s median %8.2f   (%s)" % (name, statistics.median(values), ", ".join("%.2f" % v for v in values)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
