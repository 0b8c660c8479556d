"""Shared arithmetic of the figures scripts and benchmarks."""
import math


def percentile(values, share):
    """Nearest-rank percentile: the smallest value at or above the share of all values."""
    ordered = sorted(values)
    return ordered[max(0, min(len(ordered) - 1, math.ceil(share * len(ordered)) - 1))]
