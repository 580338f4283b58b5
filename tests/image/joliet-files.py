#!/usr/bin/env python3
"""Prints the path of every file in the Joliet tree of an ISO 9660 image, one a
line, as Windows reads the names (UTF-16 in the image, printed as UTF-8).

    joliet-files.py <image.iso>
"""
import sys

SECTOR = 2048


def joliet_root(image):
    sector = 16
    while True:
        image.seek(sector * SECTOR)
        descriptor = image.read(SECTOR)
        if len(descriptor) < SECTOR or descriptor[1:6] != b"CD001" or descriptor[0] == 255:
            sys.exit("no Joliet volume descriptor")
        # A supplementary descriptor whose escape sequence names UCS-2 (level 1, 2 or 3).
        if descriptor[0] == 2 and descriptor[88:91] in (b"%/@", b"%/C", b"%/E"):
            record = descriptor[156:190]
            return int.from_bytes(record[2:6], "little"), int.from_bytes(record[10:14], "little")
        sector += 1


def walk(image, extent, length, prefix, out):
    image.seek(extent * SECTOR)
    data = image.read(length)
    offset = 0
    while offset < len(data):
        size = data[offset]
        if size == 0:  # records never cross a sector: the rest of this one is padding
            offset = (offset // SECTOR + 1) * SECTOR
            continue
        record = data[offset:offset + size]
        offset += size
        name_bytes = record[33:33 + record[32]]
        if name_bytes in (b"\x00", b"\x01"):
            continue
        name = name_bytes.decode("utf-16-be")
        child_extent = int.from_bytes(record[2:6], "little")
        child_length = int.from_bytes(record[10:14], "little")
        if record[25] & 2:
            walk(image, child_extent, child_length, prefix + "/" + name, out)
        else:
            out.append(prefix + "/" + name.split(";")[0])


def main():
    with open(sys.argv[1], "rb") as image:
        extent, length = joliet_root(image)
        files = []
        walk(image, extent, length, "", files)
    sys.stdout.write("".join(f + "\n" for f in files))


main()
