#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every project include names a folder the including code links.

The allowed folders come from the CMake files themselves: the DEPENDS of each core library, the
libraries each window, program, test, benchmark and fuzz target links, followed through the
libraries they link in turn. A file may include its own folder and the folders of everything its
target links; Qt only where a Qt library is linked. Prints every offending include and exits 1
when there is one.
"""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORE = ["common", "config", "timetable", "search", "fares", "pickers", "inquiry", "hotel", "platform",
        "datatools", "export"]
# The folder a library's headers live in, as includes spell it.
LIBRARY_FOLDER = {f"quorvel_{d}": d for d in CORE}
LIBRARY_FOLDER.update({"quorvel_gui": "gui", "quorvel_app": "app", "quorvel_gui_test_support": "gui"})
# Header-only test helpers and what they may use themselves.
TEST_HELPERS = {"cli_support": {"common"}}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
CALL = re.compile(r"\b(quorvel_library|quorvel_test|quorvel_gui_test|quorvel_bench|quorvel_fuzz|"
                  r"target_link_libraries|add_executable|add_library)\s*\(([^)]*)\)", re.S)
KEYWORDS = {"SOURCES", "LIBS", "DEPENDS", "LABELS", "PUBLIC", "PRIVATE", "INTERFACE", "STATIC"}


def words(text):
    return [w for w in re.sub(r"#[^\n]*", "", text).split() if not w.startswith("${")]


def section(args, key):
    """The words after KEY up to the next keyword."""
    out, taking = [], False
    for w in args:
        if w in KEYWORDS:
            taking = w == key
        elif taking:
            out.append(w)
    return out


def read_cmake():
    """links[target] = libraries it links; folder_targets[folder] = targets defined there."""
    links, folder_targets = {}, {}
    for cmake in sorted(ROOT.glob("**/CMakeLists.txt")):
        rel = cmake.parent.relative_to(ROOT)
        if rel.parts and rel.parts[0] in ("build", ".git"):
            continue
        for kind, body in CALL.findall(cmake.read_text(encoding="utf-8")):
            args = words(body)
            if not args:
                continue
            name = args[0]
            if kind == "quorvel_library":
                target = f"quorvel_{name}"
                links.setdefault(target, set()).update(section(args, "DEPENDS"))
            elif kind in ("quorvel_test", "quorvel_bench", "quorvel_fuzz", "quorvel_gui_test"):
                target = name
                libs = section(args, "LIBS")
                if not libs and kind in ("quorvel_test", "quorvel_bench"):
                    libs = ["quorvel_core"]  # the functions' default
                if kind == "quorvel_gui_test":
                    libs.append("quorvel_gui_test_support")
                links.setdefault(target, set()).update(libs)
            elif kind in ("add_executable", "add_library"):
                target = name
                links.setdefault(target, set())
            else:  # target_link_libraries
                target = name
                links.setdefault(target, set()).update(w for w in args[1:] if w not in KEYWORDS)
                continue
            folder_targets.setdefault(rel, set()).add(target)
    return links, folder_targets


def closure(target, links, seen=None):
    seen = set() if seen is None else seen
    for lib in links.get(target, ()):
        if lib not in seen:
            seen.add(lib)
            closure(lib, links, seen)
    return seen


def allowed_for(folder, links, folder_targets):
    """(folders, Qt allowed) for the files of a folder: what its own targets link, or the
    nearest folder above it that defines targets."""
    probe = folder
    while probe not in folder_targets and probe != pathlib.Path("."):
        probe = probe.parent
    libs = set()
    for target in folder_targets.get(probe, ()):
        libs |= closure(target, links) | {target}
    folders = {LIBRARY_FOLDER[l] for l in libs if l in LIBRARY_FOLDER}
    if any(l == "quorvel-cli" for l in libs):
        folders.add("cli")
    if any(l.startswith("quorvel") and l in ("quorvel", "quorvel-shots") for l in libs):
        folders.add("app")
    # A test folder holds helpers of its own subject, spelled like the subject's headers.
    own = folder.parts[1] if len(folder.parts) > 1 and folder.parts[0] in ("tests", "bench") else None
    if own in TEST_HELPERS:
        return TEST_HELPERS[own], False
    if folder.parts[0] == "tests":
        folders |= {h for h in TEST_HELPERS}
    if folder.parts[0] == "src" and len(folder.parts) > 1:
        folders.add(folder.parts[1])
    qt = any(l.startswith("Qt6::") for l in libs)
    return folders, qt


def main():
    links, folder_targets = read_cmake()
    known = set(CORE) | {"gui", "app", "cli"} | set(TEST_HELPERS)
    files = subprocess.run(["git", "ls-files", "--", "src", "tests", "bench", "fuzz"], cwd=ROOT,
                           capture_output=True, text=True, check=True).stdout.split()
    bad = []
    cache = {}
    for name in files:
        path = ROOT / name
        if path.suffix not in (".cpp", ".hpp"):
            continue
        folder = path.parent.relative_to(ROOT)
        if folder not in cache:
            cache[folder] = allowed_for(folder, links, folder_targets)
        folders, qt = cache[folder]
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            header = m.group(2)
            top = header.split("/")[0]
            if m.group(1) == "<" and re.match(r"(Q|qt)", header) and "/" not in header or \
                    header.startswith(("QtCore/", "QtGui/", "QtWidgets/", "QtTest/", "QtPrintSupport/")):
                if not qt:
                    bad.append(f"{name}:{number}: Qt where no Qt library is linked: {line.strip()}")
                continue
            if top in known and "/" in header and top not in folders:
                bad.append(f"{name}:{number}: {top}/ is not linked here: {line.strip()}")
    if bad:
        print("layer check: includes outside the linked libraries", file=sys.stderr)
        for b in bad:
            print("    " + b, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
