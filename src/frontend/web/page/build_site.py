#!/usr/bin/env python3
"""Puts the page around the built program: copies the page's files into the site folder, draws
the home-screen icons, copies the files that load after the first frame into site/deferred/,
and writes the service worker with the list of files and a version made of their contents."""
import argparse
import hashlib
import json
import math
import os
import shutil
import struct
import zlib

PAGE_FILES = ["index.html", "manifest.webmanifest"]
PROGRAM_FILES = ["emberpath.js", "emberpath.wasm", "emberpath.data"]


def write_png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel((x + 0.5) / size, (y + 0.5) / size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def icon_pixel(u, v):
    """A flame on the night-violet of the game, inside the safe circle of a maskable icon."""
    bg = (0x1b + 40 * (1 - v), 0x15 + 10 * (1 - v), 0x30 + 30 * (1 - v))
    # Flame: a teardrop pointing up, centred, its height about half the icon.
    x, y = (u - 0.5) / 0.23, (v - 0.58) / 0.30
    # Inside when the point is below the tip and within a width that narrows towards it.
    t = (y + 1) / 2  # 0 at the tip, 1 at the bottom
    inside = 0.0
    if 0 <= t <= 1.05:
        width = math.sin(min(t, 1) * math.pi * 0.62) ** 1.3 * (1.0 if t < 1 else max(0, 1 - (t - 1) * 20))
        d = abs(x + 0.18 * math.sin(t * 5.0) * (1 - t)) / max(width, 1e-3)
        inside = max(0.0, min(1.0, (1.0 - d) * 8))
    core = max(0.0, 1 - math.hypot(x * 1.6, (y - 0.45) * 1.3))
    flame = (255, 120 + 110 * core, 30 + 150 * core ** 2)
    glow = max(0.0, 1 - math.hypot(u - 0.5, v - 0.62) / 0.42) ** 2 * 0.35
    base = [bg[i] + (flame[i] - bg[i]) * glow for i in range(3)]
    return bytes(int(max(0, min(255, base[i] + (flame[i] - base[i]) * inside))) for i in range(3))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True)
    ap.add_argument("--content", required=True)
    ap.add_argument("--site", required=True)
    a = ap.parse_args()

    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(a.page, name), os.path.join(a.site, name))
    for size in (180, 192, 512):
        path = os.path.join(a.site, "icon-%d.png" % size)
        if not os.path.exists(path):
            write_png(path, size, icon_pixel)

    with open(os.path.join(a.page, "deferred.txt")) as f:
        deferred = [line.strip() for line in f if line.strip()]
    for rel in deferred:
        target = os.path.join(a.site, "deferred", rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(a.content, rel), target)
    with open(os.path.join(a.site, "deferred.json"), "w") as f:
        json.dump(deferred, f)

    files = ["./"] + PAGE_FILES + PROGRAM_FILES + ["icon-180.png", "icon-192.png", "icon-512.png", "deferred.json"]
    files += ["deferred/" + rel for rel in deferred]
    digest = hashlib.sha256()
    for name in files[1:]:
        with open(os.path.join(a.site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(a.page, "sw.js")) as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    with open(os.path.join(a.site, "sw.js"), "w") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
