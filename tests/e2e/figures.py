"""Shared arithmetic and process readings of the figures scripts and benchmarks."""
import math
import os


def cpu_seconds(pid):
    """The process's user and system time so far (all its threads): a busy
    machine inflates the elapsed time of a request but not this."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def percentile(values, share):
    """Nearest-rank percentile: the smallest value at or above the share of all values."""
    ordered = sorted(values)
    return ordered[max(0, min(len(ordered) - 1, math.ceil(share * len(ordered)) - 1))]
