#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Fails when an #include runs against the order of the folders or closes a cycle between them.

    scripts/check-folders.py [--graph] [ROOT]

The order is written down once, in scripts/folder-order.txt: one layer a line, the top first. A file
may include from its own folder and from folders on lower lines only; two folders on one line are
peers and include nothing of each other. Every folder that holds code must be named there.

The folder of a file is its folder under plugin/ (entry, segmentation, ...), host/NAME under host/,
and cli, python or shared for the others. An include names a folder by its first part
("segmentation/ObjectModel.h"); one without a folder (a header beside the file, or one of the host's
C interfaces in host/include) is always allowed.

scripts/folder-order-exceptions.txt lists includes that are known to run against the order
("plugin/shell/CPibView.h -> dimension/DrawDimensions.h"), while they are being moved. An exception that
no longer occurs fails too, so the list only shrinks. --graph prints the folder graph (with the number
of includes behind each edge) and nothing else.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SCANNED = ("plugin", "host", "cli", "python", "shared")
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c")


def folder_of(relative):
    parts = relative.split("/")
    if parts[0] == "plugin" and len(parts) > 2:
        return parts[1]
    if parts[0] == "host" and len(parts) > 2:
        return "host/" + parts[1]
    return parts[0]


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.split("#", 1)[0].strip() for line in f]


def read_order(path):
    level = {}
    for number, line in enumerate(read_lines(path)):
        for name in line.split():
            if name in level:
                sys.exit(f"{path}: {name} is named twice")
            level[name] = number
    return level


def scan(root, plugin_folders):
    """Every include of a folder other than the file's own: (file, line, from, to, included)."""
    found = []
    for top in SCANNED:
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs[:] = sorted(d for d in subdirs if not d.startswith("."))
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root)
                source = folder_of(relative)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        match = INCLUDE.match(text)
                        if not match or "/" not in match.group(1):
                            continue
                        included = match.group(1)
                        target = included.split("/", 1)[0]
                        if target not in plugin_folders and target != "shared":
                            continue
                        if target != source:
                            found.append((relative, number, source, target, included))
    return found


def cycles(edges):
    """The groups of folders that include each other around a cycle (Tarjan's strong components)."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def main(argv):
    graph_only = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    order_file = os.path.join(root, "scripts", "folder-order.txt")
    exceptions_file = os.path.join(root, "scripts", "folder-order-exceptions.txt")
    level = read_order(order_file)
    plugin_root = os.path.join(root, "plugin")
    plugin_folders = {d for d in os.listdir(plugin_root) if os.path.isdir(os.path.join(plugin_root, d))}
    includes = scan(root, plugin_folders)

    counts = {}
    for _, _, a, b, _ in includes:
        counts[(a, b)] = counts.get((a, b), 0) + 1
    if graph_only:
        for (a, b), n in sorted(counts.items(), key=lambda e: (level.get(e[0][0], -1), e[0])):
            print(f"{a} -> {b} ({n})")
        return 0

    failures = []
    known = set(line for line in read_lines(exceptions_file) if line) if os.path.exists(exceptions_file) else set()
    seen = set()
    folders = {a for _, _, a, _, _ in includes} | {b for _, _, _, b, _ in includes}
    for name in sorted(folders - set(level)):
        failures.append(f"{os.path.relpath(order_file, root)}: the folder {name} is not in the order")

    checked = set()
    for relative, number, a, b, included in includes:
        key = f"{relative} -> {included}"
        if key in known:
            seen.add(key)
            continue
        checked.add((a, b))
        if a in level and b in level and level[b] <= level[a]:
            where = f"a peer of {a}" if level[b] == level[a] else f"above {a}"
            failures.append(f"{relative}:{number}: includes {included}, but {b} is {where}")
    for group in cycles(checked):
        failures.append("these folders include each other around a cycle: " + " ".join(group))
    for key in sorted(known - seen):
        failures.append(f"{os.path.relpath(exceptions_file, root)}: '{key}' no longer occurs; remove it")

    for line in failures:
        print(line, file=sys.stderr)
    if failures:
        print(f"check-folders: {len(failures)} problem(s) with the order in scripts/folder-order.txt", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
