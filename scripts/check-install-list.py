#!/usr/bin/env python3
"""Does the install script bring every Debian package that the builds, tests and scripts use?

    python3 scripts/check-install-list.py [--root DIR] INSTALL_SCRIPT [BUILD_DIR ...]

A package that this machine has only because someone installed it by hand makes a build pass here and
fail on a fresh machine. So nothing is taken on trust from what is installed; each thing used is traced
to the Debian package that owns it:
  - every header each object of a Ninja build included (`ninja -t deps`, links resolved, so that the web
    build's folder of links to Debian's headers counts too), every library its link lines name (paths
    and -l flags), the compilers themselves, the sanitizer runtimes clang links on its own, and the
    shared libraries the built programs load (ldd);
  - every program the scripts, CI and tests call (command words of the shell scripts and of the shell
    lines and programs named in the tests' and tools' string literals), and the python modules the
    scripts import;
  - npm packages: each lock file names every package with its registry address and checksum, the
    scripts install them with `npm ci` only, nothing is fetched with npx or `npm install`, and every
    module the test code requires is either Node's own or named in the lock.
A package passes when the install script's first `packages=( ... )` array names it, when one of those
pulls it in (Depends and Pre-Depends, recursively), or when it is part of every Debian system (Essential,
or Priority required). Anything else fails, naming the package and a file that was used from it.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys

SYSTEM_DIRS = ("/usr/", "/bin/", "/sbin/", "/lib/", "/lib64/", "/etc/", "/opt/")
PROGRAM_NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9_.+-]*$")
LIB_DIRS = ["/usr/lib/x86_64-linux-gnu", "/usr/lib", "/lib/x86_64-linux-gnu", "/lib", "/usr/local/lib"]
# Words that start a shell command without being a program, and those after which a program follows.
SHELL_WORDS = {"if", "then", "else", "elif", "fi", "do", "done", "while", "until", "for", "in", "case",
               "esac", "function", "select", "time", "{", "}", "[[", "]]", "!", "return", "local",
               "export", "readonly", "declare", "set", "unset", "shift", "trap", "wait", "exit", "cd",
               "source", ".", "eval", "read", "printf", "echo", "true", "false", "test", "[", "let",
               "break", "continue", "command", "type", "hash", "ulimit", "umask", "jobs", "kill"}
PREFIX_WORDS = {"exec", "then", "else", "do", "!", "time", "command", "xargs", "env", "nohup", "sudo",
                "$SUDO", "timeout", "nice", "if", "while", "until", "elif"}


def run(args, check=False, **kw):
    return subprocess.run(args, capture_output=True, text=True, check=check, **kw)


# ---------------------------------------------------------------------------------------------------
# Packages that count as installed by the script

def listed_packages(install_script):
    text = open(install_script).read()
    m = re.search(r"^\s*packages=\((.*?)\)", text, re.S | re.M)
    if not m:
        sys.exit(f"check-install-list: no packages=( ... ) array found in {install_script}")
    body = re.sub(r"#.*", "", m.group(1))
    names = sorted({w for w in body.split() if re.match(r"^[a-z0-9][a-z0-9+.-]+$", w)})
    if not names:
        sys.exit(f"check-install-list: the packages=( ... ) array of {install_script} is empty")
    return names


def dependency_closure(names):
    out = run(["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests", "--no-conflicts",
               "--no-breaks", "--no-replaces", "--no-enhances"] + names).stdout
    closure = set(names)
    for line in out.splitlines():
        m = re.match(r"^\s*\|?(?:Pre)?Depends:\s*<?([^\s>]+)>?", line)
        if m:
            closure.add(m.group(1))
        elif re.match(r"^[a-z0-9]", line):
            closure.add(line.strip())
        elif re.match(r"^\s{4}\S", line):  # a provider of a virtual package
            closure.add(line.strip())
    return {re.sub(r":(any|amd64|i386|all)$", "", p) for p in closure}


def part_of_every_system(package, cache={}):
    if package not in cache:
        out = run(["dpkg-query", "-W", "-f=${Essential} ${Priority}", package]).stdout
        cache[package] = out.startswith("yes") or out.endswith("required")
    return cache[package]


# ---------------------------------------------------------------------------------------------------
# Files to packages

def owners_of(paths):
    """Maps each path to the packages that own it (dpkg -S), trying the merged-/usr twin of a path too."""
    owners = {}
    pending = sorted(set(paths))
    for attempt in range(2):
        if not pending:
            break
        found = {}
        for i in range(0, len(pending), 500):
            out = run(["dpkg", "-S"] + pending[i:i + 500]).stdout
            for line in out.splitlines():
                if line.startswith("diversion by") or ": " not in line:
                    continue
                pkgs, path = line.rsplit(": ", 1)
                found.setdefault(path, set()).update(
                    re.sub(r":(amd64|i386|all)$", "", p.strip()) for p in pkgs.split(","))
        owners.update(found)
        pending = [p for p in pending if p not in found]
        if attempt == 0:
            twins = {}
            for p in pending:
                twin = p[4:] if p.startswith("/usr/") else "/usr" + p
                twins[twin] = p
            out = {}
            for i in range(0, len(twins), 500):
                chunk = list(twins)[i:i + 500]
                for line in run(["dpkg", "-S"] + chunk).stdout.splitlines():
                    if line.startswith("diversion by") or ": " not in line:
                        continue
                    pkgs, path = line.rsplit(": ", 1)
                    out.setdefault(twins[path], set()).update(
                        re.sub(r":(amd64|i386|all)$", "", x.strip()) for x in pkgs.split(","))
            owners.update(out)
            pending = [p for p in pending if p not in out]
    return owners


def system_file(path):
    return path.startswith(SYSTEM_DIRS)


# ---------------------------------------------------------------------------------------------------
# What the builds used

def build_files(build_dir):
    """Headers, libraries and compilers a Ninja build used, as (file, what) pairs."""
    used = []
    deps = run(["ninja", "-C", build_dir, "-t", "deps"])
    if deps.returncode != 0:
        sys.exit(f"check-install-list: {build_dir} is not a Ninja build ({deps.stderr.strip()})")
    for line in deps.stdout.splitlines():
        if not line.startswith("    "):
            continue
        path = line.strip()
        if not os.path.isabs(path):
            path = os.path.join(build_dir, path)
        real = os.path.realpath(path)
        if system_file(real):
            used.append(((real,), "a header"))
    commands = run(["ninja", "-C", build_dir, "-t", "commands"]).stdout.splitlines()
    compilers, search, names, sanitizers = set(), list(LIB_DIRS), set(), set()
    for command in commands:
        words = command.split()
        if not words:
            continue
        # "cd dir && compiler ..." and ": && compiler ..." lines: the program after the last &&.
        if "&&" in words:
            words = words[len(words) - words[::-1].index("&&"):]
        if words and words[0].endswith(("c++", "g++", "clang++", "em++", "gcc", "clang", "emcc", "cc", "ar",
                                         "ranlib")):
            compilers.add(words[0])
        for w in words:
            if w.startswith("-L") and len(w) > 2:
                search.insert(0, w[2:])
            elif w.startswith("-l") and PROGRAM_NAME.match(w[2:]) and not w.endswith(".js"):
                names.add(w[2:])
            elif w.startswith("-fsanitize="):
                sanitizers.update(w.split("=", 1)[1].split(","))
            elif re.match(r"^/.*\.(so|a)(\.[0-9.]+)?$", w) and system_file(w):
                used.append(((w,), "a library the link names"))
                used.append(((os.path.realpath(w),), "a library the link names"))
    for name in sorted(names):
        for d in search:
            for candidate in (f"{d}/lib{name}.so", f"{d}/lib{name}.a"):
                if os.path.exists(candidate) and system_file(os.path.realpath(candidate)):
                    used.append(((candidate,), f"-l{name}"))
                    used.append(((os.path.realpath(candidate),), f"-l{name}"))
                    break
            else:
                continue
            break
    for compiler in sorted(compilers):
        path = shutil.which(compiler) if not os.path.isabs(compiler) else compiler
        if path:
            used.append(((path, os.path.realpath(path)), f"the compiler {compiler}"))
            if "clang" in os.path.basename(path) and sanitizers:
                # clang links its sanitizer and fuzzer runtimes itself, without naming them.
                rt = run([path, "-print-runtime-dir"]).stdout.strip()
                if rt and os.path.isdir(rt):
                    for f in sorted(os.listdir(rt)):
                        if any(f.startswith(f"libclang_rt.{s}") for s in sanitizers | {"ubsan_standalone"}):
                            used.append(((os.path.join(rt, f),), "a runtime clang links for -fsanitize"))
    # The shared libraries the built programs load.
    for root, _, files in os.walk(build_dir):
        if "CMakeFiles" in root:
            continue
        for f in files:
            p = os.path.join(root, f)
            if not os.access(p, os.X_OK) or os.path.islink(p):
                continue
            with open(p, "rb") as fh:
                if fh.read(4) != b"\x7fELF":
                    continue
            for line in run(["ldd", p]).stdout.splitlines():
                m = re.search(r"=>\s*(/\S+)", line) or re.match(r"^\s*(/\S+)", line)
                if m and system_file(m.group(1)):
                    used.append(((os.path.realpath(m.group(1)),), f"a library {os.path.relpath(p, build_dir)} loads"))
    return used


# ---------------------------------------------------------------------------------------------------
# What the scripts and tests call

def shell_command_words(text):
    """The words in command position of shell text: first word of each simple command."""
    words = []
    text = re.sub(r"\\\n", " ", text)
    text = re.sub(r"^\s*#.*$", "", text, flags=re.M)
    # Quoted text is one argument, except the commands substituted inside double quotes.
    text = re.sub(r"'[^'\n]*'", " ARG ", text)
    text = re.sub(r'"[^"$\n]*"', " ARG ", text)
    # Array bodies are words, not commands.
    text = re.sub(r"\b[A-Za-z_][A-Za-z0-9_]*=\([^()]*\)", " ARG ", text, flags=re.S)
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("#"):
            continue
        line = re.sub(r"(^|\s)#.*$", "", line)
        # Split at every place a new command can begin.
        for part in re.split(r"\|\||&&|[|;&`]|\$\(|\(|\)", line):
            tokens = part.split()
            while tokens:
                t = tokens[0]
                if re.match(r"^[A-Za-z_][A-Za-z0-9_]*=", t) or t in PREFIX_WORDS or t.startswith("-"):
                    tokens = tokens[1:]
                    continue
                break
            if tokens:
                words.append(tokens[0].strip("'\""))
    return words


def string_literals(text):
    return re.findall(r'"((?:[^"\\\n]|\\.)*)"', text) + re.findall(r"'((?:[^'\\\n]|\\.)*)'", text)


def source_files(root, folders, suffixes):
    for folder in folders:
        base = os.path.join(root, folder)
        if os.path.isfile(base):
            yield base
            continue
        for dirpath, dirnames, files in os.walk(base):
            dirnames[:] = [d for d in dirnames if d not in ("node_modules", "build", ".git")]
            for f in sorted(files):
                if f.endswith(suffixes) or (suffixes == ("",) and "." not in f):
                    yield os.path.join(dirpath, f)


def called_programs(root):
    """(program word, file that calls it)."""
    calls = []
    shell = list(source_files(root, ["scripts", "tests", "tools", ".ci"], (".sh",)))
    shell += [p for p in source_files(root, [".ci"], ("",))]
    for path in shell:
        text = open(path, errors="replace").read()
        # Here-documents are data (python, scripts for the runner), not shell.
        text = re.sub(r"<<-?\s*'?(\w+)'?.*?\n.*?\n\1\n", "\n", text, flags=re.S)
        calls += [(w, path) for w in shell_command_words(text)]
    # Code that starts programs: shell lines built in C++ (std::system, popen) and node's child
    # processes; their string literals are read as shell text.
    code = source_files(root, ["tests", "tools", "scripts", "bench"], (".cpp", ".h", ".js", ".py"))
    for path in code:
        text = open(path, errors="replace").read()
        if not re.search(r"std::system|\bpopen\(|\bexecv|posix_spawn|child_process|subprocess", text):
            continue
        # A program named alone: the first argument of a call that starts one.
        for m in re.finditer(r"""\b(?:spawn|spawnSync|execFile|execFileSync|exec|execSync|execvp?|popen|system|"""
                             r"""Popen|run|check_output|check_call|call)\(\s*\[?\s*['"]([^'"\s]+)['"]""", text):
            calls.append((m.group(1), path))
        for literal in string_literals(text):
            literal = literal.replace('\\"', '"').replace("\\n", "\n")
            if literal.startswith("/") and " " not in literal:
                calls.append((literal, path))  # a program by its path
            elif re.search(r"\s", literal.strip()):
                calls += [(w, path) for w in shell_command_words(literal)]  # a shell line
    for path in source_files(root, ["CMakeLists.txt", "tests", "tools", "src", "bench", "cmake"], ("CMakeLists.txt", ".cmake")):
        for m in re.finditer(r"\bCOMMAND\s+([^\s)$]+)", open(path).read()):
            calls.append((m.group(1), path))
    return calls


def resolve_program(word):
    """The Debian-owned file of a program: its path on PATH, else the copy in the system folders."""
    if word.startswith("/"):
        return [word] if os.path.isfile(word) and os.access(word, os.X_OK) else []
    if not PROGRAM_NAME.match(word) or word in SHELL_WORDS:
        return []
    found = []
    on_path = shutil.which(word)
    if on_path:
        found.append(on_path)
        found.append(os.path.realpath(on_path))
    for d in ("/usr/bin", "/bin", "/usr/sbin", "/sbin"):
        p = os.path.join(d, word)
        if os.path.isfile(p) and os.access(p, os.X_OK):
            found.append(p)
            found.append(os.path.realpath(p))
    return found


def python_modules(root):
    mods = []
    files = list(source_files(root, ["scripts", "tests", "tools", ".ci"], (".py", ".sh")))
    files += list(source_files(root, [".ci"], ("",)))
    for path in files:
        for m in re.finditer(r"^\s*(?:import|from)\s+([A-Za-z_][A-Za-z0-9_]*)", open(path, errors="replace").read(), re.M):
            mods.append((m.group(1), path))
    return mods


def module_files(mods):
    python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else shutil.which("python3")
    names = sorted({m for m, _ in mods})
    code = ("import importlib.util, json, sys\n"
            "out = {}\n"
            "for n in sys.argv[1:]:\n"
            "    try:\n"
            "        s = importlib.util.find_spec(n)\n"
            "    except Exception:\n"
            "        s = None\n"
            "    out[n] = None if s is None else (s.origin or '')\n"
            "print(json.dumps(out))\n")
    return python, json.loads(run([python, "-c", code] + names, check=True).stdout)


# ---------------------------------------------------------------------------------------------------
# npm

NODE_BUILTINS = None


def node_builtins():
    global NODE_BUILTINS
    if NODE_BUILTINS is None:
        out = run(["node", "-e", "console.log(JSON.stringify(require('module').builtinModules))"]).stdout
        NODE_BUILTINS = set(json.loads(out)) if out else set()
    return NODE_BUILTINS


def npm_faults(root):
    faults = []
    for lock_path in source_files(root, ["tests", "tools", "web", "scripts"], ("package-lock.json",)):
        folder = os.path.dirname(lock_path)
        rel = os.path.relpath(folder, root)
        lock = json.load(open(lock_path))
        package = json.load(open(os.path.join(folder, "package.json")))
        if lock.get("lockfileVersion", 1) < 2:
            faults.append(f"{rel}/package-lock.json: lockfileVersion {lock.get('lockfileVersion')} (npm ci needs 2 or 3)")
        packages = lock.get("packages", {})
        wanted = {**package.get("dependencies", {}), **package.get("devDependencies", {})}
        locked_root = {**packages.get("", {}).get("dependencies", {}), **packages.get("", {}).get("devDependencies", {})}
        for name, wanted_version in wanted.items():
            if locked_root.get(name) != wanted_version:
                faults.append(f"{rel}: package.json wants {name}@{wanted_version}, the lock has {locked_root.get(name)}")
        named = set()
        for key, entry in packages.items():
            if not key:
                continue
            name = key.split("node_modules/")[-1]
            named.add(name)
            if entry.get("link"):
                continue
            # npm may leave the registry's address out of the lock (omit-lockfile-registry-resolved):
            # the version and checksum still pin the package; an address elsewhere is a download.
            resolved = entry.get("resolved")
            if resolved and not str(resolved).startswith("https://registry.npmjs.org/"):
                faults.append(f"{rel}/package-lock.json: {name} comes from {resolved}, not the npm registry")
            if not entry.get("version") or not entry.get("integrity"):
                faults.append(f"{rel}/package-lock.json: {name} has no pinned version and checksum")
        for js in source_files(root, [rel], (".js", ".mjs", ".cjs")):
            text = open(js, errors="replace").read()
            for m in re.finditer(r"""(?:require\(\s*|from\s+|import\(\s*)['"]([^'"]+)['"]""", text):
                mod = m.group(1)
                if mod.startswith((".", "/")) or mod.startswith("node:"):
                    continue
                top = "/".join(mod.split("/")[:2]) if mod.startswith("@") else mod.split("/")[0]
                if top not in node_builtins() and top not in named:
                    faults.append(f"{os.path.relpath(js, root)} requires {top}, which {rel}/package-lock.json does not name")
    # Packages come from the lock files through `npm ci` only.
    for path in list(source_files(root, ["scripts", "tests", ".ci"], (".sh", ".js", ".cpp"))) + \
            list(source_files(root, [".ci"], ("",))):
        for n, line in enumerate(open(path, errors="replace"), 1):
            if line.lstrip().startswith(("#", "//")):
                continue
            if re.search(r"\bnpx\s|\bnpm\s+(install|i|add|exec|x)\b", line):
                faults.append(f"{os.path.relpath(path, root)}:{n}: fetches npm packages outside the lock file: {line.strip()}")
    return faults


# ---------------------------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the project whose scripts, tests and lock files are checked")
    parser.add_argument("install_script")
    parser.add_argument("build_dirs", nargs="*")
    args = parser.parse_args()

    listed = listed_packages(args.install_script)
    closure = dependency_closure(listed)

    # (files, what used them): a use is met by any one of its files (a program's copy on PATH may be a
    # shim in front of the Debian one); each package that owns one of them must be installed.
    used = []
    for b in args.build_dirs:
        used += [(f, f"{what} in {b}") for f, what in build_files(b)]
    programs = {}
    for word, where in called_programs(args.root):
        if word not in programs:
            paths = resolve_program(word)
            if paths:
                programs[word] = (tuple(paths), os.path.relpath(where, args.root))
    used += [(paths, f"the program {w}, called by {where}") for w, (paths, where) in programs.items()]
    modules = python_modules(args.root)
    python, origins = module_files(modules)
    for mod, origin in sorted(origins.items()):
        where = next(os.path.relpath(w, args.root) for m, w in modules if m == mod)
        if origin and origin.startswith("/"):
            used.append(((origin,), f"the python module {mod}, imported by {where}"))
        elif origin is None and not os.path.exists(os.path.join(args.root, os.path.dirname(where), mod + ".py")):
            used.append(((f"(module {mod})",), f"the python module {mod}, imported by {where}, which {python} lacks"))
    owners = owners_of([f for files, _ in used for f in files])

    faults = []
    first_use = {}
    for files, what in used:
        pkgs = set().union(*(owners.get(f, set()) for f in files))
        if not pkgs:
            # emscripten builds its system libraries and headers into its cache on first use.
            if all(f.startswith("/usr/share/emscripten/cache/") for f in files):
                continue
            faults.append(f"not from any Debian package: {files[0]} ({what})")
        for p in sorted(pkgs):
            first_use.setdefault(p, (files[0], what))
    for p in sorted(first_use):
        if p in closure or part_of_every_system(p):
            continue
        f, what = first_use[p]
        faults.append(f"not installed by {args.install_script}: {p} (used {f}: {what})")
    faults += npm_faults(args.root)

    for fault in faults:
        print(fault)
    if faults:
        print(f"check-install-list: {len(faults)} faults ({len(first_use)} packages checked)")
        return 1
    print(f"check-install-list: every package the builds, tests and scripts used is installed by "
          f"{args.install_script} ({len(first_use)} packages checked)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
