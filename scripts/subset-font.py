#!/usr/bin/python3
"""Makes the web game's font: only the glyphs the font atlas bakes, so a first visit downloads a few
tens of kilobytes of font instead of the whole family. Fails, naming the text and the file, when a text
the game draws (a string in the content files or in the C++ sources) holds a character the atlas does
not bake (it would show as '?'), or when the subset lost a glyph the full font has.

  /usr/bin/python3 scripts/subset-font.py ATLAS_CPP FONT OUT_TTF TEXT_DIR...

ATLAS_CPP is the atlas's source (kFirstChar, kCharCount and kSymbols are read from it: the one list of
what the game can draw); TEXT_DIR are folders searched for *.json, *.cpp and *.h.
"""
import json
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def atlas_code_points(source):
    text = source.read_text(encoding='utf-8')
    first = re.search(r'kFirstChar\s*=\s*(\d+)', text)
    count = re.search(r'kCharCount\s*=\s*(\d+)', text)
    symbols = re.search(r'kSymbols\[\]\s*=\s*\{([^}]*)\}', text)
    if not (first and count and symbols):
        raise SystemExit(f'subset-font: cannot read the code points the atlas bakes from {source}')
    points = set(range(int(first.group(1)), int(first.group(1)) + int(count.group(1))))
    points.update(int(v, 0) for v in re.findall(r'0x[0-9A-Fa-f]+|\d+', symbols.group(1)))
    return points


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


_CPP_TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'',
                        re.S)


def _unescape(literal):
    # \x, \u and \U escapes spell characters too: "\u2190" draws an arrow.
    data = bytearray()
    i = 0
    while i < len(literal):
        if literal[i] == '\\' and i + 1 < len(literal):
            kind = literal[i + 1]
            digits = re.match(r'[0-9A-Fa-f]{1,2}' if kind == 'x' else r'[0-9A-Fa-f]{%d}' % (4 if kind == 'u' else 8),
                              literal[i + 2:]) if kind in 'xuU' else None
            if digits and kind == 'x':
                data.append(int(digits.group(), 16))
            elif digits:
                data.extend(chr(int(digits.group(), 16)).encode('utf-8'))
            else:
                data.extend(literal[i:i + 2].encode('utf-8'))  # \n, \" and the like: plain ASCII here
            i += 2 + (len(digits.group()) if digits else 0)
        else:
            data.extend(literal[i].encode('utf-8'))
            i += 1
    return data.decode('utf-8', errors='replace')


def cpp_strings(text):
    for m in _CPP_TOKEN.finditer(text):
        if m.group(2) is not None:
            yield m.group(2)
        elif m.group(3) is not None:
            yield _unescape(m.group(3))


def drawn_texts(folders):
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob('*')):
            if path.suffix == '.json':
                try:
                    value = json.loads(path.read_text(encoding='utf-8'))
                except (UnicodeDecodeError, json.JSONDecodeError):
                    continue  # not a content file the game reads; its own checks report it
                for s in json_strings(value):
                    yield path, s
            elif path.suffix in ('.cpp', '.h'):
                for s in cpp_strings(path.read_text(encoding='utf-8', errors='replace')):
                    yield path, s


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    atlas, font, out, folders = pathlib.Path(argv[1]), pathlib.Path(argv[2]), pathlib.Path(argv[3]), argv[4:]
    wanted = atlas_code_points(atlas)

    faults = []
    for path, s in drawn_texts(folders):
        for ch in sorted(set(s)):
            if ord(ch) not in wanted and ord(ch) >= 0x20:
                faults.append(f'{path}: "{s}" uses U+{ord(ch):04X}, which the font atlas does not bake')
    full = TTFont(font)
    full_cmap = full.getBestCmap()
    for cp in sorted(p for p in wanted if p not in full_cmap and p > 0xFF):
        faults.append(f'{font}: the atlas bakes U+{cp:04X}, which the font does not have')

    options = subset.Options()
    options.hinting = False           # the atlas rasterises without hints
    options.layout_features = []      # and lays out without GSUB/GPOS
    options.name_IDs = ['*']          # keeps the licence and the family name
    options.notdef_outline = True
    options.glyph_names = False
    options.drop_tables += ['FFTM']  # FontForge's time stamps: nothing reads them
    font_subset = subset.Subsetter(options)
    font_subset.populate(unicodes=sorted(wanted))
    small = TTFont(font)
    font_subset.subset(small)
    out.parent.mkdir(parents=True, exist_ok=True)
    small.save(out)

    kept = TTFont(out)
    kept_cmap = kept.getBestCmap()
    full_metrics, kept_metrics = full['hmtx'].metrics, kept['hmtx'].metrics
    for cp in sorted(wanted & set(full_cmap)):
        if cp not in kept_cmap:
            faults.append(f'{out}: U+{cp:04X} was lost from the subset')
        elif full_metrics[full_cmap[cp]] != kept_metrics[kept_cmap[cp]]:
            faults.append(f'{out}: U+{cp:04X} has another advance in the subset')

    if faults:
        out.unlink(missing_ok=True)
        print('\n'.join(faults), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
