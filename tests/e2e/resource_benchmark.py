"""What the real program costs while it runs all day, under Xvfb (no window
manager) with a fresh HOME per start: CPU from start to idle, memory (PSS, USS
and Private_Dirty), threads, CPU and wake-ups while idle and CPU per captured
copy, each summed over all processes and split into the program, its web
process and its network process.

    resource_benchmark.py --exe [LABEL=]PROGRAM [--exe [LABEL=]OTHER ...]
                          [--floor ENGINE_FLOOR [--script-floors]] [--start shown|hidden]
                          [--runs 3] [--settle 20] [--idle 30]
                          [--clipdrive CLIPDRIVE [--copies 30] [--gap 1000]]
                          [--hide-after [--hidden-wait 3]] [--mappings N]
                          [--invoke CORVANTA_INVOKE [--history N]
                           [--sizes 10000,100000,1000000]]

Every run starts each program once, one after the other (the order turns
from run to run), so programs compared in one table met the same load. The
floor (engine_floor, built with the tests) is the bare engine tuned as the
program tunes it, showing a small page; with it the table has a column of
each program's difference to the floor, paired run by run. --script-floors
adds two more floors, the same page with one line of script and drawn by
React (from the front end's node_modules): what running any script, and the
framework itself, cost the engine. --start hidden
starts the program with its windows kept closed ("isKeepMainWindowClosed-
OnRestartEnabled", as at login) and the floor with its window never shown;
--hide-after unmaps the shown windows after the settle time (as after
closing them to the tray) and measures then. Cells are the median and the
range of the runs; the load average is printed with each run.

--mappings N lists the N mapped files of the program process (the
binary, each library, the heap) whose PSS differs most between the programs.

Without --clipdrive (build it from ../shared/tools) the per-copy figure is
left out. With --invoke, --history starts every run on a generated history
of N entries, and --sizes measures the value search, a middle page, the
search index's size and its cost per capture on generated histories of those
sizes (without starting the program's windows)."""

import argparse
import json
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
# Process names as /proc shows them (cut at 15 characters).
KINDS = (("WebKitWebProces", "web process"), ("WebKitNetworkPr", "network"))
FLOOR = "floor"
# The floor's page, and its words, as engine_floor shows them.
FLOOR_HEAD = '<!doctype html>\n<html lang="en"><head><meta charset="utf-8"><title>Engine floor</title></head>\n'
FLOOR_WORDS = ("Clipboard history", "A small page with a few words on it.")
NODE_MODULES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packages", "corvanta-app-ui",
                            "node_modules")
# React's own production builds, joined by a small module loader.
REACT_MODULES = (("react", "react/cjs/react.production.js"), ("scheduler", "scheduler/cjs/scheduler.production.js"),
                 ("react-dom", "react-dom/cjs/react-dom.production.js"),
                 ("react-dom/client", "react-dom/cjs/react-dom-client.production.js"))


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


def pss_mib(pid):
    return rollup_kib(pid, ("Pss",)) / 1024


def uss_mib(pid):
    """Memory no other process shares: unlike PSS, it does not change with
    what else runs on the machine (other WebKit programs share the libraries)."""
    return rollup_kib(pid, ("Private_Clean", "Private_Dirty")) / 1024


MAPPING_FIELDS = ("Pss", "Rss", "Private_Clean", "Private_Dirty")


def mappings_kib(pid):
    """{mapped file (or [heap], [anon], ...): {smaps field: KiB}}, summed over the file's mappings."""
    files, current = {}, None
    try:
        with open("/proc/%d/smaps" % pid) as smaps:
            for line in smaps:
                fields = line.split()
                if not line[0].isupper() or not fields[0].endswith(":"):
                    current = files.setdefault(fields[5] if len(fields) > 5 else "[anon]", dict.fromkeys(MAPPING_FIELDS, 0))
                elif fields[0][:-1] in current:
                    current[fields[0][:-1]] += int(fields[1])
    except OSError:
        pass
    return files


def libraries_mapped(pid):
    return sum(1 for name in mappings_kib(pid) if ".so" in os.path.basename(name))


def private_dirty_mib(pid):
    """Memory the process wrote itself: the heap and the like, not code pages read from files."""
    return rollup_kib(pid, ("Private_Dirty",)) / 1024


def thread_count(pid):
    try:
        return len(os.listdir("/proc/%d/task" % pid))
    except OSError:
        return 0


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


def process_name(pid):
    try:
        with open("/proc/%d/comm" % pid) as comm:
            return comm.read().strip()
    except OSError:
        return "?"


def kinds_of(root, pids):
    """Each process's part: "program" (the one started), "web process", "network" or its own name."""
    names = dict(KINDS)
    return {pid: "program" if pid == root else names.get(process_name(pid), process_name(pid)) for pid in pids}


def by_kind(kinds, value_of):
    """{"": the sum over all processes, kind: the sum over the processes of that kind}."""
    parts = {"": 0.0}
    for pid, kind in kinds.items():
        value = value_of(pid)
        parts[""] += value
        parts[kind] = parts.get(kind, 0.0) + value
    return parts


def add_parts(figures, name, parts):
    """The sum under `name`, each part under "name: part" (program, web process, network, then any other)."""
    figures[name] = parts[""]
    order = ["program"] + [kind for _, kind in KINDS]
    for kind in order + sorted(part for part in parts if part and part not in order):
        figures["%s: %s" % (name, kind)] = parts.get(kind, 0.0)


def is_floor(label, options):
    return label == FLOOR or label in options.floor_pages


def write_floor_pages(folder):
    """{label: page file} of the floors that run script: one line of it, and React drawing the words."""
    body = "<body><h1>%s</h1><p>%s</p>" % FLOOR_WORDS
    pages = {"floor+script": FLOOR_HEAD + body + "<script>document.title += ' ' + document.body.childElementCount;"
                                                 "</script></body></html>"}
    loader = ["var process = {env: {NODE_ENV: 'production'}}, defined = {}, made = {};",
              "function require(name) { if (!made[name]) { made[name] = {exports: {}};"
              " defined[name](made[name], made[name].exports, require); } return made[name].exports; }"]
    for name, path in REACT_MODULES:
        with open(os.path.join(NODE_MODULES, path)) as source:
            loader.append("defined[%s] = function (module, exports, require) {\n%s\n};" % (json.dumps(name), source.read()))
    loader.append("var R = require('react');"
                  "require('react-dom/client').createRoot(document.getElementById('root')).render("
                  "R.createElement(R.Fragment, null, R.createElement('h1', null, %s), R.createElement('p', null, %s)));"
                  % tuple(json.dumps(words) for words in FLOOR_WORDS))
    pages["floor+react"] = (FLOOR_HEAD + '<body><div id="root"></div><script>' + "\n".join(loader).replace("</script", "<\\/script")
                            + "</script></body></html>")
    files = {}
    for label, text in pages.items():
        files[label] = os.path.join(folder, label + ".html")
        with open(files[label], "w") as out:
            out.write(text)
    return files


def run_environment(desktop, label, run):
    return webdriver.home_environment(desktop, os.path.join(desktop.root, "%s-%d" % (label, run)))


def prepare_data(env, options):
    """The program's data folder before its start: a generated history, and the windows kept closed."""
    data_dir = os.path.join(env["XDG_DATA_HOME"], history_scale.APP_FOLDER)
    if options.history:
        history_scale.copy_database(options.history_dir, data_dir)
    if options.start == "hidden":
        os.makedirs(data_dir, exist_ok=True)
        request = {"cmd": "update_setting", "args": {"setting": {
            "name": "isKeepMainWindowClosedOnRestartEnabled", "valueBool": True}}}
        answer = subprocess.run([options.invoke, "--data-dir", data_dir], input=json.dumps(request) + "\n", env=env,
                                text=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
        if '"ok"' not in answer:
            raise RuntimeError("the start-hidden setting was not written: " + answer)


def one_run(desktop, options, label, program, run):
    env = run_environment(desktop, label, run)
    if is_floor(label, options):
        command = [program] + (["--hidden"] if options.start == "hidden" else [])
        if label in options.floor_pages:
            command += ["--page", options.floor_pages[label]]
    else:
        command = [program]
        prepare_data(env, options)
    started = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    figures = {"load average (1 min)": os.getloadavg()[0]}
    try:
        time.sleep(options.settle)
        if options.hide_after:
            # As after closing the windows to the tray: unmapped, the program running on.
            subprocess.run(["xdotool", "search", "--pid", str(started.pid), "--onlyvisible", ".*", "windowunmap", "%@"],
                           env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(options.hidden_wait)
        pids = tree(started.pid)
        kinds = kinds_of(started.pid, pids)
        figures["processes"] = len(pids)
        figures["libraries mapped by the program"] = libraries_mapped(started.pid)
        if options.mappings:
            options.mapped.setdefault(label, []).append(mappings_kib(started.pid))
        add_parts(figures, "CPU start to idle, s", by_kind(kinds, cpu_seconds))
        add_parts(figures, "PSS, MiB", by_kind(kinds, pss_mib))
        add_parts(figures, "USS, MiB", by_kind(kinds, uss_mib))
        add_parts(figures, "Private_Dirty, MiB", by_kind(kinds, private_dirty_mib))
        add_parts(figures, "threads", by_kind(kinds, thread_count))
        cpu, woken = {pid: cpu_seconds(pid) for pid in pids}, thread_wakeups(pids)
        time.sleep(options.idle)
        pids = tree(started.pid)
        kinds = kinds_of(started.pid, pids)
        add_parts(figures, "CPU idle, ms per s",
                  by_kind(kinds, lambda pid: (cpu_seconds(pid) - cpu.get(pid, 0)) * 1000 / options.idle))
        woken_after = thread_wakeups(pids)
        add_parts(figures, "wake-ups idle, per s", by_kind(kinds, lambda pid: sum(
            count - woken.get(key, 0) for key, count in woken_after.items() if key[0] == pid) / options.idle))
        if options.clipdrive and not is_floor(label, options):
            cpu = {pid: cpu_seconds(pid) for pid in pids}
            subprocess.run([options.clipdrive, "-d", desktop.display, "-n", str(options.copies), "-g", str(options.gap),
                            "-p", "bench%d" % run, "-q", "--linger", "1500"], check=True, env=env,
                           stdout=subprocess.DEVNULL)
            time.sleep(2)
            pids = tree(started.pid)
            add_parts(figures, "CPU per copy, ms", by_kind(kinds_of(started.pid, pids), lambda pid: (
                cpu_seconds(pid) - cpu.get(pid, 0)) * 1000 / options.copies))
            add_parts(figures, "PSS after copies, MiB", by_kind(kinds_of(started.pid, pids), pss_mib))
    finally:
        started.terminate()
        started.wait(timeout=15)
    return figures


def programs_of(options):
    """[(label, path)]: the floors first, then each --exe in the order given."""
    programs = [(FLOOR, options.floor)] if options.floor else []
    programs += [(label, options.floor) for label in options.floor_pages]
    for given in options.exe:
        label, _, path = given.rpartition("=")
        programs.append((label or os.path.basename(os.path.dirname(os.path.abspath(path))) or path, path))
    labels = [label for label, _ in programs]
    if len(set(labels)) != len(labels):
        raise SystemExit("two programs carry one label: name them as LABEL=PATH")
    return programs


def alternating_runs(desktop, options, programs):
    """{label: [figures of each run]}; run n starts the programs in the order turned by n."""
    runs = {label: [] for label, _ in programs}
    for run in range(options.runs):
        turn = run % len(programs)
        for label, path in programs[turn:] + programs[:turn]:
            figures = one_run(desktop, options, label, path, run)
            runs[label].append(figures)
            print("run %d %-8s load %.2f  CPU %.2f s  PSS %.1f MiB  USS %.1f MiB" % (
                run + 1, label, figures["load average (1 min)"], figures["CPU start to idle, s"],
                figures["PSS, MiB"], figures["USS, MiB"]), flush=True)
    return runs


def cell(values):
    if not values:
        return "-"
    low, high = min(values), max(values)
    middle = statistics.median(values)
    return "%.2f (%.2f-%.2f)" % (middle, low, high) if len(values) > 1 else "%.2f" % middle


def print_table(runs, options):
    labels = list(runs)
    names = []
    for figures in (figures for label in labels for figures in runs[label]):
        names.extend(name for name in figures if name not in names)
    compared = [label for label in labels if label != FLOOR] if FLOOR in runs else []
    header = ["figure"] + labels + ["%s - floor" % label for label in compared]
    rows = [header]
    for name in names:
        row = [name if ": " not in name else "  - " + name.split(": ", 1)[1]]
        row += [cell([figures[name] for figures in runs[label] if name in figures]) for label in labels]
        for label in compared:
            pairs = [(mine[name], floor[name]) for mine, floor in zip(runs[label], runs[FLOOR])
                     if name in mine and name in floor]
            row.append(cell([mine - floor for mine, floor in pairs]) if name != "load average (1 min)" else "")
        rows.append(row)
    widths = [max(len(row[column]) for row in rows) for column in range(len(header))]
    print("start: %s%s; %d alternating runs, measured %.0f s after start; load average now %s" % (
        options.start, ", windows unmapped before measuring" if options.hide_after else "", options.runs,
        options.settle, " ".join("%.2f" % load for load in os.getloadavg())))
    for row in rows:
        print("  ".join(text.ljust(width) for text, width in zip(row, widths)).rstrip())


def print_mappings(options, limit):
    """Per mapped file of the program process: median PSS, USS, private dirty and RSS of each program
    (KiB), the files whose PSS differs most between the programs first."""
    labels = list(options.mapped)
    names = sorted({name for runs in options.mapped.values() for files in runs for name in files})

    def median(label, name, fields):
        return statistics.median(sum(files.get(name, {}).get(field, 0) for field in fields)
                                 for files in options.mapped[label])

    columns = (("PSS", ("Pss",)), ("USS", ("Private_Clean", "Private_Dirty")), ("dirty", ("Private_Dirty",)),
               ("RSS", ("Rss",)))
    table = {name: [[median(label, name, fields) for label in labels] for _, fields in columns] for name in names}
    shown = sorted(names, key=lambda name: -(max(table[name][0]) - min(table[name][0]) + max(table[name][0]) / 100))
    rows = [["program process, KiB"] + ["%s %s" % (column, label) for column, _ in columns for label in labels]]
    total = [[sum(table[name][c][l] for name in names) for l in range(len(labels))] for c in range(len(columns))]
    rows.append(["all mappings"] + ["%.0f" % value for values in total for value in values])
    for name in shown[:limit]:
        rows.append([name] + ["%.0f" % value for values in table[name] for value in values])
    widths = [max(len(row[column]) for row in rows) for column in range(len(rows[0]))]
    for row in rows:
        print("  ".join(text.rjust(width) if index else text.ljust(width)
                        for index, (text, width) in enumerate(zip(row, widths))).rstrip())


def print_figures(runs):
    print("load average: %.2f %.2f %.2f" % os.getloadavg())
    for name in runs[0]:
        values = [run.get(name, 0.0) for run in runs]
        print("%-48s median %8.2f   (%s)" % (name, statistics.median(values), ", ".join("%.2f" % v for v in values)))
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True, action="append", help="[LABEL=]PROGRAM, may be repeated")
    parser.add_argument("--floor", help="engine_floor: the bare engine tuned alike, measured in the same runs")
    parser.add_argument("--script-floors", action="store_true",
                        help="also the floor with a line of script and with React drawing its page")
    parser.add_argument("--start", choices=("shown", "hidden"), default="shown",
                        help="hidden: the program keeps its windows closed at start, the floor never shows its window")
    parser.add_argument("--clipdrive")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settle", type=float, default=20)
    parser.add_argument("--idle", type=float, default=30)
    parser.add_argument("--copies", type=int, default=30)
    # Copies closer together than the page takes to settle share its work
    # (one refetch, one repaint for several), which hides the cost of each.
    parser.add_argument("--gap", type=int, default=1000, help="ms between copies")
    parser.add_argument("--hide-after", "--hidden", action="store_true", help="unmap the shown windows before measuring")
    # The program gives memory back once its windows have been hidden for 30 s.
    parser.add_argument("--hidden-wait", type=float, default=3, help="seconds between unmapping and measuring")
    parser.add_argument("--invoke", help="corvanta-invoke (default: beside the first program's build)")
    parser.add_argument("--history", type=int, default=0, help="entries in the history each run starts with")
    parser.add_argument("--mappings", type=int, default=0,
                        help="also list this many of the program process's mapped files (PSS, USS, dirty, RSS)")
    parser.add_argument("--sizes", help="history sizes for the search and paging figures, comma-separated")
    options = parser.parse_args()
    options.mapped = {}
    options.floor_pages = {}
    if options.script_floors and not options.floor:
        parser.error("--script-floors needs --floor")
    programs = programs_of(options)
    program = [path for label, path in programs if label != FLOOR][0]
    options.invoke = options.invoke or os.path.join(
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(program)))), "tests/invoke/corvanta-invoke")
    if (options.history or options.sizes or options.start == "hidden") and not os.access(options.invoke, os.X_OK):
        parser.error("--history, --sizes and --start hidden need corvanta-invoke (--invoke)")
    if options.sizes:
        sizes = [int(size) for size in options.sizes.split(",")]
        return print_figures(history_scale.figures(options.invoke, sizes, options.runs))
    options.history_dir = tempfile.mkdtemp(prefix="corvanta-history-")
    try:
        if options.script_floors:
            options.floor_pages = write_floor_pages(options.history_dir)
            programs = programs_of(options)
        if options.history:
            history_scale.generate(options.invoke, options.history_dir, options.history)
        runs = webdriver.on_desktop(lambda desktop: alternating_runs(desktop, options, programs))
    finally:
        shutil.rmtree(options.history_dir, ignore_errors=True)
    if runs == webdriver.SKIP:
        return runs
    print_table(runs, options)
    if options.mappings:
        print_mappings(options, options.mappings)
    return 0


if __name__ == "__main__":
    sys.exit(main())
