#!/usr/bin/env python3
"""The line format other programs read from dxgtool, checked for shape.

  formats.py info < INFO.txt     every line of `dxgtool info`

(The simulator's trace is checked in-process: tests/scenario/TraceLine.h.)

Values are not judged, only the shape a reader of the format relies on.
Prints "N passed, N failed" and exits 1 when any line is off.
"""
import re
import sys

INFO_HEAD = re.compile(r'(TPictureCollectionComponent|TWaveCollectionComponent) items=\d+')
NUM = r"-?\d+"
INFO_ITEM = {
    "TPictureCollectionComponent": re.compile(
        rf'\d+ name=".*" class=\S+ width={NUM} height={NUM} patternWidth={NUM} patternHeight={NUM} '
        rf'skipWidth={NUM} skipHeight={NUM} patterns=\d+ transparent=[01] '
        r'transparentColor=0x[0-9A-F]{8} systemMemory=[01]'),
    "TWaveCollectionComponent": re.compile(
        r'\d+ name=".*" looped=[01] maxPlayingCount=\d+ formatTag=\d+ channels=\d+ '
        r'samplesPerSec=\d+ bitsPerSample=\d+ dataBytes=\d+'),
}


def check_info(lines):
    results, item, expected = [], None, 0
    for line in lines:
        head = INFO_HEAD.fullmatch(line)
        if head:
            if expected:
                results.append([f"{expected} items missing before {line!r}"])
            item, expected = INFO_ITEM[head.group(1)], int(line.split("=")[1])
            results.append([])
            continue
        ok = item is not None and expected > 0 and item.fullmatch(line)
        expected -= 1
        results.append([] if ok else [f"not an item line here: {line!r}"])
    if expected > 0:
        results.append([f"{expected} items missing at the end"])
    return results or [["no output"]]


def main():
    if sys.argv[1:] == ["info"]:
        results = check_info([l.rstrip("\n") for l in sys.stdin if l.strip()])
    else:
        sys.exit(__doc__)
    bad = [(n, p) for n, p in enumerate(results, 1) if p]
    for n, problems in bad[:5]:
        print(f"line {n}: " + "; ".join(problems[:5]))
    print(f"{len(results) - len(bad)} passed, {len(bad)} failed")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
