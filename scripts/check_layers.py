#!/usr/bin/env python3
"""Checks the include graph of src/ against the layers docs/architecture.md draws.

Every file under src/<folder>/ belongs to the layer of its folder (src/platform/win32/
to platform, src/airportdb/bgl/ to airportdb). An include of ours ("folder/file.h",
read from src/) may point to the file's own layer or to one below it; the three engine
layers (conversion, airportdb, installation) are side by side and never include one
another, and neither do the two front ends. Each edge that breaks this is named with its
file and line. A test (*_test.cpp) is not part of its layer's library: its executable
links the whole engine, so a test that joins layers (a conversion read against a real
table) may include them; a fixture header is part of its layer.

It also reports every cycle between components: a header and its .cpp (and the test or
fixture beside them is a component of its own) are one node, and an include is an edge
from the including file's node to the included header's. A cycle is a strongly
connected set of more than one node.

Reads the sources only, so it needs no build. Exits 1 on any finding.
"""
import pathlib
import re
import sys

# Rank of each layer: an include may only go to an equal or lower rank; between two
# different layers of the same rank it is sideways, and refused.
RANKS = {
    "common": 0,
    "platform": 1,
    "conversion": 2,
    "airportdb": 2,
    "installation": 2,
    "workflow": 3,
    "cli": 4,
    "window": 4,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(relative):
    """The layer of a path below src/, or None for what is not one of ours."""
    first = relative.split("/", 1)[0]
    return first if first in RANKS else None


def component_of(relative):
    """A header and its .cpp are one component: the path without its suffix."""
    return relative.rsplit(".", 1)[0]


def read_includes(src):
    """Yields (file, line, included) for every include of ours below src/."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            yield relative, line, match.group(1)


def layer_findings(edges):
    findings = []
    for relative, line, included in edges:
        if relative.endswith("_test.cpp"):
            continue
        source, target = layer_of(relative), layer_of(included)
        if source is None or target is None or source == target:
            continue
        if RANKS[target] > RANKS[source]:
            kind = "upward"
        elif RANKS[target] == RANKS[source]:
            kind = "sideways"
        else:
            continue
        findings.append(f'src/{relative}:{line}: {kind} include of "{included}" ({source} -> {target})')
    return findings


def strongly_connected(graph):
    """Tarjan's algorithm, iterative so that a deep graph needs no deep recursion."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = counter
                    counter += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(graph.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                found.append(sorted(members))
    return found


def cycle_findings(edges, src):
    graph = {}
    for relative, _, included in edges:
        if not (src / included).is_file():
            continue  # a header of tools/ or of the build, not a component of src/
        source, target = component_of(relative), component_of(included)
        if source != target:
            graph.setdefault(source, set()).add(target)
            graph.setdefault(target, set())
    findings = []
    for members in strongly_connected(graph):
        if len(members) < 2:
            continue
        text = "component cycle: " + " -> ".join(shortest_cycle(graph, members))
        if len(members) > 2:
            text += f" (the cycles join {len(members)} components: {', '.join(members)})"
        findings.append(text)
    return findings


def shortest_cycle(graph, members):
    """The shortest way from the first member back to itself, inside the set."""
    start, inside = members[0], set(members)
    came_from, queue = {start: None}, [start]
    for node in queue:
        for successor in sorted(graph[node]):
            if successor == start:
                path = [node]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return path[::-1] + [start]
            if successor in inside and successor not in came_from:
                came_from[successor] = node
                queue.append(successor)
    return members


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    edges = list(read_includes(src))
    findings = layer_findings(edges) + cycle_findings(edges, src)
    for finding in findings:
        print(finding, file=sys.stderr)
    if findings:
        print(f"check_layers.py: {len(findings)} findings in the include graph "
              "(docs/architecture.md draws the layers)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
