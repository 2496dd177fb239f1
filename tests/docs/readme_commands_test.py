#!/usr/bin/env python3
"""Runs the commands of the README's code blocks (and those of docs/using.md)
that need no terminal, as a user would type them, against this build
installed into a scratch prefix, with a home of its own.

Placeholders are filled in: DIR is a copy of the shipped diskette, DIR1 DIR2
the installed diskette and that copy, PART... a part number; an optional
part [X] is given, of alternatives a|b the first is taken. What cannot run
headlessly is named and left out: the build scripts (scripts/...), the
install steps (the package test does them), and the data book itself.
  readme_commands_test.py SOURCE_DIR BUILD_DIR CMAKE_COMMAND
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

source_dir, build_dir, cmake = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
failures = []
ran = 0


def code_blocks(path):
    text = path.read_text(encoding="utf-8")
    return re.findall(r"^```[a-z]*\n(.*?)^```", text, re.MULTILINE | re.DOTALL)


def command_lines(block):
    """The block's commands: continuations joined, comments dropped."""
    joined = re.sub(r"\\\n\s*", " ", block)
    for line in joined.splitlines():
        line = re.sub(r"\s+#.*$", "", line).strip()
        if line and not line.startswith("#"):
            yield line


def filled(line, places):
    line = re.sub(r"\[([^\[\]]*)\]", r"\1", line)                   # optional parts given
    line = re.sub(r"\b([a-z]+)\|[a-z|]+\b", r"\1", line)           # first of a|b|c
    line = line.replace("PART...", "2N4416")
    line = re.sub(r"\bDIR1 DIR2\b", f"{places['installed']} {places['dir']}", line)
    line = re.sub(r"\bDIR\b", places["dir"], line)
    return line


with tempfile.TemporaryDirectory() as scratch:
    scratch = Path(scratch)
    prefix, home, work = scratch / "prefix", scratch / "home", scratch / "work"
    home.mkdir()
    work.mkdir()
    subprocess.run([cmake, "--install", str(build_dir), "--prefix", str(prefix)], check=True,
                   stdout=subprocess.DEVNULL)
    installed = prefix / "share/datalith/diskette"
    diskette = scratch / "diskette"
    shutil.copytree(installed, diskette)
    places = {"installed": str(installed), "dir": str(diskette)}
    env = dict(os.environ, HOME=str(home), PATH=f"{prefix / 'bin'}:{os.environ['PATH']}",
               XDG_RUNTIME_DIR=str(scratch), LC_ALL="C.UTF-8")
    env.pop("XDG_DATA_HOME", None)
    cwd = work

    def run(line, ok=(0,)):
        global ran
        ran += 1
        words = [os.path.expanduser(w).replace(os.path.expanduser("~"), str(home)) if w.startswith("~")
                 else w for w in shlex.split(line)]
        result = subprocess.run(words, cwd=cwd, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, timeout=120)
        if result.returncode not in ok:
            failures.append(f"{line}\n  exit status {result.returncode}: {result.stderr.strip()[:400]}")

    for document in ("README.md", "docs/using.md"):
        for block in code_blocks(source_dir / document):
            lines = list(command_lines(block))
            if lines and lines[0].startswith("import "):
                # A Python example: run whole where the README's export wrote
                # the database.
                ran += 1
                result = subprocess.run([sys.executable, "-c", block], cwd=work, env=env, capture_output=True,
                                        text=True, timeout=60)
                if result.returncode != 0:
                    failures.append(f"the Python example of {document}: {result.stderr.strip()[:400]}")
                continue
            for line in lines:
                program = line.split()[0]
                if program.startswith("scripts/") or program == "cmake":
                    print(f"left out (build or install step): {line}")
                elif program == "cd":
                    cwd = Path(line.split(maxsplit=1)[1].replace("~", str(home)))
                elif program == "datalith":
                    if "|" in line:
                        for option in line.split(None, 1)[1].split("|"):
                            run("datalith " + option.strip())
                    elif line == "datalith --reset":
                        run(line)
                    else:
                        print(f"left out (needs a terminal): {line}")
                elif program == "datalith-catalog":
                    command = filled(line, places)
                    run(command, ok=(0, 1) if " diff " in command else (0,))
                else:
                    failures.append(f"{document}: no rule for the command: {line}")

if ran == 0:
    failures.append("no command ran: the code blocks were not found")
for failure in failures:
    print("FAIL:", failure)
print(f"{ran} commands ran")
sys.exit(1 if failures else 0)
