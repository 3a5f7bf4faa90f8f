#!/usr/bin/python3
"""growth.py OUT.png FOLDER: plots the growth curves that scripts/bench.sh writes.

Each panel reads one tab-separated file of FOLDER, whose first line names its columns,
and draws some of its columns against the first. A panel whose file is missing is left
out, so the plot shows what the last benchmark run measured. To add a curve, add a
Panel to PANELS: its file, its x column and its series.
"""
import csv
import os
import sys
from dataclasses import dataclass, field

import matplotlib

matplotlib.use("Agg")  # no display: the benchmark runs headless
import matplotlib.pyplot as plt  # noqa: E402


@dataclass
class Series:
    column: str  # the y values
    label: str
    low: str = ""  # columns of a spread drawn as error bars, when both are given
    high: str = ""


@dataclass
class Panel:
    file: str
    title: str
    x: str
    x_label: str
    y_label: str
    series: list
    targets: list = field(default_factory=list)  # (y, label): horizontal lines
    log_y: bool = False  # for a cost that spans decades, as the build's over library sizes


PANELS = [
    Panel(
        file="convert-growth.tsv",
        title="Conversion: what the table's size adds",
        x="rows",
        x_label="rows in the airport table",
        y_label="convert − korvalin --version (ms)",
        series=[Series("extra_ms", "median over rounds, 10th–90th percentile", "extra_p10_ms", "extra_p90_ms")],
        targets=[(1.0, "target at 240,000 rows: 1.0 ms")],
    ),
    # The build reads every BGL file of the library, so its cost follows the number of
    # files: a straight line on these log-log axes, beside the floor's.
    Panel(
        file="build-growth.tsv",
        title="Build from a cold disk (page cache dropped)",
        x="files",
        x_label="BGL files in the scenery library",
        y_label="wall time (ms)",
        series=[Series("cold_build_ms", "korvalin build-db"), Series("cold_floor_ms", "floor: the needed bytes, one read at a time")],
        log_y=True,
    ),
    Panel(
        file="build-growth.tsv",
        title="Build with a warm cache",
        x="files",
        x_label="BGL files in the scenery library",
        y_label="wall time (ms)",
        series=[Series("warm_build_ms", "korvalin build-db"), Series("warm_floor_ms", "floor: the needed bytes, one read at a time")],
        log_y=True,
    ),
]


def read_table(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def draw(ax, panel, rows):
    all_xs = [float(r[panel.x]) for r in rows]
    for s in panel.series:
        measured = [r for r in rows if r.get(s.column)]  # an empty cell was not measured
        if not measured:
            continue
        xs = [float(r[panel.x]) for r in measured]
        ys = [float(r[s.column]) for r in measured]
        if s.low and s.high:
            below = [y - float(r[s.low]) for y, r in zip(ys, measured)]
            above = [float(r[s.high]) - y for y, r in zip(ys, measured)]
            ax.errorbar(xs, ys, yerr=[below, above], marker="o", capsize=4, label=s.label)
        else:
            ax.plot(xs, ys, marker="o", label=s.label)
        for x, y in zip(xs, ys):
            ax.annotate(f"{y:.2f}" if y < 100 else f"{y:,.0f}", (x, y), textcoords="offset points", xytext=(6, 6), fontsize=8)
    for y, label in panel.targets:
        ax.axhline(y, color="grey", linestyle="--", linewidth=1, label=label)
    ax.set_xscale("log")
    ax.set_xticks(all_xs)
    ax.set_xticklabels([f"{int(x):,}" for x in all_xs])
    if panel.log_y:
        ax.set_yscale("log")
    else:
        ax.set_ylim(bottom=0)
    ax.set_title(panel.title)
    ax.set_xlabel(panel.x_label)
    ax.set_ylabel(panel.y_label)
    ax.grid(True, alpha=0.3)
    ax.legend(fontsize=8, loc="upper left")


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    out, folder = argv[1], argv[2]
    found = [(p, read_table(os.path.join(folder, p.file))) for p in PANELS if os.path.exists(os.path.join(folder, p.file))]
    if not found:
        sys.exit(f"growth.py: no growth file in {folder}")
    fig, axes = plt.subplots(1, len(found), figsize=(6.4 * len(found), 4.4), squeeze=False)
    for ax, (panel, rows) in zip(axes[0], found):
        draw(ax, panel, rows)
    fig.tight_layout()
    fig.savefig(out, dpi=100)


if __name__ == "__main__":
    main(sys.argv)
